// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// One verse of OSIS markup (as a SWORD module stores it) to the verse text of a data set: plain
// text with the marks the text view reads ('\' bold, '|' italic, '{' '}' footnote, '<' '>' Strong's
// numbers, '(' ')' morphology codes, 0xB6 at the start for a new paragraph). The result is UTF-8;
// the caller converts it to the version's code page. The rules are listed in docs/import.md.

#include <string>
#include <string_view>
#include <vector>

struct TOsisOptions {
  // Write Strong's numbers and morphology codes, and turn the text's own parentheses into square
  // brackets so that they cannot be taken for codes.
  bool StrongNumbers = false;
  // A number written without its H or G ("strong:7225") counts as Hebrew in the Old Testament.
  bool OldTestament = true;
};

struct TOsisVerse {
  std::string Text;  // UTF-8 with marks; the paragraph mark U+00B6 first when Paragraph
  bool Paragraph = false;
  // The osisRef values of the references inside cross-reference notes, in order.
  std::vector<std::string> CrossReferences;
};

TOsisVerse ConvertOsisVerse(std::string_view osis, const TOsisOptions& options);

// The osisRef values of every reference element of `osis`, in order, entities decoded.
std::vector<std::string> OsisReferenceTargets(std::string_view osis);

// "H7225" -> "07225" (Hebrew: five digits), "G0746" -> "746" (Greek: no leading zeros), as the
// text writes Strong's numbers; an empty string when `number` holds no digits.
std::string StrongNumberText(std::string_view number, bool oldTestament);
