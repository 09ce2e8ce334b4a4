// SPDX-License-Identifier: GPL-2.0-or-later
#include "LargeStringList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BibleUnit.h"
#include "CodePages.h"
#include "Cp1251.h"
#include "DataSetWriter.h"
#include "IndexFixture.h"
#include "OneBookVersion.h"
#include "StandardStructure.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

const std::string Ad = "\xE0\xE4";             // ад
const std::string Bog = "\xE1\xEE\xE3";        // бог
const std::string Vyara = "\xE2\xFF\xF0\xE0";  // вяра
const std::string Ba = "\xE1\xE0";             // ба

// Each test gets a fresh temporary folder. `files` names the dictionary's files under the base
// path "dic" in that folder. Nothing is written until a test calls `files.Write`, so a test that
// never calls it sees a dictionary with no files at all.
class DicListTest : public ::testing::Test {
 protected:
  TTempDir dir;
  TDictionaryFiles files{dir.File("dic")};
};

}  // namespace

// Each article's key is its leading word, cut at the first comma or space: "ад, n. hell" gives the
// key ад. An index past the last item, such as 3 here, gives an empty string rather than an error.
TEST_F(DicListTest, ItemsAreTheKeysAndArticlesTheRecords) {
  files.Write(ByteRange(0xE0, 0xFF), {Ad + ", n. hell", Bog + " n. god", Vyara + " n. faith"});
  // The base name, the .ind name and the .txt name must all open the same dictionary and give
  // identical answers.
  for (const std::string& name : {files.Base, files.Base + ".ind", files.Base + ".txt"}) {
    TDicList list(name);
    ASSERT_EQ(list.Count(), 3) << name;
    EXPECT_EQ(list.Item(1), Bog);
    EXPECT_EQ(list.ItemText(1), Bog);
    EXPECT_EQ(list.Item(3), "");
    EXPECT_EQ(list.ReadArticle(2), Vyara + " n. faith");
    EXPECT_EQ(list.ReadArticle(3), "");
  }
}

// Find returns an insertion position, not a match flag. A key that is not present still gets the
// index where it would sort. So ба lands between ад and бог at 1, and a key after every item lands
// at 3, which equals Count.
TEST_F(DicListTest, FindGivesThePositionWhetherOrNotTheKeyIsThere) {
  const std::string letters = ByteRange(0xE0, 0xFF);
  files.Write(letters, {Ad, Bog, Vyara});
  TDicList list(files.Index);
  EXPECT_EQ(list.Find(""), 0);
  EXPECT_EQ(list.Find(Bog), 1);
  EXPECT_EQ(list.Find(Ba), 1);
  EXPECT_EQ(list.Find("\xFF"), 3);  // я
  // FindKey reports presence separately. On a miss it still overwrites `position` with the same
  // insertion point Find would give, as the value 1 for ба shows.
  int position = -1;
  EXPECT_TRUE(list.FindKey(Vyara, position));
  EXPECT_EQ(position, 2);
  EXPECT_FALSE(list.FindKey(Ba, position));
  EXPECT_EQ(position, 1);

  // LetterSet holds one bit per byte value. It must equal exactly the letter string the dictionary
  // was written with, 0xE0 to 0xFF here.
  TLetterSet expected;
  for (char c : letters)
    expected.set(static_cast<unsigned char>(c));
  EXPECT_EQ(list.LetterSet(), expected);
}

// No Write call is made, so none of the dictionary's files exist. Opening and querying must give
// an empty list and must not create the pointer or data files as a side effect.
TEST_F(DicListTest, ADictionaryWithoutFilesIsAnEmptyListAndChangesNothing) {
  TDicList list(files.Index);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Item(0), "");
  EXPECT_EQ(list.Find(""), 0);
  EXPECT_EQ(list.Find(Bog), 0);
  EXPECT_EQ(list.ReadArticle(0), "");
  EXPECT_TRUE(list.LetterSet().none());
  EXPECT_FALSE(FileExists(files.Pointers));
  EXPECT_FALSE(FileExists(files.Data));
}

namespace {

using ConcListTest = TOneBookVersionTest;

}  // namespace

// Item joins the word and its verse count with a space, while ItemText gives the word alone. A
// word with no verse counts 0. A single verse numbered 65535 still counts as 1. Indices outside
// 0..Count-1 give "".
TEST_F(ConcListTest, ItemsAreWordsWithTheirVerseCountsAndItemTextTheWordAlone) {
  // "Бог" 1 3 5 / "бога" 2 / "вяра" 3 4 / "ъгъл" (no verse) / "ьо" 7 / "юг" 65535.
  WriteVersion(BulgarianWords());
  TBible bible(0);
  TConcList list(bible);
  ASSERT_EQ(list.Count(), 6);
  EXPECT_EQ(list.Item(0), Cp("Бог 3"));
  EXPECT_EQ(list.ItemText(0), Cp("Бог"));
  EXPECT_EQ(list.Item(3), Cp("ъгъл 0"));
  EXPECT_EQ(list.Item(5), Cp("юг 1"));
  EXPECT_EQ(list.Item(6), "");
  EXPECT_EQ(list.ItemText(-1), "");

  // The version's own search, -1 before the first word included.
  EXPECT_EQ(list.Find(Cp("бога")), 1);
  // These results come from the version's own lookup, not from insertion logic. "в" lands on вяра
  // at 2, a word before Бог gives -1 rather than 0, and a word past юг gives 6, which is Count.
  EXPECT_EQ(list.Find(Cp("в")), 2);
  EXPECT_EQ(list.Find(Cp("а")), -1);
  EXPECT_EQ(list.Find(Cp("яма")), 6);
}

// WriteVersion(nullopt) writes a version without its word-list files. The version must still be
// found, but the concordance list stays empty, Find gives -1, and no prompt is raised for the
// missing files.
TEST_F(ConcListTest, AVersionWithoutWordListFilesIsAnEmptyList) {
  WriteVersion(std::nullopt);
  TBible bible(0);
  ASSERT_TRUE(bible.Found());
  TConcList list(bible);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Item(0), "");  // no concordance is opened for it
  EXPECT_EQ(list.ItemText(0), "");
  EXPECT_EQ(list.Find(Cp("бог")), -1);
  EXPECT_TRUE(prompts.Messages.empty());
}
