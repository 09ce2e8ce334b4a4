// SPDX-License-Identifier: GPL-2.0-or-later
// The entries of a history list and its file, without a screen.

#include "HistoryList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"

namespace {

// Gathers each entry's Text in list order, so the tests can compare the shown order as a plain
// vector of strings.
std::vector<std::string> Texts(const THistoryList& list) {
  std::vector<std::string> texts;
  for (const THistoryEntry& entry : list.Entries())
    texts.push_back(entry.Text);
  return texts;
}

using TTexts = std::vector<std::string>;

TEST(HistoryListTest, AddingKeepsTheModesOrderAndMovesAnEntryOfTheSameText) {
  THistoryList list;
  list.Add(1, "A", 1);
  list.Add(2, "B", 2);
  list.Add(3, "C", 3);
  // Add returns the index where the entry lands; the earlier "A" counts as the same text, so it is
  // dropped and "a" is appended, leaving three entries with the new one at index 2.
  EXPECT_EQ(list.Add(4, "a", 4), 2);  // the same text, another spelling
  EXPECT_EQ(Texts(list), (TTexts{"B", "C", "a"}));
  EXPECT_EQ(list.Entry(2), (THistoryEntry{"a", 4, 4}));

  // Back is the latest time below CurrentTime (C at 3) and next the earliest above it; no entry is
  // later than 4, so next is -1.
  list.CurrentTime = 4;
  list.UpdateButtons();
  EXPECT_EQ(list.BackIndex(), 1);  // C
  EXPECT_EQ(list.NextIndex(), -1);

  list.SetSorted(TSorted::byText);
  EXPECT_EQ(Texts(list), (TTexts{"B", "C", "a"}));  // bytes: upper case before lower case
  // Adding "A" drops "a" as the same text and places the new entry where the byText order puts it,
  // at index 0.
  list.Add(9, "A", 5);
  EXPECT_EQ(Texts(list), (TTexts{"A", "B", "C"}));
  list.CurrentTime = 3;
  list.UpdateButtons();
  EXPECT_EQ(list.BackIndex(), 1);  // B, time 2: the back step follows the times in any order
  EXPECT_EQ(list.NextIndex(), 0);  // A, time 5

  // byIndex orders by Number: B (2), C (3), A (9).
  list.SetSorted(TSorted::byIndex);
  EXPECT_EQ(Texts(list), (TTexts{"B", "C", "A"}));
  list.Add(3, "D", 6);  // an equal number: before the entry that has it
  EXPECT_EQ(Texts(list), (TTexts{"B", "D", "C", "A"}));
  // An empty text is refused with -1 and the list is left unchanged.
  EXPECT_EQ(list.Add(7, "", 7), -1);
  EXPECT_EQ(list.Count(), 4);
}

TEST(HistoryListTest, ReorderingIsASelectionSortThatTakesTheFirstOfEqualKeys) {
  THistoryList list;
  // Insert puts each entry at the given position without regard to the mode, so the list starts as
  // X, Y, Z with numbers 5, 5, 1 before SetSorted reorders it.
  list.Insert(0, 5, "X", 2);
  list.Insert(1, 5, "Y", 1);
  list.Insert(2, 1, "Z", 3);
  list.SetSorted(TSorted::byIndex);
  // Z is swapped into the first place, sending X to the last; Y and X are equal and stay.
  EXPECT_EQ(Texts(list), (TTexts{"Z", "Y", "X"}));
}

TEST(HistoryListTest, TheButtonsStepToTheNeighboursInTime) {
  THistoryList list;
  for (auto [text, time] : {std::pair{"zero", 0.0}, {"a", 2.0}, {"b", 2.0}, {"c", 5.0}, {"d", 7.0}})
    list.Insert(list.Count(), 0, text, time);
  // At time 5 the entry holding 5 is neither step; back is the latest earlier time (2) and next
  // the earliest later one (7).
  list.CurrentTime = 5;
  list.UpdateButtons();
  EXPECT_EQ(list.BackIndex(), 1);  // the first of two equal times
  EXPECT_EQ(list.NextIndex(), 4);
  list.CurrentTime = 2;
  list.UpdateButtons();
  EXPECT_EQ(list.BackIndex(), -1);  // a time of 0 is never a step back
  EXPECT_EQ(list.NextIndex(), 3);
}

TEST(HistoryListTest, TextsStayOneLineAndOfBoundedLength) {
  THistoryList list;
  // The CR and the LF each become a blank, which gives the two blanks of "two  lines".
  list.Add(1, "two\r\nlines", 1);
  list.Add(2, std::string(10000, 'x'), 2);
  EXPECT_EQ(list.Entry(0).Text, "two  lines");
  EXPECT_EQ(list.Entry(1).Text.size(), MaxHistoryTextLength);
  THistoryList back;
  // The text passed to FileText is written into the file as well; reading it back must give equal
  // entries.
  EXPECT_TRUE(back.ReadFileText(list.FileText("typed\ntext")));
  EXPECT_EQ(back.Entries(), list.Entries());
}

TEST(HistoryListTest, TimesAreWrittenTwentyThreeCharactersWide) {
  const struct {
    double Time;
    const char* Text;
  } cases[] = {
      {37775.123456789, " 3.77751234567890E+0004"},
      {0, " 0.00000000000000E+0000"},
      {-1.5, "-1.50000000000000E+0000"},
      {0.00001, " 1.00000000000000E-0005"},
      {45000.999999999999, " 4.50010000000000E+0004"},
      {1e300, " 1.00000000000000E+0300"},
  };
  // Each time is written as a sign column (blank or minus), a mantissa of 15 digits, E and a
  // signed four-digit exponent: 1 + 16 + 1 + 1 + 4 = 23 characters. 45000.999999999999 rounds up
  // to 4.50010000000000E+0004.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatHistoryTime(c.Time), c.Text) << c.Time;
    EXPECT_EQ(FormatHistoryTime(c.Time).size(), 23u);
  }
}

TEST(HistoryListTest, AFileKeepsEntriesOrderTimesNumbersAndTheMode) {
  THistoryList list;
  list.SetSorted(TSorted::byIndex);
  list.Add(1001, "\xC1\xE8\xF2\xE8\xE5 1:1", 37775.5);  // "Битие 1:1" in Windows-1251
  list.Add(7, "\xEB\xFC\xE3\xEF\xF2", 45000.25);        // bytes of another code page stay bytes
  list.Add(65535, "last", 45001.75);
  // The file holds the mode line, the shown text line, then for each entry a line of time and
  // number followed by a line of its text; in byIndex order the entry numbered 7 comes first.
  const std::string text = list.FileText("shown");
  EXPECT_EQ(text.substr(0, 37), "2\r\nshown\r\n 4.50002500000000E+0004 7\r\n");

  THistoryList back;
  back.CurrentTime = 99;
  EXPECT_TRUE(back.ReadFileText(text));
  EXPECT_EQ(back.Sorted(), TSorted::byIndex);
  ASSERT_EQ(back.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.Entry(i).Text, list.Entry(i).Text);
    EXPECT_EQ(back.Entry(i).Number, list.Entry(i).Number);
    EXPECT_NEAR(back.Entry(i).Time, list.Entry(i).Time, 1e-9);
  }
  // Reading replaces the 99 set before with 45001.75; back is then index 0, time 45000.25, the
  // nearest earlier time.
  EXPECT_DOUBLE_EQ(back.CurrentTime, 45001.75);
  EXPECT_EQ(back.BackIndex(), 0);
  EXPECT_EQ(back.FileText("shown"), text);  // written again, the same bytes
}

TEST(HistoryListTest, ADamagedFileGivesTheEntriesBeforeTheDamage) {
  // The reader accepts times far shorter than the 23 characters FormatHistoryTime writes.
  const std::string good = "1\r\ntext\r\n 1.0E+0004 5\r\nfirst\r\n";
  const struct {
    const char* What;
    std::string Text;
    TTexts Entries;
    bool Whole;
  } cases[] = {
      {"empty", "", {}, true},
      {"only the mode", "1", {}, true},
      {"line ends without CR", "0\nx\n 2.5E+0004 3\nsecond\n", {"second"}, true},
      {"no end at the last line", good + " 2.5E+0004 3\r\nsecond", {"first", "second"}, true},
      {"mode not a number", "x\r\n\r\n 1.0E+0004 5\r\nfirst\r\n", {}, false},
      {"mode out of range", "3\r\n\r\n 1.0E+0004 5\r\nfirst\r\n", {}, false},
      {"time missing its text", good + " 2.5E+0004 3\r\n", {"first"}, false},
      {"time not a number", good + "soon 3\r\nsecond\r\n", {"first"}, false},
      {"time not finite", good + " inf 3\r\nsecond\r\n", {"first"}, false},
      {"number missing", good + " 2.5E+0004\r\nsecond\r\n", {"first"}, false},
      {"number too large", good + " 2.5E+0004 65536\r\nsecond\r\n", {"first"}, false},
      {"number negative", good + " 2.5E+0004 -1\r\nsecond\r\n", {"first"}, false},
      {"a blank line for a time", good + "\r\n", {"first"}, false},
      {"a text too long",
       good + " 2.5E+0004 3\r\n" + std::string(5000, 'x') + "\r\n",
       {"first"},
       false},
      {"binary", good + std::string("\0\xFF\x01\r\n", 5), {"first"}, false},
  };
  // Each case starts from an empty list, so the texts checked are only those ReadFileText kept
  // before it stopped; false marks a file read only in part.
  for (const auto& c : cases) {
    THistoryList list;
    EXPECT_EQ(list.ReadFileText(c.Text), c.Whole) << c.What;
    EXPECT_EQ(Texts(list), c.Entries) << c.What;
  }
}

TEST(HistoryListTest, AFileTooLargeLoadsItsWholeEntriesUpToTheLimit) {
  // Each entry takes 14 + 4000 + 2 = 4016 bytes after the 5 bytes of the mode line and the empty
  // shown line.
  const std::string entry = " 1.0E+0004 1\r\n" + std::string(4000, 'w') + "\r\n";
  std::string text = "1\r\n\r\n";
  // Grows the text just past MaxHistoryFileSize so that the last entry crosses the limit.
  while (text.size() <= MaxHistoryFileSize)
    text += entry;
  THistoryList list;
  EXPECT_FALSE(list.ReadFileText(text));
  // Only the entries that lie wholly within the limit are loaded.
  EXPECT_EQ(static_cast<size_t>(list.Count()), (MaxHistoryFileSize - 5) / entry.size());
}

TEST(HistoryListTest, FilesAreWrittenWholeAndAFolderOrMissingFileReadsEmpty) {
  TTempDir dir;
  THistoryList list;
  list.Add(1, "one", 1);
  const std::string file = dir.File("new/folder/VerseHistory.txt");
  EXPECT_TRUE(SaveHistoryFile(file, list, "one"));
  THistoryList back;
  EXPECT_TRUE(LoadHistoryFile(file, back));
  EXPECT_EQ(back.Entries(), list.Entries());

  // A folder in the file's place is neither read nor replaced.
  std::filesystem::create_directories(dir.File("taken"));
  EXPECT_FALSE(SaveHistoryFile(dir.File("taken"), list, ""));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
  EXPECT_TRUE(LoadHistoryFile(dir.File("taken"), back));
  EXPECT_EQ(back.Count(), 0);
  EXPECT_TRUE(LoadHistoryFile(dir.File("missing.txt"), back));
  EXPECT_EQ(back.Count(), 0);
  // The earlier load had set CurrentTime to 1; loading a missing file sets it back to 0.
  EXPECT_EQ(back.CurrentTime, 0);
  // No temporary file was left behind.
  int files = 0;
  // Counts regular files at every depth, so a leftover file inside the created folders would show
  // here too.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path()))
    files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

}  // namespace
