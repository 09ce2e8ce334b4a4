// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "BibleUnit.h"
#include "DataSetWriter.h"
#include "EngineErrors.h"
#include "LinksFixture.h"
#include "TestProgram.h"

namespace {

// Five verses: 1 refers to 4 and 5 (its entry at slot 0), 2 to nothing (slot -1), 3 has an entry
// with count 0, 4 refers to 1; LinksP.bin ends before verse 5.
const TLinksTable Links = {std::vector<uint16_t>{4, 5}, std::nullopt, std::vector<uint16_t>{},
                           std::vector<uint16_t>{1}};

// Version 0 (folder ORT) gets the text and both links files. The folder of version 1 gets the same
// text without them, so that version has NoLinks set.
class BibleLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TDataSet set;
    set.Books = {{1, "Битие", "Битие", "Бит", {5}}};
    set.Verses = {"а", "б", "в", "г", "д"};
    WriteDataSet(program.Dir() + "ORT", set);
    WriteLinksFiles(program.Dir() + "ORT/", Links);
    WriteDataSet(program.Dir() + VersionFolder(1), set);  // no cross references
  }

  static std::vector<uint16_t> VersesOf(const TVerseList* list) {
    return {list->Verses().begin(), list->Verses().end()};
  }

  TTestProgram program;
  TRecordingPrompts prompts;
};

}  // namespace

TEST_F(BibleLinksTest, EachVerseReadsItsOwnSlot) {
  TBible bible(0);
  ASSERT_FALSE(bible.NoLinks);
  // CrossReferences returns a pointer to the shared list LastLinks() rather than to a copy, so
  // each call refills that one object.
  const TVerseList* first = bible.CrossReferences(1);  // slot 0: the start of Links.bin
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(VersesOf(first), (std::vector<uint16_t>{4, 5}));
  EXPECT_EQ(first, &LastLinks());
  const TVerseList* fourth = bible.CrossReferences(4);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(VersesOf(fourth), (std::vector<uint16_t>{1}));
}

TEST_F(BibleLinksTest, CountZeroEntryIsAnEmptyListNotNone) {
  TBible bible(0);
  const TVerseList* third = bible.CrossReferences(3);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->Present());
  EXPECT_EQ(third->Count(), 0);
}

TEST_F(BibleLinksTest, VerseWithoutEntryGivesNoneAndFreesTheLastList) {
  TBible bible(0);
  // Verse 2 has slot -1, verse 5 lies past the end of LinksP.bin, and 0, -1 and 70000 lie outside
  // the verses. Before each check, a call for verse 1 fills the shared list, so clearing it can be
  // seen.
  for (int index : {2, 5, 0, -1, 70000}) {  // slot -1, past LinksP.bin, before its start
    ASSERT_NE(bible.CrossReferences(1), nullptr);
    EXPECT_EQ(bible.CrossReferences(index), nullptr) << index;
    EXPECT_TRUE(LastLinks().Absent()) << index;
  }
}

// A version with NoLinks returns nullptr and leaves alone the list that another version filled.
TEST_F(BibleLinksTest, VersionWithoutLinksGivesNoneAndKeepsTheLastList) {
  TBible withLinks(0);
  TBible withoutLinks(1);
  EXPECT_TRUE(withoutLinks.NoLinks);
  ASSERT_NE(withLinks.CrossReferences(1), nullptr);
  EXPECT_EQ(withoutLinks.CrossReferences(1), nullptr);
  ASSERT_TRUE(LastLinks().Present());
  EXPECT_EQ(VersesOf(&LastLinks()), (std::vector<uint16_t>{4, 5}));
}

TEST_F(BibleLinksTest, MissingLinksFileFailsOnlyForVersesWithAnEntry) {
  TBible bible(0);
  // Verse 2 has no entry, so Links.bin is never opened for it. Verse 1 has an entry, so the
  // missing file throws and the shared list is left absent.
  std::filesystem::remove(bible.DataDir + "Links.bin");
  EXPECT_EQ(bible.CrossReferences(2), nullptr);
  EXPECT_THROW(bible.CrossReferences(1), EFileOpenError);
  EXPECT_TRUE(LastLinks().Absent());
  // LinksP.bin is opened again on each call instead of being kept from the constructor, so
  // removing it now makes even verse 2 throw.
  std::filesystem::remove(bible.DataDir + "LinksP.bin");  // removed after the version was opened
  EXPECT_THROW(bible.CrossReferences(2), EFileOpenError);
}
