// SPDX-License-Identifier: GPL-2.0-or-later
#include "SkyletFeed.h"

#include <algorithm>

namespace {

// The offset into `text` of the character at view position `position` (line breaks before it
// skipped); the text's length when there is none.
int TextOffset(std::string_view text, int position) {
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') continue;
    if (seen == position) return static_cast<int>(i);
    ++seen;
  }
  return static_cast<int>(text.size());
}

}  // namespace

TSkyletPositions SkyletPositions(std::string_view viewText, const std::vector<int>& verseEnds,
                                 int verse) {
  const int last = static_cast<int>(verseEnds.size()) - 1;
  if (last < 1) return {};
  const auto v = static_cast<size_t>(std::clamp(verse, 1, last));
  const int begin = TextOffset(viewText, verseEnds[v - 1]);
  // A verse without text ends where it begins.
  const int end =
      verseEnds[v] > verseEnds[v - 1] ? TextOffset(viewText, verseEnds[v] - 1) + 1 : begin;
  return {end, begin};
}
