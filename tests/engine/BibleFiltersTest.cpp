// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "BibleUnit.h"
#include "CaseFunctions.h"
#include "Cp1251.h"
#include "DataSetWriter.h"
#include "TestProgram.h"

namespace {

std::vector<std::string> Words(std::initializer_list<const char*> utf8) {
  std::vector<std::string> words;
  for (const char* w : utf8)
    words.push_back(ToLower1251(Cp(w)));
  return words;
}

std::vector<uint16_t> VersesOf(const TVerseList& list) {
  return {list.Verses().begin(), list.Verses().end()};
}

class BibleFiltersTest : public ::testing::Test {
 protected:
  // Books 1 (verses 1-3), 22 (4-5) and 40 (6-7), in that order.
  void WriteVersion(std::vector<std::string> verses) {
    TDataSet set;
    set.Books = {{1, "Битие", "Битие", "Бит", {3}},
                 {22, "Псалми", "Псалми", "Пс", {2}},
                 {40, "Матей", "Матей", "Мт", {2}}};
    verses.resize(7, "-");
    set.Verses = std::move(verses);
    WriteDataSet(program.Dir() + "ORT", set);
  }
  // The verses of `texts` (1, 2, ...) that FilterByOrder keeps.
  std::vector<uint16_t> Kept(const std::vector<std::string>& texts, int mode,
                             const std::vector<std::string>& words) {
    WriteVersion(texts);
    TBible bible(0);
    std::vector<uint16_t> all;
    for (size_t k = 1; k <= texts.size(); ++k)
      all.push_back(static_cast<uint16_t>(k));
    TVerseList list = TVerseList::FromVerses(all);
    bible.FilterByOrder(list, mode, words);
    return VersesOf(list);
  }

  TTestProgram program;
  TRecordingPrompts prompts;
};

}  // namespace

TEST_F(BibleFiltersTest, WholeWordNeedsNoLetterOfTheLanguageOnEitherSide) {
  WriteVersion({});
  TBible bible(0);
  struct TCase {
    const char *Word, *Text;
    int Position;
  };
  const TCase cases[] = {
      {"бог", "бог", 1},
      {"бог", "богът и бог", 9},  // "богът" is another word
      {"бог", "небог, бог.", 8},  // so is "небог"
      {"бог", "(бог)", 2},        // punctuation and markup are no letters
      {"бог", "2бог3", 2},        // nor are digits
      {"бог", "xбогy", 2},        // nor Latin letters in a Bulgarian version
      {"бог", "богове", 0},
      {"бог", "Бог", 0},  // bytes compared exactly
      {"", "бог", 0},
      {"ббб", "бббб ббб", 6},  // a failed occurrence resumes one byte later
  };
  for (const TCase& c : cases)
    EXPECT_EQ(bible.FindWholeWord(Cp(c.Word), Cp(c.Text)), c.Position)
        << c.Word << " in " << c.Text;
}

TEST_F(BibleFiltersTest, ModeOneKeepsVersesWithTheWordsInOrder) {
  const std::vector<std::string> texts = {
      "Първа дума, после втора", "Втора, после първа", "първа втора трета",
      "първа трета втора",       "първата втора",      "втора първа втора",
  };
  EXPECT_EQ(Kept(texts, 1, Words({"първа", "втора"})), (std::vector<uint16_t>{1, 3, 4, 6}));
  EXPECT_EQ(Kept(texts, 1, Words({"първа", "втора", "трета"})), (std::vector<uint16_t>{3}));
  EXPECT_EQ(Kept(texts, 1, Words({"първа", "трета", "втора"})), (std::vector<uint16_t>{4}));
  // Mode 0 and a single word filter nothing.
  EXPECT_EQ(Kept(texts, 0, Words({"първа", "втора"})).size(), texts.size());
  EXPECT_EQ(Kept(texts, 1, Words({"първа"})).size(), texts.size());
}

TEST_F(BibleFiltersTest, PhraseAllowsOnlyNonLettersBetweenItsWords) {
  const std::vector<std::string> texts = {
      "И рече Бог: Да бъде светлина",     // 1 punctuation
      "И рече<2036> (8799) Бог да бъде",  // 2 Strong's number and code between the words
      "рече Господ Бог",                  // 3 another word between
      "рече богът",                       // 4 the last word must end there
      "рече рече бог",                    // 5 restart at the next "рече"
      "Тогава рече бог",                  // 6 the phrase ends the verse
      "рече, рече",                       // 7 never followed by "бог"
  };
  EXPECT_EQ(Kept(texts, 2, Words({"рече", "бог"})), (std::vector<uint16_t>{1, 2, 5, 6}));
  EXPECT_EQ(Kept(texts, 2, Words({"рече", "бог", "да"})), (std::vector<uint16_t>{1, 2}));
  // A restart that succeeds only at a later occurrence of the first word.
  EXPECT_EQ(Kept({"рече бог рече бог да"}, 2, Words({"рече", "бог", "да"})),
            (std::vector<uint16_t>{1}));
}

TEST_F(BibleFiltersTest, AWordEndingInAStarFindsTheWholeWordItBegins) {
  WriteVersion({});
  const TBible bible(0);
  const TLanguage::TByteSet& letters = bible.Language.Letters();
  struct TCase {
    const char *Word, *Text;
    int Start, Length;
  };
  const TCase cases[] = {
      {"вяр*", "и вярата му", 3, 6}, {"вяр*", "невяра, вяра", 9, 4},  // a letter before: no start
      {"вяр*", "вяр.", 1, 3},        {"вяр*", "вяр", 1, 3},           // the prefix alone is a word
      {"вяр*", "вя ра", 0, 0},       {"*", "вяра", 0, 0},             // a "*" alone finds nothing
      {"вяра", "вярата вяра", 8, 4},  // no star: a whole word as before
  };
  for (const TCase& c : cases) {
    const TWordSpan span = FindSearchedWord(letters, Cp(c.Word), Cp(c.Text));
    EXPECT_EQ(span.Start, c.Start) << c.Word << " in " << c.Text;
    EXPECT_EQ(span.Length, c.Length) << c.Word << " in " << c.Text;
  }
  const std::vector<std::string> texts = {
      "вярата на бога",   // 1
      "вярва в бога",     // 2
      "бога вярва",       // 3
      "вяра, богатство",  // 4
  };
  EXPECT_EQ(Kept(texts, 1, Words({"вяр*", "бог*"})), (std::vector<uint16_t>{1, 2, 4}));
  EXPECT_EQ(Kept(texts, 2, Words({"вяр*", "в", "бога"})), (std::vector<uint16_t>{2}));
  EXPECT_EQ(Kept(texts, 2, Words({"вяр*", "бог*"})), (std::vector<uint16_t>{4}));
  EXPECT_EQ(Kept(texts, 2, Words({"бог*", "вяр*"})), (std::vector<uint16_t>{3}));
}

TEST_F(BibleFiltersTest, BookFlagsKeepTheVersesOfTheChosenBooks) {
  WriteVersion({});
  TBible bible(0);
  TBookFlags flags;
  flags[22] = true;
  TVerseList list = TVerseList::Of({1, 3, 4, 5, 6, 9});
  bible.FilterByBooks(list, flags);
  EXPECT_EQ(VersesOf(list), (std::vector<uint16_t>{4, 5}));

  flags.reset();
  flags[40] = true;  // a verse past the end counts as the last book's, as in SplitIndex
  list = TVerseList::Of({1, 6, 7, 9});
  bible.FilterByBooks(list, flags);
  EXPECT_EQ(VersesOf(list), (std::vector<uint16_t>{6, 7, 9}));

  list = TVerseList::Of({1, 2});
  bible.FilterByBooks(list, TBookFlags{});
  EXPECT_TRUE(list.Present());
  EXPECT_EQ(list.Count(), 0);
}
