// SPDX-License-Identifier: GPL-2.0-or-later
// Byte-exact layouts of the record file pair: each case starts from files spelled out byte by
// byte, runs one operation and compares both files with the bytes expected.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CapturePrompts.h"
#include "RFileStream.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

// Each is a used block with a four-byte body, 6 bytes long, so blocks laid one after another
// behind the head sit at 4, 10, 16, 22 and 28, as the slot values in the cases assume.
const std::string A = UsedBlock("AAAA"), B = UsedBlock("BBBB"), C = UsedBlock("CCCC"),
                  D = UsedBlock("DDDD"), E = UsedBlock("EEEE"), Z = UsedBlock("ZZZZ");

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int k = 0; k < times; ++k)
    out += s;
  return out;
}

// One layout case holds both files before, the operation, and both files after, byte for byte.
// FreeSpaceListError asks for exactly one "Free space list error" prompt; otherwise no prompt may
// appear.
struct TLayoutCase {
  const char* Name;
  std::string PointersBefore, DataBefore;
  std::function<void(TRFileStream&)> Operation;
  std::string PointersAfter, DataAfter;
  bool FreeSpaceListError = false;
};

// Each case runs in a folder of its own with its own prompt capture. The stream is destroyed
// before the files are read back, so the bytes compared are those left on disk.
void RunLayoutCases(const std::vector<TLayoutCase>& cases) {
  for (const TLayoutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    TPairFiles files(dir.File("pair"));
    files.Write(c.PointersBefore, c.DataBefore);
    TCapturePrompts prompts;
    {
      auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
      ASSERT_FALSE(pair->OpenFailed());
      c.Operation(*pair);
    }
    EXPECT_EQ(files.PointerBytes(), c.PointersAfter);
    EXPECT_EQ(files.DataBytes(), c.DataAfter);
    std::vector<std::string> expected;
    if (c.FreeSpaceListError) expected.push_back("Free space list error");
    EXPECT_EQ(prompts.Messages, expected);
  }
}

// Delete and Write turn a record number and bytes into an operation for a case. Write copies the
// bytes into the lambda, so they outlive the argument.
auto Delete(int i) {
  return [i](TRFileStream& pair) { pair.DeleteRecord(i); };
}
auto Write(int i, std::string bytes) {
  return [i, bytes](TRFileStream& pair) { pair.WriteRecord(i, bytes); };
}

}  // namespace

TEST(RecordLayoutTest, WritingRecord10IntoANewPairFillsTheSlotsBeforeIt) {
  TTempDir dir;
  TPairFiles files(dir.File("new"));
  {
    auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
    ASSERT_FALSE(pair->OpenFailed());
    // A newly created pair has an empty pointer file and a data file holding only the head -1, an
    // empty chain.
    EXPECT_EQ(files.PointerBytes(), "");
    EXPECT_EQ(files.DataBytes(), Le32(-1));
    pair->WriteRecord(10, "hello");
  }
  // Slots 0 to 9 are filled with -1 so that slot 10 can hold 4, the offset just after the head.
  // The 5-byte record needs no padding.
  EXPECT_EQ(files.PointerBytes(), Repeat(Le32(-1), 10) + Le32(4));
  EXPECT_EQ(files.DataBytes(), Le32(-1) + Le16(5) + "hello");
}

TEST(RecordLayoutTest, WritingLeavesTheseBytes) {
  // A free block is split only when at least 6 bytes remain, room for a length word and a 4-byte
  // link, so a 10-byte block takes a 4-byte record and keeps a free block of 4 at 10. First fit
  // passes the 8-byte block for a 5-byte record and unlinks the exact 5-byte one. At the file end,
  // a block 4 bytes larger is still split, and the file grows so the remainder of length word 2
  // can hold its link. A broken or looping chain raises the message, is dropped, and the record
  // goes to the end.
  RunLayoutCases({
      {"a record of 2 bytes gets a 4-byte body", "", Le32(-1), Write(0, "ab"), Le32s({4}),
       Le32(-1) + Le16(2) + std::string("ab\0\0", 4)},
      {"a data file without a head gets one before the first block", "", "", Write(0, "abcd"),
       Le32s({4}), Le32(-1) + UsedBlock("abcd")},
      {"writing 0 bytes deletes", Le32s({4}), Le32(-1) + UsedBlock("hello"), Write(0, ""),
       Le32s({-1}), Le32(4) + Le16(5) + Le32(-1) + "o"},
      {"rewriting with the same length reuses the block", Le32s({4, 10}), Le32(-1) + A + Z,
       Write(0, "BBBB"), Le32s({4, 10}), Le32(-1) + B + Z},
      {"a free block of exactly the size needed is reused", Le32s({-1, 16}),
       Le32(4) + FreeBlock(10, -1, '.') + Z, Write(0, "0123456789"), Le32s({4, 16}),
       Le32(-1) + UsedBlock("0123456789") + Z},
      {"a free block 6 bytes larger is split", Le32s({-1, 16}),
       Le32(4) + FreeBlock(10, -1, '.') + Z, Write(0, "abcd"), Le32s({4, 16}),
       Le32(10) + UsedBlock("abcd") + FreeBlock(4, -1) + Z},
      {"a short record needs 4 bytes: 3 bytes split a 10-byte block", Le32s({-1, 16}),
       Le32(4) + FreeBlock(10, -1, '.') + Z, Write(0, "xyz"), Le32s({4, 16}),
       Le32(10) + UsedBlock("xyz") + FreeBlock(4, -1) + Z},
      {"first fit passes a block 3 bytes too large and unlinks the next one", Le32s({-1, 21}),
       Le32(4) + FreeBlock(8, 14, '.') + FreeBlock(5, -1, '.') + Z, Write(0, "hello"),
       Le32s({14, 21}), Le32(4) + FreeBlock(8, -1, '.') + UsedBlock("hello") + Z},
      {"a free block at the end 4 bytes larger is split and the file grows", "",
       Le32(4) + FreeBlock(10, -1, '.'), Write(0, "abcdef"), Le32s({4}),
       Le32(12) + UsedBlock("abcdef") + Le16(2) + Le32(-1)},
      {"a free block at the end 1 byte larger is passed over", "", Le32(4) + FreeBlock(10, -1, '.'),
       Write(0, "123456789"), Le32s({16}),
       Le32(4) + FreeBlock(10, -1, '.') + UsedBlock("123456789")},
      {"a free block at the end smaller than the record is reused and the file grows", "",
       Le32(4) + FreeBlock(4, -1), Write(0, "0123456789"), Le32s({4}),
       Le32(-1) + UsedBlock("0123456789")},
      {"a head past the end: message, chain forgotten, record at the end", Le32s({4}),
       Le32(999) + Z, Write(1, "new!"), Le32s({4, 10}), Le32(-1) + Z + UsedBlock("new!"), true},
      {"a looping chain: message, chain forgotten, record at the end", Le32s({-1, 10}),
       Le32(4) + FreeBlock(4, 4) + Z, Write(0, "12345678"), Le32s({16, 10}),
       Le32(-1) + FreeBlock(4, 4) + Z + UsedBlock("12345678"), true},
  });

  // A free block 1 to 5 bytes larger than the record is passed over unless it ends the file.
  std::vector<TLayoutCase> skipped;
  // Records of 5 to 9 bytes would leave 5 down to 1 byte of the 10-byte block, too little for a
  // free block. Since Z follows that block, it stays free and each record is appended at 22, after
  // Z.
  for (std::string record : {"12345", "123456", "1234567", "12345678", "123456789"}) {
    skipped.push_back({"a free block 1 to 5 bytes larger in the middle is passed over",
                       Le32s({-1, 16}), Le32(4) + FreeBlock(10, -1, '.') + Z, Write(0, record),
                       Le32s({22, 16}), Le32(4) + FreeBlock(10, -1, '.') + Z + UsedBlock(record)});
  }
  RunLayoutCases(skipped);
}

// Freeing B at 10, right after the free block at 4, grows that block by 2 + 4 to length 10.
// Freeing A at 4, right before the free block at 10, makes a block of 10 at 4 that takes over its
// link -1 and its place after the block at 22. A block with no free neighbour is linked from the
// chain's last block. 65529 + 2 + 4 reaches exactly 65535 and merges, while 65531 + 6 would pass
// it, so B joins the chain on its own.
TEST(RecordLayoutTest, DeletingLeavesTheseBytes) {
  // Deleting an absent record, one past the pointer file, or one whose slot points past the end or
  // holds a negative value clears at most its slot and frees nothing. A head of 1000 or a looping
  // chain raises the message and empties the chain without freeing A. A last block at 16 with
  // length word 2 and only 2 bytes after it has no room for its link, so after the message, A at 4
  // becomes the only free block.
  RunLayoutCases({
      {"an absent record changes neither file", Le32s({4, -1}), Le32(-1) + A, Delete(1),
       Le32s({4, -1}), Le32(-1) + A},
      {"a record past the pointer file changes neither file", Le32s({4, -1}), Le32(-1) + A,
       Delete(7), Le32s({4, -1}), Le32(-1) + A},
      {"writing 0 bytes to a record past the pointer file changes neither file", Le32s({4}),
       Le32(-1) + A, Write(5, ""), Le32s({4}), Le32(-1) + A},
      {"a block after a free block extends it by 2 + L", Le32s({-1, 10, 16}),
       Le32(4) + FreeBlock(4, -1) + B + C, Delete(1), Le32s({-1, -1, 16}),
       Le32(4) + Le16(10) + Le32(-1) + B + C},
      {"a block before a free block takes its place in the chain", Le32s({4, -1, 16, -1, 28}),
       Le32(22) + A + FreeBlock(4, -1) + C + FreeBlock(4, 10) + E, Delete(0),
       Le32s({-1, -1, 16, -1, 28}),
       Le32(22) + Le16(10) + Le32(-1) + FreeBlock(4, -1) + C + FreeBlock(4, 4) + E},
      {"between two free blocks, only the preceding one (first in the chain) merges",
       Le32s({-1, 10, -1, 22, 28}), Le32(4) + FreeBlock(4, 16) + B + FreeBlock(4, -1) + D + E,
       Delete(1), Le32s({-1, -1, -1, 22, 28}),
       Le32(4) + Le16(10) + Le32(16) + B + FreeBlock(4, -1) + D + E},
      {"between two free blocks, only the following one (first in the chain) merges",
       Le32s({-1, 10, -1, 22, 28}), Le32(16) + FreeBlock(4, -1) + B + FreeBlock(4, 4) + D + E,
       Delete(1), Le32s({-1, -1, -1, 22, 28}),
       Le32(10) + FreeBlock(4, -1) + Le16(10) + Le32(4) + FreeBlock(4, 4) + D + E},
      {"without a free neighbour the block joins the end of the chain", Le32s({4, 10, 16, 22, -1}),
       Le32(28) + A + B + C + D + FreeBlock(4, -1), Delete(1), Le32s({4, -1, 16, 22, -1}),
       Le32(28) + A + FreeBlock(4, -1) + C + D + FreeBlock(4, 10)},
      {"a merge up to 65535 bytes is made", Le32s({-1, 65535}), Le32(4) + FreeBlock(65529, -1) + B,
       Delete(1), Le32s({-1, -1}), Le32(4) + Le16(65535) + Le32(-1) + std::string(65525, '\0') + B},
      {"a merge past 65535 bytes is not made", Le32s({-1, 65537}),
       Le32(4) + FreeBlock(65531, -1) + B, Delete(1), Le32s({-1, -1}),
       Le32(4) + FreeBlock(65531, 65537) + FreeBlock(4, -1)},
      {"a head past the end: message and an empty chain", Le32s({4, 10}), Le32(1000) + A + B,
       Delete(0), Le32s({-1, 10}), Le32(-1) + A + B, true},
      {"a last link too near the end: message and the block is the only free one", Le32s({4, 10}),
       Le32(16) + A + B + Le16(2) + std::string(2, '\0'), Delete(0), Le32s({-1, 10}),
       Le32(4) + FreeBlock(4, -1) + B + Le16(2) + std::string(2, '\0'), true},
      {"a looping chain: message and an empty chain", Le32s({4, 10}),
       Le32(16) + A + B + FreeBlock(4, 22) + FreeBlock(4, 16), Delete(0), Le32s({-1, 10}),
       Le32(-1) + A + B + FreeBlock(4, 22) + FreeBlock(4, 16), true},
      {"a record whose block is already free only loses its slot", Le32s({4, 10}),
       Le32(10) + A + FreeBlock(4, -1), Delete(1), Le32s({4, -1}), Le32(10) + A + FreeBlock(4, -1)},
      {"a slot past the end is cleared and nothing freed", Le32s({4, 5000}), Le32(-1) + A,
       Delete(1), Le32s({4, -1}), Le32(-1) + A},
      {"a slot holding -7 is cleared", Le32s({-7, 4}), Le32(-1) + A, Delete(0), Le32s({-1, 4}),
       Le32(-1) + A},
  });
}
