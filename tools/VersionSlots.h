// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Which of the twelve versions an installed SWORD Bible suits, by its language (`orvella-cli
// import --list`, docs/import.md).

#include <string>
#include <string_view>
#include <vector>

// The version numbers a Bible module suits, best first; empty for a language no version has.
// `language` is the module's Lang= code ("bg", "sr-Cyrl"); `name` and `description` tell the
// Bulgarian texts apart; `strongNumbers` chooses between the two English versions.
std::vector<int> SuitableVersions(std::string_view language, std::string_view name,
                                  std::string_view description, bool strongNumbers);
