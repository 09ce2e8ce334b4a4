// SPDX-License-Identifier: GPL-2.0-or-later
#include "LIFileStream.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineErrors.h"
#include "RecordFixture.h"
#include "TempDir.h"

TEST(SlotStreamTest, SeekAndSizeCountWholeSlots) {
  TTempDir dir;
  const std::string name = dir.File("slots.bin");
  WriteFileBytes(name, Le32s({10, 20}) + "\x01\x02");  // 10 bytes
  TLIFileStream stream(name, TOpenMode::Read);
  EXPECT_EQ(stream.Size(), 2);
  EXPECT_EQ(stream.Count(), 2);
  EXPECT_EQ(stream.Seek(1, TSeekOrigin::Begin), 1);
  EXPECT_EQ(stream.Seek(1, TSeekOrigin::Current), 2);
  EXPECT_EQ(stream.Seek(0, TSeekOrigin::End), 2);      // byte 10
  EXPECT_EQ(stream.Seek(-1, TSeekOrigin::End), 1);     // byte 6
  EXPECT_EQ(stream.Seek(-5, TSeekOrigin::Begin), 1);   // before the start: stays at byte 6
  EXPECT_EQ(stream.Seek(1, TSeekOrigin::Current), 2);  // byte 10
  EXPECT_EQ(stream.ReadSlot(1), 20);
  EXPECT_EQ(stream.Seek(0, TSeekOrigin::Current), 2);  // after the slot read
  EXPECT_EQ(stream.ReadSlot(2), -1);                   // only 2 bytes there
  EXPECT_EQ(stream.ReadSlot(3), -1);
  EXPECT_EQ(stream.ReadSlot(-1), -1);
}

TEST(SlotStreamTest, WritingPastTheEndFillsWithMinusOne) {
  TTempDir dir;
  const std::string name = dir.File("slots.bin");
  {
    TLIFileStream stream(name, TOpenMode::ReadWrite);
    EXPECT_EQ(stream.Count(), 0);
    stream.WriteSlot(3, 7);
    stream.WriteSlot(4, 8);  // one past the end appends
    stream.WriteSlot(0, 5);
    EXPECT_EQ(stream.Count(), 5);
  }
  EXPECT_EQ(ReadFileBytes(name), Le32s({5, -1, -1, 7, 8}));

  // A partial last slot is filled from the file's end: it reads as a negative value.
  WriteFileBytes(name, Le32s({1, 2}) + "\x05");
  {
    TLIFileStream stream(name, TOpenMode::ReadWrite);
    stream.WriteSlot(3, 9);
    EXPECT_LT(stream.ReadSlot(2), 0);
  }
  EXPECT_EQ(ReadFileBytes(name), Le32s({1, 2}) + "\x05\xFF\xFF\xFF" + Le32(9));
}

TEST(SlotStreamTest, OpeningCreatesMissingFilesOnlyForWriting) {
  TTempDir dir;
  EXPECT_THROW(TLIFileStream(dir.File("missing"), TOpenMode::Read), EFileOpenError);
  EXPECT_FALSE(FileExists(dir.File("missing")));
  EXPECT_THROW(TLIFileStream(dir.Path(), TOpenMode::Read), EFileOpenError);  // a folder
  TLIFileStream(dir.File("w"), TOpenMode::Write);
  TLIFileStream(dir.File("rw"), TOpenMode::ReadWrite);
  EXPECT_EQ(ReadFileBytes(dir.File("w")), "");
  EXPECT_EQ(ReadFileBytes(dir.File("rw")), "");

  // Opening an existing file for writing keeps its contents.
  WriteFileBytes(dir.File("w"), Le32s({1, 2}));
  TLIFileStream writeOnly(dir.File("w"), TOpenMode::Write);
  EXPECT_EQ(writeOnly.Count(), 2);
  EXPECT_EQ(writeOnly.ReadSlot(0), -1);  // nothing can be read from a write-only file
  writeOnly.WriteSlot(1, 3);
  EXPECT_EQ(ReadFileBytes(dir.File("w")), Le32s({1, 3}));
}

TEST(SlotStreamTest, WritingARefusedSlotThrows) {
  TTempDir dir;
  WriteFileBytes(dir.File("r"), Le32s({1}));
  TLIFileStream readOnly(dir.File("r"), TOpenMode::Read);
  EXPECT_THROW(readOnly.WriteSlot(0, 2), EWriteError);
  EXPECT_THROW(readOnly.WriteSlot(-1, 2), std::out_of_range);
  EXPECT_EQ(ReadFileBytes(dir.File("r")), Le32s({1}));
}
