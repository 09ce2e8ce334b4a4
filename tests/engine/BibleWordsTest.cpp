// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BibleUnit.h"
#include "Cp1251.h"
#include "DataSetWriter.h"
#include "EngineErrors.h"
#include "OneBookVersion.h"
#include "ProgramValues.h"
#include "Settings.h"
#include "TestProgram.h"

namespace {

// Copies the list's verse numbers into a vector, so a whole list can be compared with a literal
// vector and printed in full when a check fails.
std::vector<uint16_t> Elements(const TVerseList& list) {
  return {list.Verses().begin(), list.Verses().end()};
}

using BibleWordsTest = TOneBookVersionTest;

}  // namespace

// The charset follows the language when no font is stored, and follows the stored "MainWindow"
// font once one is written. The braces end the first TBible before the font is stored, so the
// second is built after the change.
TEST_F(BibleWordsTest, LanguageComesFromTheVersionTableAndCharsetFromTheFont) {
  WriteVersion(BulgarianWords());
  {
    TBible bible(0);
    EXPECT_EQ(bible.Language.LanguageNo(), LangBulgarian);
    EXPECT_EQ(bible.Language.Charset(), 204);  // no font stored: the language's own
    EXPECT_EQ(bible.Font.Charset, 204);
  }
  TFontSpec font;
  font.Charset = ANSI_CHARSET;
  Settings().WriteFont("MainWindow", font);
  TBible bible(0);
  EXPECT_EQ(bible.Language.Charset(), ANSI_CHARSET);

  // The language exists even for a version whose data set is not found.
  TBible greek(10);
  EXPECT_FALSE(greek.Found());
  EXPECT_EQ(greek.Language.LanguageNo(), LangGreek);
  EXPECT_EQ(TBible(8).Language.LanguageNo(), LangEnglish);
}

// WordAt gives an empty string for any number outside 0..WordCount()-1, such as 6 or -1, and does
// not throw.
TEST_F(BibleWordsTest, WordsAreReadLineByLine) {
  WriteVersion(BulgarianWords());
  TBible bible(0);
  ASSERT_EQ(bible.WordCount(), 6);
  EXPECT_EQ(bible.WordAt(0), Cp("Бог"));
  EXPECT_EQ(bible.WordAt(5), Cp("юг"));
  EXPECT_EQ(bible.WordAt(6), "");
  EXPECT_EQ(bible.WordAt(-1), "");
}

// FindWord compares without regard to case and returns the first word not less than the probe. A
// probe before the first word that does not equal it gives -1, and one past the last word gives
// WordCount(). For example, "богат" sorts after "бога" (1) and before "вяра", so it gives 2, while
// "бо" falls before "Бог" and gives -1.
TEST_F(BibleWordsTest, FindWordGivesTheEqualOrNextWord) {
  WriteVersion(BulgarianWords());
  TBible bible(0);
  const std::pair<const char*, int> cases[] = {
      {"Бог", 0}, {"бог", 0},   {"БОГА", 1}, {"вяра", 2}, {"ъгъл", 3}, {"ьо", 4},
      {"юг", 5},  {"а", -1},    {"", -1},    {"abc", -1}, {"бо", -1},  {"богат", 2},
      {"в", 2},   {"вярат", 3}, {"ь", 4},    {"ю", 5},    {"юга", 6},  {"я", 6},
  };
  for (const auto& [word, expected] : cases)
    EXPECT_EQ(bible.FindWord(Cp(word)), expected) << word;
}

// The list is rewritten for each size from 0 to 9 words. Each answer is checked against a linear
// scan that uses the language's own Compare, so gaps before, between and after the words are all
// covered.
TEST_F(BibleWordsTest, FindWordAgreesWithALinearScanForEveryListSize) {
  // Words "б", "г", "е", ... ; probes fall on every word and on every gap.
  const std::vector<std::string> letters = {"б", "г", "е", "з", "й", "л", "н", "п", "с"};
  const std::vector<std::string> probes = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "й",
                                           "к", "л", "м", "н", "о", "п", "р", "с", "т"};
  for (size_t n = 0; n <= letters.size(); ++n) {
    std::vector<TWordEntry> words;
    for (size_t k = 0; k < n; ++k)
      words.push_back({letters[k], {}});
    WriteVersion(words);
    TBible bible(0);
    ASSERT_EQ(bible.WordCount(), static_cast<int>(n));
    for (const std::string& probe : probes) {
      // The default means the probe sorts after every word. For example, with n=2 ("б", "г") the
      // probe "д" expects 2.
      int expected = static_cast<int>(n);
      for (size_t k = 0; k < n; ++k)
        if (bible.Language.Compare(Cp(probe), Cp(letters[k])) <= 0) {
          expected = static_cast<int>(k);
          break;
        }
      // If the probe stops at word 0 without equalling it, the answer is -1, not 0. For example,
      // "а" gives -1 while "б" gives 0.
      if (expected == 0 && n > 0 && probe != letters[0]) expected = -1;
      // With no words the scan leaves expected at 0, but FindWord gives -1.
      if (n == 0) expected = -1;
      EXPECT_EQ(bible.FindWord(Cp(probe)), expected) << "n=" << n << " probe " << probe;
    }
  }
}

// Matching ignores case. An empty prefix matches nothing, and so does a prefix longer than every
// word that starts like it, such as "вярат".
TEST_F(BibleWordsTest, WordsWithPrefixAreTheWordsThatBeginWithIt) {
  WriteVersion(BulgarianWords());  // Бог, бога, вяра, ъгъл, ьо, юг
  TBible bible(0);
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"бог", {0, 1}}, {"БО", {0, 1}}, {"вя", {2}},   {"вяра", {2}}, {"ъ", {3}}, {"ю", {5}},
      {"а", {}},       {"я", {}},      {"вярат", {}}, {"богат", {}}, {"", {}},
  };
  for (const auto& [prefix, words] : cases)
    EXPECT_EQ(bible.WordsWithPrefix(Cp(prefix)), words) << prefix;
}

// The list's old contents ({9}) are replaced by the verses of the matching word, not added to.
TEST_F(BibleWordsTest, WordVersesFindsTheWordWithoutRegardToCase) {
  WriteVersion(BulgarianWords());
  TBible bible(0);
  TVerseList list = TVerseList::Of({9});
  EXPECT_TRUE(bible.WordVerses(Cp("БОГ"), list));
  EXPECT_EQ(Elements(list), (std::vector<uint16_t>{1, 3, 5}));
  EXPECT_TRUE(bible.WordVerses(Cp("юГ"), list));
  EXPECT_EQ(Elements(list), (std::vector<uint16_t>{65535}));

  // A default TVerseList is absent. A successful lookup makes it present even when the word has no
  // verses.
  TVerseList none;  // an absent list is filled too
  EXPECT_TRUE(bible.WordVerses(Cp("ъгъл"), none));
  EXPECT_TRUE(none.Present());
  EXPECT_EQ(none.Count(), 0);
}

// Only an exact, case-blind match counts. Near words such as "бо" and "богат", which FindWord
// would place, return false. The list keeps the same block and contents, and an absent list stays
// absent.
TEST_F(BibleWordsTest, WordVersesOfAnUnlistedWordLeavesTheListAlone) {
  WriteVersion(BulgarianWords());
  TBible bible(0);
  for (const char* word : {"бо", "богат", "а", "я", ""}) {
    TVerseList list = TVerseList::Of({4, 8});
    const uint16_t* block = list.Block();
    EXPECT_FALSE(bible.WordVerses(Cp(word), list)) << word;
    EXPECT_EQ(list.Block(), block);
    EXPECT_EQ(Elements(list), (std::vector<uint16_t>{4, 8}));
    TVerseList absent;
    EXPECT_FALSE(bible.WordVerses(Cp(word), absent));
    EXPECT_TRUE(absent.Absent());
  }
}

// Entry i must be the verses written for word i, and its count must match.
TEST_F(BibleWordsTest, ConcordanceEntriesFollowTheirSlots) {
  WriteVersion(BulgarianWords());
  TBible bible(0);
  const auto& words = BulgarianWords();
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    EXPECT_EQ(Elements(bible.ConcordanceList(i)), words[static_cast<size_t>(i)].Verses) << i;
    EXPECT_EQ(bible.ConcordanceCount(i), words[static_cast<size_t>(i)].Verses.size()) << i;
  }
  // Word numbers without a slot are damage: an empty list, never another word's entry.
  for (int i : {-1, 6, 1000}) {
    TVerseList list = bible.ConcordanceList(i);
    EXPECT_TRUE(list.Present()) << i;
    EXPECT_EQ(list.Count(), 0) << i;
    EXPECT_EQ(bible.ConcordanceCount(i), 0) << i;
  }
}

// Each pass writes the version again, then deletes one of the two concordance files.
TEST_F(BibleWordsTest, MissingConcordanceFilesAreFileOpenErrors) {
  for (const char* file : {"ConcP.bin", "Conc.bin"}) {
    WriteVersion(BulgarianWords());
    std::remove((Dir() + file).c_str());
    TBible bible(0);
    TVerseList list;
    EXPECT_THROW(bible.WordVerses(Cp("бога"), list), EFileOpenError) << file;
    EXPECT_TRUE(list.Absent());
    EXPECT_THROW(bible.ConcordanceList(1), EFileOpenError) << file;
    // Even word 99, which has no slot, throws. The file is opened before the word number is
    // checked.
    EXPECT_THROW(bible.ConcordanceList(99), EFileOpenError) << file;
    EXPECT_THROW(bible.ConcordanceCount(1), EFileOpenError) << file;
    // Looking a word up needs only the word list.
    EXPECT_EQ(bible.FindWord(Cp("бога")), 1);
    // An unlisted word is rejected from the word list alone, so it returns false without opening
    // the concordance.
    EXPECT_FALSE(bible.WordVerses(Cp("богат"), list));
  }
}

TEST_F(BibleWordsTest, DamagedConcordanceEntriesGiveEmptyLists) {
  WriteVersion(BulgarianWords());
  // Word 0's slot points past Conc.bin; word 1's entry claims more verses than the file holds.
  const std::string conc = ReadFileBytes(Dir() + "Conc.bin");
  std::string slots = ReadFileBytes(Dir() + "ConcP.bin");
  // ConcP.bin is handled here in 4-byte slots: bytes 0-3 belong to word 0 and bytes 4-7 to word 1.
  slots.replace(0, 4, std::string("\xFF\xFF\x00\x10", 4));
  // Dividing by 2 turns Conc.bin's byte length into the 16-bit units the slot is written in. A
  // 40-byte file gives 20, which points at the bytes appended below.
  const uint32_t end = static_cast<uint32_t>(conc.size() / 2);
  slots.replace(4, 4,
                std::string{static_cast<char>(end & 0xFF), static_cast<char>(end >> 8), 0, 0});
  WriteFileBytes(Dir() + "ConcP.bin", slots);
  // The four appended bytes are the entry that word 1's slot now points at.
  WriteFileBytes(Dir() + "Conc.bin", conc + std::string("\x09\x00\x01\x00", 4));
  TBible bible(0);
  for (int i : {0, 1}) {
    EXPECT_EQ(bible.ConcordanceList(i).Count(), 0) << i;
    EXPECT_TRUE(bible.ConcordanceList(i).Present()) << i;
    EXPECT_EQ(bible.ConcordanceCount(i), 0) << i;
  }
  // Damage to words 0 and 1 leaves word 2's entry readable.
  EXPECT_EQ(Elements(bible.ConcordanceList(2)), (std::vector<uint16_t>{3, 4}));
}

// Removing every '\r' leaves lines ended by LF alone, and the six words must still be read one per
// line.
TEST_F(BibleWordsTest, AWordListWithLineFeedsAloneOrNoLineEndsReadsNoFurtherThanAWord) {
  WriteVersion(BulgarianWords());
  std::string list = ReadFileBytes(Dir() + "WordList.txt");
  for (size_t at; (at = list.find('\r')) != std::string::npos;)
    list.erase(at, 1);
  WriteFileBytes(Dir() + "WordList.txt", list);
  {
    TBible bible(0);
    ASSERT_EQ(bible.WordCount(), 6);
    EXPECT_EQ(bible.WordAt(0), Cp("Бог"));  // not the rest of the file
  }
  // No line end at all: every word would be the rest of a file of 100,000 bytes.
  WriteFileBytes(Dir() + "WordList.txt", std::string(100000, '\xE0'));
  TBible bible(0);
  for (int i = 0; i < bible.WordCount(); ++i)
    EXPECT_EQ(bible.WordAt(i), "") << i;
}

TEST_F(BibleWordsTest, AWordIndexPaddedPastTheListIsDamageAndLeavesNoWords) {
  WriteVersion(BulgarianWords());
  // Extending WordPoint.bin to 2^31 bytes pads it with zeros. The whole list is then dropped
  // rather than read in part.
  std::filesystem::resize_file(Dir() + "WordPoint.bin", int64_t{1} << 31);  // sparse
  TBible bible(0);
  EXPECT_EQ(bible.WordCount(), 0);
  EXPECT_EQ(bible.FindWord(Cp("бог")), -1);
}

// WriteVersion(std::nullopt) writes a version with no word list. Version 9 has no data set at all.
// Every lookup answers "no word" instead of throwing.
TEST_F(BibleWordsTest, VersionsWithoutAWordListHaveNoWords) {
  WriteVersion(std::nullopt);
  TBible bible(0);
  EXPECT_EQ(bible.WordCount(), 0);
  EXPECT_EQ(bible.FindWord(Cp("бог")), -1);
  TVerseList list = NewVerseList();
  EXPECT_FALSE(bible.WordVerses(Cp("бог"), list));

  TBible missing(9);  // no data set at all
  EXPECT_EQ(missing.WordCount(), 0);
  EXPECT_EQ(missing.FindWord("God"), -1);
  EXPECT_EQ(missing.ConcordanceList(0).Count(), 0);
}

// On an unsorted list the answers mean nothing. The test checks only that FindWord returns within
// -1..5.
TEST_F(BibleWordsTest, FindWordEndsOnAnUnsortedList) {
  WriteVersion(std::vector<TWordEntry>{{"я", {}}, {"а", {}}, {"ю", {}}, {"б", {}}, {"в", {}}});
  TBible bible(0);
  for (const char* probe : {"а", "б", "м", "я", "яя"}) {
    const int found = bible.FindWord(Cp(probe));
    EXPECT_GE(found, -1);
    EXPECT_LE(found, 5);
  }
}
