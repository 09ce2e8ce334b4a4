// SPDX-License-Identifier: GPL-2.0-or-later
#include "StandardStructure.h"

#include <gtest/gtest.h>

#include "DataSetWriter.h"
#include "EngineErrors.h"
#include "TempDir.h"

namespace {

const std::string kShippedStructure = std::string(ORVELLA_SOURCE_DIR) + "/data/BibleStructure.txt";

}  // namespace

// The books table is indexed from 1, so books[1] is the first book and books[86] the last; index 0
// is left unused here.
TEST(StandardStructureTest, ShippedStructureHoldsTheSynodalCounts) {
  LoadStandardStructure(kShippedStructure);
  const auto& books = StandardBooks();
  EXPECT_EQ(books[1].ChapterSizes.size(), 50u);
  EXPECT_EQ(books[1].ChapterSizes[0], 31);
  EXPECT_EQ(books[22].ChapterSizes.size(), 151u);  // Psalm 151 included
  EXPECT_EQ(books[22].ChapterSizes[117], 176);     // Psalm 118 (Hebrew 119)
  EXPECT_EQ(books[17].ChapterSizes.size(), 9u);    // 2 Ezra (1 Esdras)
  EXPECT_EQ(books[50].ChapterSizes.size(), 16u);   // 3 Ezra (2 Esdras)
  EXPECT_EQ(books[34].ChapterSizes.size(), 14u);   // Daniel with Susanna and Bel
  EXPECT_EQ(books[51].ChapterSizes.size(), 28u);   // Matthew
  EXPECT_EQ(books[77].ChapterSizes.size(), 22u);   // Revelation
  // The last book's LastVerse is the running total of every verse in the structure, so it is also
  // the largest valid standard index.
  EXPECT_EQ(books[86].LastVerse, 38766);
  EXPECT_EQ(StandardIndex(1, 1, 1), 1);
  // Chapter 1 of book 1 holds 31 verses, so the first verse of chapter 2 comes next: 31 + 1 = 32.
  EXPECT_EQ(StandardIndex(1, 2, 1), 32);
  // Indices run on across book boundaries: book 2 starts one past book 1's last verse.
  EXPECT_EQ(StandardIndex(2, 1, 1), books[1].LastVerse + 1);
}

TEST(StandardStructureTest, SplitStandardIndexInvertsStandardIndexOverEveryVerse) {
  LoadStandardStructure(kShippedStructure);
  // Walks every valid index from 1 to the total, checking that splitting and rejoining gives back
  // the same number.
  for (int index = 1; index <= StandardBooks()[86].LastVerse; ++index) {
    TVerseRef ref = SplitStandardIndex(index);
    ASSERT_EQ(StandardIndex(ref.Book, ref.Chapter, ref.Verse), index) << index;
    ASSERT_GE(ref.Verse, 1) << index;
  }
  // Past the end: the last chapter of book 86 with a verse beyond its count.
  EXPECT_EQ(SplitStandardIndex(38766 + 5), (TVerseRef{86, 1, 25}));
  // A book number past the last one has no index and gives 0.
  EXPECT_EQ(StandardIndex(87, 1, 1), 0);
}

TEST(StandardStructureTest, MalformedFilesRaiseTypedErrorsAndKeepTheLoadedStructure) {
  TTempDir dir;
  // A small structure where book 1 has chapters of 3 and 4 verses.
  WriteStandardStructure(dir.Path(), SmallStandardStructure({{1, {3, 4}}}));
  LoadStandardStructure(dir.File("BibleStructure.txt"));
  // Book 1 gives 3 + 4 = 7 verses, and each of books 2 to 86 adds 2, so the total is 7 + 85 * 2 =
  // 177.
  ASSERT_EQ(StandardBooks()[86].LastVerse, 7 + 85 * 2);

  std::string good = StructureFileText(SmallStandardStructure({}));
  const std::string file = dir.File("Bad.txt");
  WriteFileBytes(file, good.substr(0, good.size() - 5));  // book 86 missing
  EXPECT_THROW(LoadStandardStructure(file), EInputError);
  // In each line the first number is the chapter count and the rest are chapter sizes, as the huge
  // text below builds them. A chapter of 256 verses does not fit the byte that holds a chapter
  // size.
  WriteFileBytes(file, "2 1 256\n" + good);
  EXPECT_THROW(LoadStandardStructure(file), ERangeError);
  // A chapter count of 256 is out of range as well.
  WriteFileBytes(file, "256 1\n" + good);
  EXPECT_THROW(LoadStandardStructure(file), ERangeError);
  // A field that is not a number is an input error, not a range error.
  WriteFileBytes(file, "1 x\n" + good);
  EXPECT_THROW(LoadStandardStructure(file), EInputError);
  std::string huge;
  // Every value is in range, but 86 books of 255 chapters of 255 verses give 5,592,150 verses. The
  // running total must raise an overflow error rather than wrap.
  for (int book = 0; book < 86; ++book) {
    huge += "255";
    for (int chapter = 0; chapter < 255; ++chapter)
      huge += " 255";
    huge += "\n";
  }
  WriteFileBytes(file, huge);
  EXPECT_THROW(LoadStandardStructure(file), EOverflowError);
  // Every failed load leaves the structure from the last good load in place.
  EXPECT_EQ(StandardBooks()[86].LastVerse, 7 + 85 * 2);
  EXPECT_EQ(StandardBooks()[1].ChapterSizes, (std::vector<uint8_t>{3, 4}));

  try {
    LoadStandardStructure(dir.File("Missing.txt"));
    FAIL() << "no error for a missing file";
  } catch (const EFatalFileNotFound& e) {
    // The error text names the full path that was asked for.
    EXPECT_EQ(std::string(e.what()), "File not found: " + dir.File("Missing.txt"));
  }
}
