// SPDX-License-Identifier: GPL-2.0-or-later
#include "DicState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "IndexFixture.h"
#include "LargeStringList.h"
#include "RFileStream.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

std::string Letters(char first, char last) {
  return ByteRange(static_cast<unsigned char>(first), static_cast<unsigned char>(last));
}

const std::string Latin = Letters('a', 'z') + Letters('A', 'Z');
const std::string Cyrillic = ByteRange(0xC0, 0xFF);

// Three dictionaries, listed as "Animals" (Latin letters), "Bulgarian" (Cyrillic) and "Colours"
// (Latin letters): "lion" is in the first and the last.
class DicStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteDictionary(dir.File("Dictionaries/a.ind"), "Animals", Latin,
                    {{"bear", {"a big animal"}}, {"lion", {"a cat", "a king's sign", "Judah"}}});
    WriteDictionary(dir.File("Dictionaries/b.ind"), "Bulgarian", Cyrillic,
                    {{Cp("бог"), {Cp("Бог")}}, {Cp("лъв"), {Cp("звяр")}}});
    WriteDictionary(dir.File("Dictionaries/c.ind"), "Colours", Latin,
                    {{"lion", {"tawny"}}, {"red", {"a colour"}}});
    state.BuildDictionaryList();
    ASSERT_EQ(state.DictionaryList().size(), 3u);
  }

  int Choose(const std::string& word) {
    const int choice = state.ChooseDictionary(word);
    if (choice >= 0) state.SelectDictionary(choice);
    return state.CurrentDictionary();
  }

  TTempDir dir;
  TDicState state{[this] { return std::vector<std::string>{dir.Path()}; }};
};

}  // namespace

TEST_F(DicStateTest, AnEmptyWordIsFoundNowhereAndKeepsTheCurrentDictionary) {
  EXPECT_FALSE(state.FindWordInDictionaries(""));
  EXPECT_EQ(Choose(""), -1);
  EXPECT_EQ(Choose("red"), 2);
  EXPECT_EQ(Choose(""), 2);
}

TEST_F(DicStateTest, AWordInTwoDictionariesOpensTheEarlierEvenWhenTheLaterIsCurrent) {
  EXPECT_EQ(Choose("red"), 2);
  EXPECT_TRUE(state.FindWordInDictionaries("LION"));
  EXPECT_EQ(state.CandidateDictionary(), 0);
  EXPECT_EQ(Choose("Lion"), 0);
  ASSERT_NE(state.WordList(), nullptr);
  EXPECT_EQ(state.WordList()->Item(1), "lion");
}

TEST_F(DicStateTest, AWordNoDictionaryHasKeepsOrFindsTheDictionaryOfItsLetters) {
  // Letters of the current dictionary: it stays, although another has the same letters.
  EXPECT_EQ(Choose(Cp("бог")), 1);
  EXPECT_EQ(Choose(Cp("ябълка")), 1);
  EXPECT_EQ(Choose("red"), 2);
  EXPECT_EQ(Choose("tiger"), 2);
  // Letters of other dictionaries only: the last of them in list order.
  EXPECT_EQ(Choose(Cp("ябълка")), 1);
  EXPECT_EQ(Choose("tiger"), 2);
  // The current dictionary's letters make it no candidate: it is kept without one.
  EXPECT_FALSE(state.FindWordInDictionaries("tiger"));
  EXPECT_EQ(state.CandidateDictionary(), 0);
  // Letters no dictionary has: the candidate stays as it was.
  EXPECT_FALSE(state.FindWordInDictionaries("123"));
  EXPECT_EQ(state.CandidateDictionary(), 0);
}

TEST_F(DicStateTest, ExplanationsStepWithinTheEntryAndAStoredNumberBeyondItShowsTheFirst) {
  Choose("lion");
  state.ReadWordEntry(1);
  ASSERT_EQ(state.ExplanationCount(), 3);
  state.TakeExplanationNo(2);
  EXPECT_EQ(state.Explanation(), "lion\r\na king's sign");
  EXPECT_TRUE(state.HasNextExplanation());
  EXPECT_TRUE(state.HasPreviousExplanation());
  state.StepExplanation(true);
  EXPECT_EQ(state.ExplanationNo, 3);
  EXPECT_FALSE(state.HasNextExplanation());
  state.StepExplanation(true);
  EXPECT_EQ(state.ExplanationNo, 3);
  for (int stored : {4, 0, -1, 65535}) {
    state.TakeExplanationNo(stored);
    EXPECT_EQ(state.ExplanationNo, 1) << stored;
  }
  EXPECT_EQ(state.Explanation(), "lion\r\na cat");
  state.StepExplanation(false);
  EXPECT_EQ(state.ExplanationNo, 1);
  EXPECT_FALSE(state.HasPreviousExplanation());

  state.ReadWordEntry(-1);
  EXPECT_FALSE(state.WordEntry());
  EXPECT_EQ(state.Explanation(), "");
}

TEST_F(DicStateTest, DamagedFilesReadAsEmptyAndNeverPastTheirEnds) {
  // An entry naming a record past the articles; an index shorter than its letter set without any
  // other file; key offsets past the data and before it.
  const std::string index = dir.File("Dictionaries/d.ind");
  WriteDictionary(index, "Damaged", Latin, {{"ox", {"strong"}}, {"zebra", {"striped"}}});
  TRFileStream(ChangeFileExt(index, "C.ibp"), TOpenMode::ReadWrite, ChangeFileExt(index, "C.ibf"))
      .WriteRecord(0, Le16(2) + Le16(9000) + Le16(2));
  WriteFileBytes(dir.File("Dictionaries/e.ind"), IndexFileBytes(Latin, {}).substr(0, 20));
  WriteDictionary(dir.File("Dictionaries/f.ind"), "Offsets", Latin, {{"ox", {"x"}}});
  WriteFileBytes(dir.File("Dictionaries/f.ind"), IndexFileBytes(Latin, {1 << 20, -5}));
  TDicState damaged([this] { return std::vector<std::string>{dir.Path()}; });
  damaged.BuildDictionaryList();
  ASSERT_EQ(damaged.DictionaryList().size(), 6u);

  EXPECT_TRUE(damaged.FindWordInDictionaries("ox"));
  damaged.SelectDictionary(damaged.CandidateDictionary());
  damaged.ReadWordEntry(0);
  ASSERT_EQ(damaged.ExplanationCount(), 2);
  EXPECT_EQ(damaged.Explanation(), "");
  damaged.TakeExplanationNo(2);
  EXPECT_EQ(damaged.Explanation(), "zebra\r\nstriped");

  for (const std::string title : {"e", "Offsets"}) {
    int i = 0;
    while (damaged.Title(i) != title)
      ++i;
    damaged.SelectDictionary(i);
    EXPECT_EQ(damaged.WordList()->Item(0), "") << title;
    EXPECT_EQ(damaged.WordList()->Item(1), "") << title;
    EXPECT_FALSE(damaged.FindWordInDictionaries("zz")) << title;
  }
  // The entries of "Offsets" are whole: its articles read though no key does.
  damaged.ReadWordEntry(0);
  damaged.TakeExplanationNo(1);
  EXPECT_EQ(damaged.Explanation(), "ox\r\nx");
}

TEST_F(DicStateTest, FourPressesRunThroughThreePicturesAndBackToTheFirst) {
  // "lion" has three pictures in the middle of the list; "zebra"'s two end it.
  state.SetPictureList(
      "bear=b.png\nlion=l1.png\nlion=l2.png\nLion=l3.png\nzebra=z1.png\n"
      "zebra=z2.png\n",
      dir.Path());
  struct TCase {
    std::string Word;
    int Start;
    std::vector<int> Shown;
  };
  const std::vector<TCase> cases = {
      {"lion", 0, {1, 2, 3, 1}},   // from a line of another word
      {"LION", 4, {1, 2, 3, 1}},   // in another case, from a line after the word's
      {"zebra", 0, {4, 5, 4, 5}},  // the pictures end the list
      {"zebra", 5, {4, 5, 4}},     // from the word's last picture, the last line
      {"tiger", 2, {-1, -1}},      // no picture: nothing to show
  };
  for (const TCase& c : cases) {
    state.PictureIndex = c.Start;
    for (int expected : c.Shown) {
      state.NextPictureOf(c.Word);
      EXPECT_EQ(state.PictureIndex, expected) << c.Word << " from " << c.Start;
    }
  }
  state.PictureIndex = 3;
  EXPECT_EQ(state.PictureFile(), dir.Path() + "l3.png");
  EXPECT_TRUE(state.HasPicture("Zebra"));
  EXPECT_FALSE(state.HasPicture("tiger"));
}

TEST_F(DicStateTest, ThePictureListComesFromTheFirstFolderThatHasOne) {
  TTempDir disc;
  TDicState two([&] { return std::vector<std::string>{dir.Path(), disc.Path()}; });
  two.LoadPictureList();
  EXPECT_TRUE(two.PictureList().Empty());
  EXPECT_EQ(two.PictureFolder(), disc.File("Pictures/"));

  std::filesystem::create_directories(disc.File("Pictures"));
  std::filesystem::create_directories(dir.File("Pictures"));
  WriteFileBytes(disc.File("Pictures/DicPictures.txt"), "lion=a.png\n");
  two.LoadPictureList();
  EXPECT_EQ(two.PictureList().Count(), 1);
  EXPECT_EQ(two.PictureFolder(), disc.File("Pictures/"));

  WriteFileBytes(dir.File("Pictures/DicPictures.txt"), "bear=b.png\nox=o.png\n");
  two.LoadPictureList();
  EXPECT_EQ(two.PictureList().Count(), 2);
  EXPECT_EQ(two.PictureFolder(), dir.File("Pictures/"));
}
