// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Small text routines over 8-bit verse text.

#include <string>
#include <string_view>
#include <vector>

// The plain text of a verse text: Strong's numbers and codes ('<' ... '>', '(' ... ')') and the
// marks '\', '|', line feeds and the paragraph mark (byte 0xB6) are dropped; carriage returns,
// tabs and '~' become spaces; a space before another space or before ! , . : ; ? gives way to it.
// Footnotes ('{' ... '}') are kept with their braces.
std::string StripMarkup(std::string_view text);

// Each line of text, without its line end (CR LF, LF or CR); a final line end does not start
// another line.
std::vector<std::string_view> SplitLines(std::string_view text);
