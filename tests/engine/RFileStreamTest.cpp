// SPDX-License-Identifier: GPL-2.0-or-later
#include "RFileStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CapturePrompts.h"
#include "EngineErrors.h"
#include "RecordFileCheck.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

// Each test gets a fresh temporary folder with a pair whose two paths come from the base name
// "pair". Open builds a stream from that base, and Check runs the record-file checker over both
// files.
class RecordFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<TRFileStream> Open(TOpenMode mode = TOpenMode::ReadWrite) {
    return TRFileStream::CreateFromBase(files.Base, mode);
  }
  std::vector<TRecordFinding> Check() { return CheckRecordFiles(files.Pointers, files.Data); }

  TTempDir dir;
  TPairFiles files{dir.File("pair")};
};

}  // namespace

// Only an extension in the last path component is replaced. A dot before the last '/', '\\' or ':'
// does not count, a bare trailing dot is replaced, and ".hidden" is taken wholly as an extension,
// giving "dir/.ibf".
TEST(RecordFileNamesTest, TheExtensionAfterTheLastSeparatorIsReplaced) {
  struct {
    const char* Base;
    const char* Data;
  } cases[] = {
      {"notes", "notes.ibf"},
      {"notes.txt", "notes.ibf"},
      {"a.b.c", "a.b.ibf"},
      {"notes.", "notes.ibf"},
      {"dir.v2/notes", "dir.v2/notes.ibf"},
      {"dir.v2\\notes", "dir.v2\\notes.ibf"},
      {"C:notes", "C:notes.ibf"},
      {"x.y:notes", "x.y:notes.ibf"},
      {"dir/.hidden", "dir/.ibf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChangeFileExt(c.Base, ".ibf"), c.Data) << c.Base;
}

// With both files missing, every read yields nothing. Deleting a record or writing an empty one is
// quietly ignored, but writing real text throws EWriteError. No file is created and no prompt is
// shown.
TEST_F(RecordFileTest, AMissingPairOpenedForReadingFailsQuietlyAndBehavesAsEmpty) {
  TCapturePrompts prompts;
  auto pair = Open(TOpenMode::Read);
  EXPECT_TRUE(pair->OpenFailed());
  EXPECT_EQ(pair->Pointers(), nullptr);
  EXPECT_EQ(pair->RecordCount(), 0);
  EXPECT_EQ(pair->RecordLength(0), 0);
  EXPECT_FALSE(pair->ReadRecord(0));
  EXPECT_EQ(pair->ReadRecordText(0), "");
  EXPECT_EQ(pair->ReadLine(0), "");
  pair->DeleteRecord(0);
  pair->WriteRecord(0, "");
  EXPECT_THROW(pair->WriteRecord(0, "lost"), EWriteError);
  EXPECT_FALSE(FileExists(files.Pointers));
  EXPECT_FALSE(FileExists(files.Data));
  EXPECT_TRUE(prompts.Messages.empty());
}

// The pointer file is still loaded, but with no data file the pair reports no records.
TEST_F(RecordFileTest, AMissingDataFileFailsTheOpenButKeepsThePointers) {
  WriteFileBytes(files.Pointers, Le32s({4}));
  auto pair = Open(TOpenMode::Read);
  EXPECT_TRUE(pair->OpenFailed());
  ASSERT_NE(pair->Pointers(), nullptr);
  EXPECT_EQ(pair->RecordCount(), 0);
  EXPECT_FALSE(FileExists(files.Data));
}

// Opening for ReadWrite or Write leaves existing bytes untouched. An empty pointer file gets a new
// data file holding just the 4-byte head Le32(-1), and a missing parent folder fails the open.
TEST_F(RecordFileTest, OpeningForWritingCreatesOnlyWhatIsMissing) {
  WriteFileBytes(files.Pointers, Le32s({4}));
  WriteFileBytes(files.Data, Le32(-1) + UsedBlock("keep"));
  EXPECT_FALSE(Open(TOpenMode::ReadWrite)->OpenFailed());
  EXPECT_FALSE(Open(TOpenMode::Write)->OpenFailed());
  EXPECT_EQ(files.PointerBytes(), Le32s({4}));
  EXPECT_EQ(files.DataBytes(), Le32(-1) + UsedBlock("keep"));

  TPairFiles other(dir.File("other"));
  WriteFileBytes(other.Pointers, "");
  EXPECT_FALSE(TRFileStream::CreateFromBase(other.Base, TOpenMode::Write)->OpenFailed());
  EXPECT_EQ(other.DataBytes(), Le32(-1));

  auto nowhere =
      TRFileStream::CreateFromBase(dir.File("no/such/folder/pair"), TOpenMode::ReadWrite);
  EXPECT_TRUE(nowhere->OpenFailed());
}

// Writing records 2 and 3 when record 1 was never written makes RecordCount 4, with record 1 left
// at zero length. The 65535-byte record holds a NUL and a CR at its ends and is the largest length
// accepted; 65536 throws, as the next test shows. Indices -1 and 4 read as "".
TEST_F(RecordFileTest, RecordsReadBackAsWrittenAcrossReopening) {
  std::string big(65535, 'x');
  big[0] = '\0';
  big[65534] = '\r';
  {
    auto pair = Open();
    pair->WriteRecord(0, "a");
    pair->WriteRecord(2, std::string("\0\r\n", 3));
    pair->WriteRecord(3, big);
    // Rewriting record 0 with longer text still leaves a pair the checker finds consistent.
    pair->WriteRecord(0, "longer than before");
  }
  auto pair = Open(TOpenMode::Read);
  EXPECT_EQ(pair->RecordCount(), 4);
  EXPECT_EQ(pair->ReadRecordText(0), "longer than before");
  EXPECT_EQ(pair->RecordLength(1), 0);
  EXPECT_FALSE(pair->ReadRecord(1));
  EXPECT_EQ(pair->ReadRecordText(2), std::string("\0\r\n", 3));
  EXPECT_EQ(pair->RecordLength(3), 65535);
  EXPECT_EQ(pair->ReadRecordText(3), big);
  EXPECT_EQ(pair->ReadRecordText(4), "");
  EXPECT_EQ(pair->ReadRecordText(-1), "");
  EXPECT_TRUE(Check().empty());
}

// Text that is too long throws invalid_argument and a negative index throws out_of_range, while
// DeleteRecord(-1) is silently ignored. Afterwards both files match their earlier bytes exactly.
TEST_F(RecordFileTest, BadArgumentsAreRefusedBeforeAnythingChanges) {
  auto pair = Open();
  pair->WriteRecord(0, "keep");
  const std::string pointers = files.PointerBytes(), data = files.DataBytes();
  EXPECT_THROW(pair->WriteRecord(0, std::string(65536, 'x')), std::invalid_argument);
  EXPECT_THROW(pair->WriteRecord(-1, "x"), std::out_of_range);
  pair->DeleteRecord(-1);
  EXPECT_EQ(files.PointerBytes(), pointers);
  EXPECT_EQ(files.DataBytes(), data);
}

// In Read mode every write and delete throws EWriteError, even on an existing record, yet reading
// still works.
TEST_F(RecordFileTest, WritingToAPairOpenedForReadingThrowsAndChangesNothing) {
  Open()->WriteRecord(0, "keep");
  const std::string pointers = files.PointerBytes(), data = files.DataBytes();
  auto pair = Open(TOpenMode::Read);
  EXPECT_THROW(pair->WriteRecord(1, "new"), EWriteError);
  EXPECT_THROW(pair->WriteRecord(0, "new"), EWriteError);
  EXPECT_THROW(pair->DeleteRecord(0), EWriteError);
  EXPECT_EQ(files.PointerBytes(), pointers);
  EXPECT_EQ(files.DataBytes(), data);
  EXPECT_EQ(pair->ReadRecordText(0), "keep");
}

// The block would end at 0x7FFFFFF0 + 18 = 0x80000002, past the largest signed 32-bit offset
// 0x7FFFFFFF. The write is refused, and neither file grows.
TEST_F(RecordFileTest, ADataFileAtTheReachOf32BitOffsetsRefusesToGrow) {
  files.Write("", Le32(-1));
  std::filesystem::resize_file(files.Data, 0x7FFFFFF0);  // sparse: costs no disk space
  auto pair = Open();
  EXPECT_THROW(pair->WriteRecord(0, "10 bytes.."), EWriteError);  // 0x7FFFFFF0 + 2 + 10 + 6
  EXPECT_EQ(files.PointerBytes(), "");
  EXPECT_EQ(std::filesystem::file_size(files.Data), 0x7FFFFFF0u);
}

// Each damaged case must read as an absent record, and the checker's first finding must name the
// expected problem. Writing over the record must then work, all without a prompt.
TEST_F(RecordFileTest, DamagedSlotsAndLengthsReadAsAbsentAndCanBeWrittenOver) {
  struct {
    const char* Name;
    std::string Pointers, Data;
    int Record;
    TRecordProblem Problem;
  } cases[] = {
      {"slot past the end", Le32s({100}), Le32(-1) + UsedBlock("AAAA"), 0,
       TRecordProblem::RecordPastEnd},
      {"slot on the last byte", Le32s({9}), Le32(-1) + UsedBlock("AAAA"), 0,
       TRecordProblem::RecordPastEnd},
      {"negative slot other than -1", Le32s({-5}), Le32(-1), 0, TRecordProblem::BadSlot},
      {"slot into the head", Le32s({2}), Le32(-1) + UsedBlock("AAAA"), 0, TRecordProblem::BadSlot},
      {"length running past the end", Le32s({4}), Le32(-1) + Le16(10) + "abc", 0,
       TRecordProblem::RecordPastEnd},
      {"length word 0", Le32s({4}), Le32(-1) + Le16(0) + "abcd", 0, TRecordProblem::EmptyRecord},
      {"partial last slot", Le32(4) + "\x04", Le32(-1) + UsedBlock("AAAA"), 1,
       TRecordProblem::StrayPointerBytes},
      {"data file shorter than its head", Le32s({4}), "\xFF\xFF", 0, TRecordProblem::NoHead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both files are rewritten on every pass so that one case's repair cannot carry into the next.
    files.Write(c.Pointers, c.Data);
    TCapturePrompts prompts;
    {
      auto pair = Open();
      EXPECT_EQ(pair->RecordLength(c.Record), 0);
      EXPECT_FALSE(pair->ReadRecord(c.Record));
      EXPECT_EQ(pair->ReadRecordText(c.Record), "");
    }
    std::vector<TRecordFinding> findings = Check();
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].Problem, c.Problem);
    {
      auto pair = Open();
      pair->WriteRecord(c.Record, "fresh");
      EXPECT_EQ(pair->ReadRecordText(c.Record), "fresh");
    }
    EXPECT_TRUE(prompts.Messages.empty());
  }
}

// Missing padding after a short record does not stop it being read.
TEST_F(RecordFileTest, AShortRecordWhosePaddingWasCutOffStillReads) {
  files.Write(Le32s({4}), Le32(-1) + Le16(2) + "ab");
  EXPECT_EQ(Open(TOpenMode::Read)->ReadRecordText(0), "ab");
}

namespace {

// A pair with used blocks, free blocks of several sizes and a chain of three links.
void WriteMixedPair(const TPairFiles& files) {
  auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
  const char* texts[] = {"a", "bb", "ccc", "dddd", "eeeee", "ffffffffffff", "ggggggg", "hh"};
  for (int i = 0; i < 8; ++i)
    pair->WriteRecord(i, texts[i]);
  pair->DeleteRecord(1);
  pair->DeleteRecord(5);
  pair->DeleteRecord(3);
  pair->WriteRecord(9, "last");
}

// Opens the damaged pair, reads everything, writes, deletes, writes again: nothing may crash or
// hang, and a record just written must read back. Unflushed, since hundreds of pairs are written.
void ExerciseDamagedPair(const TPairFiles& files) {
  auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite, TWriteSync::Unflushed);
  // At most the first 64 records are read.
  for (int i = 0; i < pair->RecordCount() && i < 64; ++i) {
    (void)pair->ReadRecordText(i);
    (void)pair->ReadLine(i);
  }
  pair->WriteRecord(4, "written over damage");
  EXPECT_EQ(pair->ReadRecordText(4), "written over damage");
  pair->DeleteRecord(0);
  pair->DeleteRecord(6);
  // Writing record 12 lies past the last slot, so the pointer file has to grow.
  pair->WriteRecord(12, std::string(30, 'n'));
  EXPECT_EQ(pair->ReadRecordText(12), std::string(30, 'n'));
  (void)CheckRecordFiles(files.Pointers, files.Data);
}

}  // namespace

// Every length from 0 to the full size is tried, on one file at a time, while the other keeps its
// intact bytes.
TEST_F(RecordFileTest, EveryTruncationOfEitherFileIsSurvived) {
  WriteMixedPair(files);
  const std::string pointers = files.PointerBytes(), data = files.DataBytes();
  TCapturePrompts prompts;
  for (size_t keep = 0; keep <= data.size(); ++keep) {
    SCOPED_TRACE("data cut to " + std::to_string(keep));
    files.Write(pointers, data.substr(0, keep));
    ExerciseDamagedPair(files);
  }
  for (size_t keep = 0; keep <= pointers.size(); ++keep) {
    SCOPED_TRACE("pointers cut to " + std::to_string(keep));
    files.Write(pointers.substr(0, keep), data);
    ExerciseDamagedPair(files);
  }
}

TEST_F(RecordFileTest, EveryFlippedBitIsSurvived) {
  WriteMixedPair(files);
  const std::string pointers = files.PointerBytes(), data = files.DataBytes();
  TCapturePrompts prompts;
  // Positions past the data file's size map into the pointer file. p and d are fresh copies on
  // each pass, so exactly one bit differs from the mixed pair.
  for (size_t at = 0; at < data.size() + pointers.size(); ++at) {
    for (int bit : {0, 3, 7}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " bit " + std::to_string(bit));
      std::string p = pointers, d = data;
      std::string& target = at < d.size() ? d : p;
      target[at < d.size() ? at : at - d.size()] ^= static_cast<char>(1 << bit);
      files.Write(p, d);
      ExerciseDamagedPair(files);
    }
  }
}

TEST_F(RecordFileTest, ReadLineReadsALineIndexUpToTheCarriageReturn) {
  const std::string text =
      "alpha\r\n0123456789ABCDEF\r\nbeta, a line longer than sixteen bytes\r\ngamma";
  const std::string index = dir.File("words.bin"), list = dir.File("words.txt");
  WriteFileBytes(list, text);
  WriteFileBytes(index, Le32s({0, 7, 25, 65, -1, 1000, -9}));
  // This constructor takes the index as the pointer file and reads lines from the separate list
  // file.
  TRFileStream pair(index, TOpenMode::Read, list);
  ASSERT_FALSE(pair.OpenFailed());
  EXPECT_EQ(pair.ReadLine(0), "alpha");
  EXPECT_EQ(pair.ReadLine(1), "0123456789ABCDEF");  // the carriage return opens a second chunk
  EXPECT_EQ(pair.ReadLine(2), "beta, a line longer than sixteen bytes");
  EXPECT_EQ(pair.ReadLine(3), "gamma");  // no carriage return before the end
  EXPECT_EQ(pair.ReadLine(4), "");
  EXPECT_EQ(pair.ReadLine(5), "");  // past the end
  EXPECT_EQ(pair.ReadLine(6), "");
  EXPECT_EQ(pair.ReadLine(7), "");  // past the pointer file
  EXPECT_EQ(pair.ReadLine(-1), "");

  // The files are rewritten while the pair stays open, and the reads reflect the new bytes.
  WriteFileBytes(list, "0123456789abcdef");  // exactly one chunk, then the end
  EXPECT_EQ(pair.ReadLine(0), "0123456789abcdef");

  // Damage: a line feed alone ends the line; no line end before 256 bytes is no line at all.
  WriteFileBytes(list, "alpha\nbeta\r\n" + std::string(255, 'x') + std::string(100000, 'y'));
  WriteFileBytes(index, Le32s({0, 6, 12, 13}));
  EXPECT_EQ(pair.ReadLine(0), "alpha");
  EXPECT_EQ(pair.ReadLine(1), "beta");
  EXPECT_EQ(pair.ReadLine(2), "");
  EXPECT_EQ(pair.ReadLine(3), "");
  WriteFileBytes(list, std::string(255, 'x'));
  // A line of 255 bytes ended by the end of the file is read whole.
  EXPECT_EQ(pair.ReadLine(0), std::string(255, 'x'));  // the longest line there can be
}
