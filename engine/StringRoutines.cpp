// SPDX-License-Identifier: GPL-2.0-or-later
#include "StringRoutines.h"

std::string StripMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A single flag, not a depth: any '>' or ')' ends skipping, whichever bracket opened it.
  bool skipping = false;
  for (char c : text) {
    switch (c) {
      case '<':
      case '(':
        skipping = true;
        continue;
      case '>':
      case ')':
        skipping = false;
        continue;
      // These cases run before the skipping test, so a tab or '~' inside '<...>' still adds a
      // space.
      case '\r':
      case '\t':
      case '~':
        out += ' ';
        continue;
      case '\n':
      case '|':
      case '\\':
      case '\xB6':
        continue;
      default:
        break;
    }
    if (skipping) continue;
    // "a ." becomes "a.", and "a  b" becomes "a b", because the second space overwrites the first.
    bool replacesSpace = !out.empty() && out.back() == ' ' &&
                         std::string_view(" !,.:;?").find(c) != std::string_view::npos;
    if (replacesSpace)
      out.back() = c;
    else
      out += c;
  }
  return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // CR LF counts as one line end, while a lone CR or LF ends a line by itself; "a\n\nb" gives
    // "a", "" and "b".
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}
