#include "LargeStringList.h"

#include <gtest/gtest.h>

#include <string>

#include "IndexFixture.h"
#include "TempDir.h"

namespace {

const std::string Ad = "\xE0\xE4";             // ад
const std::string Bog = "\xE1\xEE\xE3";        // бог
const std::string Vyara = "\xE2\xFF\xF0\xE0";  // вяра
const std::string Ba = "\xE1\xE0";             // ба

class DicListTest : public ::testing::Test {
 protected:
  TTempDir dir;
  TDictionaryFiles files{dir.File("dic")};
};

}  // namespace

TEST_F(DicListTest, ItemsAreTheKeysAndArticlesTheRecords) {
  files.Write(ByteRange(0xE0, 0xFF), {Ad + ", n. hell", Bog + " n. god", Vyara + " n. faith"});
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

TEST_F(DicListTest, FindGivesThePositionWhetherOrNotTheKeyIsThere) {
  const std::string letters = ByteRange(0xE0, 0xFF);
  files.Write(letters, {Ad, Bog, Vyara});
  TDicList list(files.Index);
  EXPECT_EQ(list.Find(""), 0);
  EXPECT_EQ(list.Find(Bog), 1);
  EXPECT_EQ(list.Find(Ba), 1);
  EXPECT_EQ(list.Find("\xFF"), 3);  // я
  int position = -1;
  EXPECT_TRUE(list.FindKey(Vyara, position));
  EXPECT_EQ(position, 2);
  EXPECT_FALSE(list.FindKey(Ba, position));
  EXPECT_EQ(position, 1);

  TLetterSet expected;
  for (char c : letters)
    expected.set(static_cast<unsigned char>(c));
  EXPECT_EQ(list.LetterSet(), expected);
}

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
