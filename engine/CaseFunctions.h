// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The one language-independent case mapping of Windows-1251 text, used wherever the program
// compares words without regard to case: A-Z, А-Я and the Macedonian/Serbian/Ukrainian pairs
// Ѓ Љ Њ Ќ Џ Ј Є Ѕ. Every other byte (Ђ Ћ Ё І Ї Ў Ґ among them) is left as it is.

#include <string>
#include <string_view>

char ToLower1251(char c);
char ToUpper1251(char c);
std::string ToLower1251(std::string_view s);
std::string ToUpper1251(std::string_view s);
