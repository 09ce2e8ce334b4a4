// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "CliRun.h"
#include "DataSetWriter.h"
#include "RFileStream.h"
#include "TempDir.h"

TEST(CmdDataSetTest, PutVersesWritesThePairAsTheFormatSpellsIt) {
  TTempDir dir;
  // Lines end in both CR LF and LF, and one line is empty. Characters that Windows-1252 has are
  // converted to its bytes, while the Greek capital it lacks becomes '?', as in the expected
  // records.
  const std::string verses = "In the beginning\r\n\xC2\xB6 caf\xC3\xA9\n\nab\nOmega \xCE\xA9\n";
  TCliResult r = RunCliCaptured({"dataset", "put-verses", dir.Path(), "1252"}, verses);
  ASSERT_EQ(r.Code, ExitOk) << r.Err;

  // Written by the engine's record pair, the bytes equal those of the independent writer.
  TRecordPairBytes expected =
      RecordPairBytes({"In the beginning", "\xB6 caf\xE9", "", "ab", "Omega ?"});
  EXPECT_EQ(ReadFileBytes(dir.File("CompactText.bin")), expected.Data);
  EXPECT_EQ(ReadFileBytes(dir.File("CompactPoint.bin")), expected.Pointers);

  // The written pair is read back through the engine's own reader. Record numbers start at 0, so
  // record 3 is "ab" and record 2 is the empty line of length 0.
  TRFileStream pair(dir.File("CompactPoint.bin"), TOpenMode::Read, dir.File("CompactText.bin"));
  EXPECT_EQ(pair.RecordCount(), 5);
  EXPECT_EQ(pair.ReadRecordText(3), "ab");
  EXPECT_EQ(pair.RecordLength(2), 0);

  // Writing again replaces the old text instead of adding to it.
  ASSERT_EQ(RunCliCaptured({"dataset", "put-verses", dir.Path(), "1252"}, "x\n").Code, ExitOk);
  // After the second write, the data file holds only the new single record.
  EXPECT_EQ(ReadFileBytes(dir.File("CompactText.bin")), RecordPairBytes({"x"}).Data);
}

TEST(CmdDataSetTest, BadCodePagesAndSubcommandsAreUsageErrors) {
  TTempDir dir;
  EXPECT_EQ(RunCliCaptured({"dataset"}).Code, ExitUsage);
  EXPECT_EQ(RunCliCaptured({"dataset", "frob"}).Code, ExitUsage);
  EXPECT_EQ(RunCliCaptured({"dataset", "put-verses", dir.Path()}).Code, ExitUsage);
  // A code page outside the accepted ones, or one with trailing characters, is refused. Since no
  // case writes anything, the file check below covers them all.
  EXPECT_EQ(RunCliCaptured({"dataset", "put-verses", dir.Path(), "65001"}).Code, ExitUsage);
  EXPECT_EQ(RunCliCaptured({"dataset", "put-verses", dir.Path(), "1251x"}).Code, ExitUsage);
  EXPECT_FALSE(FileExists(dir.File("CompactText.bin")));
}
