// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A commentary entry in OSIS markup (as SWORD commentaries store it) to plain UTF-8 text: tags
// removed with their text kept, paragraphs, titles, list items and line breaks on lines of their
// own, notes in parentheses, entities decoded, blanks collapsed, no empty lines. Lines end in LF.

#include <string>
#include <string_view>

std::string OsisCommentToText(std::string_view osis);

// Latin-1 bytes as UTF-8.
std::string Latin1ToUtf8(std::string_view text);

// `text` with every byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);
