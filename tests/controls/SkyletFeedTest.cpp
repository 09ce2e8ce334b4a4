// SPDX-License-Identifier: GPL-2.0-or-later
// The two places a Bible window sends Skylet for the current verse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkyletFeed.h"

TEST(SkyletFeedTest, TheVersesEndThenItsBeginningCountingEveryLineBreakCharacter) {
  // Title and chapter lines, then verses 1 to 3 on rows of their own; verse 2 has no text.
  const std::string text = "Genesis\r\nChapter 1\r\n\r\n1 In the beginning\r\n3 And God said";
  // View positions count neither CR nor LF: "Genesis" 0-6, "Chapter 1" 7-15, verse 1 16-33.
  const std::vector<int> ends = {16, 34, 34, 48};
  const struct {
    int Verse;
    TSkyletPositions Expected;
  } cases[] = {
      {1, {40, 22}},  // "1 In the beginning" occupies offsets 22 to 39
      {2, {42, 42}},  // an empty verse: where the next row begins
      {3, {56, 42}},  // "3 And God said" 42 to 55, the text's end
      {0, {40, 22}},  // outside the chapter: the nearest verse
      {9, {56, 42}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SkyletPositions(text, ends, c.Verse), c.Expected) << c.Verse;
  EXPECT_EQ(SkyletPositions(text, {}, 1), TSkyletPositions{});
  EXPECT_EQ(SkyletPositions(text, {16}, 1), TSkyletPositions{});
  EXPECT_EQ(SkyletPositions("", {0, 0}, 1), TSkyletPositions{});
}

TEST(SkyletFeedTest, RunOnVersesOfAParagraphLayout) {
  // Verse 2 runs on after a blank; verse 3 opens an indented paragraph.
  const std::string text = "T\r\nC\r\n\r\n1 a b 2 c\r\n    3 d";
  const std::vector<int> ends = {2, 7, 11, 18};
  EXPECT_EQ(SkyletPositions(text, ends, 2), (TSkyletPositions{17, 13}));
  EXPECT_EQ(SkyletPositions(text, ends, 3), (TSkyletPositions{26, 19}));
}
