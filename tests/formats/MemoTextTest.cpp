// SPDX-License-Identifier: GPL-2.0-or-later
// Skylet's text as its clients count it (a line break is two characters) against the box's own
// count (one), and the numbers and macro lines its items carry.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "MemoText.h"

TEST(MemoTextTest, EveryKindOfLineBreakCountsAsTwoCharacters) {
  TMemoText memo;
  memo.SetText("ab\r\ncd\ref\ngh\r\n");
  EXPECT_EQ(memo.BoxText(), "ab\ncd\nef\ngh\n");
  EXPECT_EQ(memo.LineCount(), 5);
  EXPECT_EQ(memo.Length(), 16);

  // offset -> box position: "ab" 0-1, break 2-3, "cd" 4-5, break 6-7, "ef" 8-9, ..., end 16.
  const struct {
    long long Offset;
    int Box;
    int Back;  // the offset of that box position
  } cases[] = {
      {0, 0, 0},    {1, 1, 1},    {2, 2, 2},    {3, 2, 2},  // between CR and LF: the line's end
      {4, 3, 4},    {5, 4, 5},    {8, 6, 8},    {13, 10, 13}, {14, 11, 14},
      {15, 11, 14}, {16, 12, 16}, {17, 12, 16}, {-5, 0, 0},   {LLONG_MAX, 12, 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(memo.BoxPosition(c.Offset), c.Box) << c.Offset;
    EXPECT_EQ(memo.Offset(memo.BoxPosition(c.Offset)), c.Back) << c.Offset;
  }
  EXPECT_EQ(memo.Offset(-1), 0);
  EXPECT_EQ(memo.Offset(99), 16);
}

TEST(MemoTextTest, EmptyTextsAndTextsOfBreaksOnly) {
  TMemoText memo;
  memo.SetText("");
  EXPECT_EQ(memo.Length(), 0);
  EXPECT_EQ(memo.BoxPosition(7), 0);
  memo.SetText("\n\n\r");
  EXPECT_EQ(memo.BoxText(), "\n\n\n");
  EXPECT_EQ(memo.Length(), 6);
  EXPECT_EQ(memo.BoxPosition(5), 2);
  EXPECT_EQ(memo.Offset(2), 4);
  EXPECT_EQ(memo.Offset(3), 6);
}

TEST(MemoTextTest, MacroLinesAndNumbers) {
  EXPECT_EQ(RestoreLineCount("Restore"), 1);
  EXPECT_EQ(RestoreLineCount("Restore\r\nRestore\nx\rRestore\r\n"), 3);
  EXPECT_EQ(RestoreLineCount("restore\r\n Restore\r\nRestore \r\nRestoreRestore"), 0);
  EXPECT_EQ(RestoreLineCount(""), 0);
  EXPECT_EQ(TextLines("a\r\n\r\nb\n"), (std::vector<std::string_view>{"a", "", "b"}));

  const struct {
    const char* Text;
    bool Ok;
    int Value;
  } numbers[] = {
      {"0", true, 0},     {"204", true, 204}, {" 12 ", true, 12},
      {"-3", true, -3},   {"+7", true, 7},    {"2147483647", true, INT_MAX},
      {"", false, 0},     {" ", false, 0},    {"12a", false, 0},
      {"0x10", false, 0}, {"1 2", false, 0},  {"2147483648", false, 0},
      {"+-1", false, 0},  {"--1", false, 0},  {"\xB3\xB4", false, 0},
  };
  for (const auto& n : numbers) {
    int value = 99;
    EXPECT_EQ(ParseDecimal(n.Text, value), n.Ok) << n.Text;
    EXPECT_EQ(value, n.Ok ? n.Value : 99) << n.Text;
  }
}
