// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The plain part of Skylet's text box: its text as the client counts it, the numbers and the
// macro lines that arrive through the server's items. Nothing here needs a screen.
//
// A client counts a line break as two characters (CR LF); the box itself (Qt) counts one. TMemoText
// keeps the lines of the text and converts between the two counts. Text is bytes in one code page
// (one character per byte).

#include <string>
#include <string_view>
#include <vector>

class TMemoText {
 public:
  // Replaces all lines by the lines of `text`: it breaks at CR LF, at a lone CR and at a lone LF,
  // and each break counts as CR LF from then on.
  void SetText(std::string_view text);
  // The lines joined by LF: the box's text.
  const std::string& BoxText() const { return boxText_; }
  int LineCount() const { return static_cast<int>(lineStarts_.size()); }
  // The length with every line break counted as two characters.
  int Length() const;

  // The box position of a client's offset: offsets before the text give its start, beyond it its
  // end, and one between the CR and the LF of a line break the end of that line.
  int BoxPosition(long long offset) const;
  // The client's offset of a box position (clipped to the box's text likewise).
  int Offset(int boxPosition) const;

 private:
  int BoxLength() const { return static_cast<int>(boxText_.size()); }

  std::string boxText_;
  // Where each line begins, in the client's count; the first line begins at 0.
  std::vector<int> lineStarts_{0};
};

// The lines of a text, broken at CR LF, a lone CR or a lone LF; a break at the very end starts no
// further line, so an empty text has none.
std::vector<std::string_view> TextLines(std::string_view text);

// A decimal integer, as the number items carry it: blanks around it, an optional sign, digits, and
// a value that fits an int. False for anything else (`value` is then unchanged).
bool ParseDecimal(std::string_view text, int& value);

// The macro's lines that equal "Restore" exactly (case matters, no blanks).
int RestoreLineCount(std::string_view command);
