// SPDX-License-Identifier: GPL-2.0-or-later
#include "DataTextReader.h"

#include <gtest/gtest.h>

#include "EngineErrors.h"
#include "TempDir.h"

TEST(DataTextReaderTest, NumbersAreSeparatedByAnyByteUpTo32AndCheckedStrictly) {
  TTempDir dir;
  const std::string file = dir.File("n.txt");
  // Every separator here (tab, 0x01, CR LF, 0x1F and space) is a byte of 32 or below, and the plus
  // before 3 is read as its sign; the last two runs are 32 and 33 zeros.
  WriteFileBytes(file, std::string("1\t-2\x01+3\r\n\x1F 4 ") + std::string(32, '0') + " " +
                           std::string(33, '0'));
  TDataTextReader reader(file);
  ASSERT_TRUE(reader.Opened());
  EXPECT_EQ(reader.ReadNumber(), 1);
  EXPECT_EQ(reader.ReadNumber(), -2);
  EXPECT_EQ(reader.ReadNumber(), 3);
  EXPECT_EQ(reader.ReadNumber(), 4);
  EXPECT_EQ(reader.ReadNumber(), 0);  // 32 characters is still a number
  // The run of 33 zeros is refused as bad input, not as out of range, even though its value is
  // zero.
  EXPECT_THROW(reader.ReadNumber(), EInputError);

  // The tokens fail in turn: two signs, a letter glued to digits, a value the reader calls out of
  // range, and 7 outside the bounds 1 to 6; each failed read still moves past its token, so only x
  // is left.
  WriteFileBytes(file, "+-5 5x 4294967296 7 x");
  TDataTextReader bad(file);
  EXPECT_THROW(bad.ReadNumber(), EInputError);
  EXPECT_THROW(bad.ReadNumber(), EInputError);
  EXPECT_THROW(bad.ReadNumber(), ERangeError);
  EXPECT_THROW(bad.ReadNumber(1, 6, "verse"), ERangeError);
  EXPECT_FALSE(bad.AtEnd());
  EXPECT_THROW(bad.ReadNumber(), EInputError);
  EXPECT_TRUE(bad.AtEnd());
  EXPECT_THROW(bad.ReadNumber(), EInputError);  // nothing left
}

TEST(DataTextReaderTest, LinesLoseTheirLineEndAndRunOutWithAnError) {
  TTempDir dir;
  WriteFileBytes(dir.File("t.txt"), "2 1 22 skipped\r\nTitle one\r\n\r\nlast without end");
  TDataTextReader reader(dir.File("t.txt"));
  EXPECT_EQ(reader.ReadNumber(), 2);
  reader.ReadNumber();
  reader.ReadNumber();
  // SkipLine drops the rest of the first line, " skipped" with its CR LF, so the next read starts
  // at the title.
  reader.SkipLine();
  EXPECT_EQ(reader.ReadLine(), "Title one");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "last without end");
  EXPECT_THROW(reader.ReadLine(), EInputError);
  EXPECT_FALSE(TDataTextReader(dir.File("missing.txt")).Opened());
}
