// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A dictionary entry in TEI markup (as SWORD lexicons store it) to plain text, UTF-8: tags
// removed, line breaks and list items on lines of their own, references to Strong's entries
// written as the headwords of the Strong's dictionaries ("H07218", "G3588"), and the characters
// the text view reads as marks ('\', '|', '{', '}', '~', the paragraph sign) removed or replaced.
// Lines end in CR LF.

#include <string>
#include <string_view>

std::string TeiToPlainText(std::string_view tei);
