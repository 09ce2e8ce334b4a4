// SPDX-License-Identifier: GPL-2.0-or-later
#include "DicFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "IndexFixture.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

// Gives the titles in list order, so a test checks both which dictionaries were kept and how they
// were sorted.
std::vector<std::string> Titles(const std::vector<TDictionaryInfo>& list) {
  std::vector<std::string> titles;
  for (const TDictionaryInfo& d : list)
    titles.push_back(d.Title);
  return titles;
}

// Joins each line back as Name=Value, so a test sees the trimmed name and value together.
std::vector<std::string> Lines(const TPictureList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i)
    lines.push_back(list.Line(i).Name + "=" + list.Line(i).Value);
  return lines;
}

}  // namespace

TEST(DicFilesTest, ScanListsEachTitleOnceTheFirstFolderWinningSortedWithoutCase) {
  TTempDir program, disc;
  const std::vector<TDictionaryWord> words = {{"a", {"x"}}};
  WriteDictionary(program.File("Dictionaries/Zeta.ind"), "zeta dictionary", "a", words);
  WriteDictionary(program.File("Dictionaries/Alpha.ind"), "Beta", "a", words);
  WriteDictionary(disc.File("Dictionaries/Alpha.IND"), "Alpha", "a", words);
  WriteDictionary(disc.File("Dictionaries/Other.ind"), "BETA", "a", words);
  // Not an index file, and a folder named like one.
  WriteFileBytes(program.File("Dictionaries/Alpha.ibx"), "");
  std::filesystem::create_directories(program.File("Dictionaries/Folder.ind"));

  // The third folder does not exist and adds nothing; neither the .ibx file nor the folder named
  // Folder.ind is listed.
  const std::vector<TDictionaryInfo> list =
      ScanDictionaries({program.Path(), disc.Path(), program.File("missing/")});
  // BETA from the second folder is dropped because Beta came first, since titles match without
  // case; the small z still sorts last.
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Alpha", "Beta", "zeta dictionary"}));
  // The upper-case .IND extension counts as an index file too.
  EXPECT_EQ(list[0].IndexFile, disc.File("Dictionaries/Alpha.IND"));
  EXPECT_EQ(list[1].IndexFile, program.File("Dictionaries/Alpha.ind"));
}

TEST(DicFilesTest, ADictionaryWithoutTitleIsListedUnderItsFileName) {
  TTempDir program;
  WriteDictionary(program.File("Dictionaries/First.ind"), "", "a", {{"a", {"x"}}});
  WriteDictionary(program.File("Dictionaries/Второй.ind"), "", "a", {{"a", {"x"}}});
  // Without its article pair there is no title record either.
  WriteFileBytes(program.File("Dictionaries/Bare.ind"), IndexFileBytes("a", {}));
  // Without a title, the file name without its extension is used, and it is sorted with the rest.
  EXPECT_EQ(Titles(ScanDictionaries({program.Path()})),
            (std::vector<std::string>{"Bare", "First", Cp("Второй")}));
  EXPECT_EQ(ReadDictionaryTitle(program.File("Dictionaries/Bare.ind")), "");
}

TEST(DicFilesTest, WordEntriesAreCountAndNumbersAndAShortRecordGivesWhatItHolds) {
  struct TCase {
    std::string Record;
    std::vector<uint16_t> Numbers;
  };
  const std::vector<TCase> cases = {
      {Le16(2) + Le16(7) + Le16(300), {7, 300}},
      {Le16(0), {}},
      {Le16(3) + Le16(7), {7}},           // the count promises more than is there
      {Le16(1) + Le16(9) + "\x05", {9}},  // a stray byte after the numbers
      {"\x01", {}},
      {"", {}},
  };
  // A count larger than the numbers present, a stray byte, a lone byte or an empty record each
  // give just the whole numbers the record holds, never an error.
  for (const TCase& c : cases) {
    const std::vector<uint8_t> bytes(c.Record.begin(), c.Record.end());
    EXPECT_EQ(DecodeWordEntry(bytes), c.Numbers) << c.Record.size();
  }
}

TEST(DicFilesTest, ReadWordEntryReadsTheEntryPairBesideTheIndex) {
  TTempDir dir;
  const std::string index = dir.File("Dictionaries/Dic.ind");
  const auto records = WriteDictionary(index, "T", "ab", {{"a", {"one", "two"}}, {"b", {"three"}}});
  // The entry pair sits beside the index, named after it with C added before the .ibp extension.
  EXPECT_EQ(WordEntryPairName(index), dir.File("Dictionaries/DicC.ibp"));
  ASSERT_TRUE(ReadWordEntry(index, 0));
  EXPECT_EQ(*ReadWordEntry(index, 0), (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(*ReadWordEntry(index, 1), (std::vector<uint16_t>{3}));
  // The articles are numbered from 1 across the words in order, so the article three of word b is
  // number 3.
  EXPECT_EQ(records[1], (std::vector<int>{3}));
  // A word number past the last word or below zero, and a missing index, give no entry.
  EXPECT_FALSE(ReadWordEntry(index, 2));
  EXPECT_FALSE(ReadWordEntry(index, -1));
  EXPECT_FALSE(ReadWordEntry(dir.File("Dictionaries/Missing.ind"), 0));
}

TEST(DicFilesTest, PictureListKeepsTheLinesOfAWordTogetherAndFindsWordsInAnyCase) {
  TPictureList list;
  list.SetText(
      Cp("лъв=b.png\r\nLion=Lion 1.jpg\nlion=Lion 0.jpg\r"
         "no line\n=nameless.png\nempty=\n  lamb = lamb.gif  \nлъв=a.png\nlions=x.png"));
  // Lines without '=', without a name or without a value are dropped, and spaces around the name
  // and value are trimmed. CR, LF and CR LF all end a line. Lines of one word in any case sit
  // together, here ordered by value.
  EXPECT_EQ(Lines(list),
            (std::vector<std::string>{"lamb=lamb.gif", "lion=Lion 0.jpg", "Lion=Lion 1.jpg",
                                      "lions=x.png", Cp("лъв=a.png"), Cp("лъв=b.png")}));
  // A lookup ignores case and gives the first line of the word; a prefix or an empty name finds
  // nothing.
  EXPECT_EQ(list.IndexOfName("LION"), 1);
  EXPECT_EQ(list.IndexOfName(Cp("ЛЪВ")), 4);
  EXPECT_EQ(list.IndexOfName("lio"), -1);
  EXPECT_EQ(list.IndexOfName(""), -1);
}

TEST(DicFilesTest, PictureFilesAreNamedInUtf8WithForwardSlashes) {
  // Backslashes in the listed name become forward slashes, and the name given through Cp comes out
  // in UTF-8 after the folder.
  EXPECT_EQ(PictureFileName("/p/Pictures/", Cp("Животни\\лъв.png")), "/p/Pictures/Животни/лъв.png");
}

TEST(DicFilesTest, AMissingPictureListIsEmpty) {
  TTempDir dir;
  TPictureList list;
  list.SetText("a=b.png");
  // The failed load also clears what SetText had put in.
  EXPECT_FALSE(list.LoadFromFile(dir.File("DicPictures.txt")));
  EXPECT_TRUE(list.Empty());
}
