// SPDX-License-Identifier: GPL-2.0-or-later
// A record write or deletion is all or nothing: when a file cannot be written at any point of it
// (a disk that fills), and when the program dies during it, every record is as before or as
// written.

#include "RecordJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "CapturePrompts.h"
#include "EngineErrors.h"
#include "FileSizeLimit.h"
#include "RFileStream.h"
#include "RecordFileCheck.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

using TRecords = std::map<int, std::string>;

// Opens a fresh stream and collects every record that reads back, keyed by its number. Absent
// records are left out, so the result compares directly with the expected maps.
TRecords ReadAll(const TPairFiles& files) {
  auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
  TRecords records;
  for (int i = 0; i < pair->RecordCount(); ++i)
    if (auto bytes = pair->ReadRecord(i)) records[i] = std::string(bytes->begin(), bytes->end());
  return records;
}

class RecordJournalTest : public ::testing::Test {
 protected:
  // After any operation the pair must pass the check, and no journal file may remain for its data
  // file.
  void ExpectSoundAndNoJournal() {
    for (const TRecordFinding& f : CheckRecordFiles(files.Pointers, files.Data))
      ADD_FAILURE() << f.Text;
    EXPECT_FALSE(FileExists(JournalFileName(files.Data)));
  }

  TTempDir dir;
  TPairFiles files{dir.File("notes")};
};

}  // namespace

TEST_F(RecordJournalTest, ARewriteThatWouldPassTheTwoGigabyteLimitKeepsTheOldRecord) {
  files.Write(Le32s({4}), Le32(-1) + UsedBlock("the old note"));
  // resize_file only sets the size, so the file is sparse. 0x7FFFFFF0 leaves just 15 bytes below
  // 0x7FFFFFFF.
  std::filesystem::resize_file(files.Data, 0x7FFFFFF0);  // sparse: costs no disk space
  const std::string pointers = files.PointerBytes();
  {
    auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
    // The 27-byte text does not fit the 12-byte block, and a block placed at the end would reach
    // 0x7FFFFFF0 + 2 + 27 = 0x8000000D. The write is therefore refused with EWriteError, and the
    // stream still reads the old text.
    EXPECT_THROW(pair->WriteRecord(0, "a note grown past the limit"), EWriteError);
    EXPECT_EQ(pair->ReadRecordText(0), "the old note");
  }
  // Neither file changed: not the pointer bytes, and not the data file's size.
  EXPECT_EQ(files.PointerBytes(), pointers);
  EXPECT_EQ(std::filesystem::file_size(files.Data), 0x7FFFFFF0u);
  // A separate read-only open confirms that the old text is what the files hold.
  EXPECT_EQ(TRFileStream::CreateFromBase(files.Base, TOpenMode::Read)->ReadRecordText(0),
            "the old note");
}

TEST_F(RecordJournalTest, AFileThatStopsGrowingAtAnyPointLeavesEveryRecordOldOrNew) {
  TCapturePrompts prompts;
  // Each operation comes with the full set of records expected once it completes.
  const struct {
    const char* Name;
    std::function<void(TRFileStream&)> Change;
    TRecords New;
  } operations[] = {
      {"grow a note",
       [](TRFileStream& p) { p.WriteRecord(1, std::string(300, 'g')); },
       {{0, "first note"}, {1, std::string(300, 'g')}, {2, "third"}, {5, "fifth"}}},
      {"shrink a note",
       [](TRFileStream& p) { p.WriteRecord(0, "1st"); },
       {{0, "1st"}, {1, "second note, longer"}, {2, "third"}, {5, "fifth"}}},
      {"delete a note",
       [](TRFileStream& p) { p.DeleteRecord(2); },
       {{0, "first note"}, {1, "second note, longer"}, {5, "fifth"}}},
      {"a new note past the end",
       [](TRFileStream& p) { p.WriteRecord(9, "ninth"); },
       {{0, "first note"}, {1, "second note, longer"}, {2, "third"}, {5, "fifth"}, {9, "ninth"}}},
      {"a new note into free space",
       [](TRFileStream& p) { p.WriteRecord(4, "four"); },
       {{0, "first note"}, {1, "second note, longer"}, {2, "third"}, {4, "four"}, {5, "fifth"}}},
  };
  // A pair with a free chain: records 3 and 6 were deleted.
  {
    // Slot 4 is left empty, and records 3 and 6 are deleted, so the operations meet a free chain
    // as well as the file end.
    auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
    const char* texts[] = {"first note", "second note, longer", "third", "gone", nullptr, "fifth",
                           "also gone"};
    for (int i = 0; i < 7; ++i)
      if (texts[i] != nullptr) pair->WriteRecord(i, texts[i]);
    pair->DeleteRecord(3);
    pair->DeleteRecord(6);
  }
  // Every attempt restarts from these bytes, and a refused attempt must read back as these
  // records.
  const std::string pointers = files.PointerBytes(), data = files.DataBytes();
  const TRecords old = ReadAll(files);
  for (const auto& op : operations) {
    bool succeeded = false;
    // The cap on file size rises from 0 one byte at a time, so the point at which a write is
    // refused moves through the operation. The loop stops at the first cap at which the operation
    // completes. Each attempt checks that the records are old or new, that the pair is sound, and
    // that no journal is left.
    for (rlim_t limit = 0; !succeeded; ++limit) {
      SCOPED_TRACE(std::string(op.Name) + ", files limited to " + std::to_string(limit) + " bytes");
      files.Write(pointers, data);
      {
        auto pair =
            TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite, TWriteSync::Unflushed);
        // Declared after the stream, the cap is lifted before the stream is destroyed, so whatever
        // the stream does while closing runs without it.
        TFileSizeLimit full(limit);
        // Only EWriteError counts as a refusal; any other exception escapes and fails the test.
        try {
          op.Change(*pair);
          succeeded = true;
        } catch (const EWriteError&) {
        }
      }
      EXPECT_EQ(ReadAll(files), succeeded ? op.New : old);
      ExpectSoundAndNoJournal();
      // Stops the loop if no cap below 1000 bytes lets the operation complete.
      ASSERT_LT(limit, 1000u) << "never succeeded";
    }
  }
  EXPECT_TRUE(prompts.Messages.empty());
}

TEST_F(RecordJournalTest, AChangeCutShortByACrashIsRolledBackWhenThePairIsNextOpened) {
  {
    auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
    pair->WriteRecord(0, "kept as it was");
    pair->WriteRecord(1, "to be rewritten");
    pair->WriteRecord(2, "to be deleted");
  }
  const std::string pointers = files.PointerBytes(), data = files.DataBytes();
  const TRecords old = ReadAll(files);
  // What a crash between the first and the last write of a change leaves: the journal of the
  // state before, and files holding some of the change.
  TJournal journal;
  // The sizes and whole earlier contents of both files are enough to restore each of them byte for
  // byte.
  journal.DataSize = static_cast<int64_t>(data.size());
  journal.PointerSize = static_cast<int64_t>(pointers.size());
  journal.Entries = {{0, 0, data}, {1, 0, pointers}};
  // Both a read-only and a read-write open must roll back. Each round first makes a real change
  // through a stream and then plants the journal, so there is something to undo.
  for (TOpenMode mode : {TOpenMode::Read, TOpenMode::ReadWrite}) {
    {
      auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
      pair->WriteRecord(1, std::string(100, 'r'));
      pair->DeleteRecord(2);
    }
    WriteFileBytes(JournalFileName(files.Data), EncodeJournal(journal));
    // Opening, even for reading only, puts back the journalled bytes and removes the journal.
    auto pair = TRFileStream::CreateFromBase(files.Base, mode);
    EXPECT_FALSE(pair->OpenFailed());
    EXPECT_EQ(pair->ReadRecordText(1), "to be rewritten");
    EXPECT_EQ(files.PointerBytes(), pointers);
    EXPECT_EQ(files.DataBytes(), data);
    ExpectSoundAndNoJournal();
  }
  // Two rounds of change and rollback leave the records as first written.
  EXPECT_EQ(ReadAll(files), old);
}

TEST_F(RecordJournalTest, AJournalCutShortWasNeverActedOnAndIsDiscarded) {
  auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
  pair->WriteRecord(0, "note");
  pair.reset();
  const std::string pointers = files.PointerBytes(), data = files.DataBytes();
  TJournal journal;
  // These sizes differ from the real files: a data size of 4 against a longer data file, and a
  // pointer size of 0. A cut copy acted on would therefore change the files, which the checks
  // below would catch.
  journal.DataSize = 4;
  journal.PointerSize = 0;
  journal.Entries = {{0, 0, data.substr(0, 4)}};
  const std::string whole = EncodeJournal(journal);
  // The whole encoding decodes back to an equal journal, so every failure below comes from the cut
  // alone.
  ASSERT_EQ(DecodeJournal(whole), journal);
  // Every proper prefix, the empty one included, must fail to decode. Written as the journal file,
  // it is dropped on open and leaves the data as it was.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE("journal cut to " + std::to_string(cut));
    EXPECT_FALSE(DecodeJournal(whole.substr(0, cut)));
    WriteFileBytes(JournalFileName(files.Data), whole.substr(0, cut));
    EXPECT_EQ(TRFileStream::CreateFromBase(files.Base, TOpenMode::Read)->ReadRecordText(0), "note");
    EXPECT_EQ(files.DataBytes(), data);
    ExpectSoundAndNoJournal();
  }
  std::string flipped = whole;
  // Changing one bit at byte 12 of a full-length journal must also fail to decode.
  flipped[12] ^= 1;
  EXPECT_FALSE(DecodeJournal(flipped));
}

TEST_F(RecordJournalTest, TheJournalOfAPairWhoseFilesAreGoneIsDiscarded) {
  // Its pair has no files on disk. The open must not fail on the journal, the journal must be
  // dropped, and a first write then works as on a new pair.
  TJournal journal;
  journal.DataSize = 4;
  WriteFileBytes(JournalFileName(files.Data), EncodeJournal(journal));
  auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
  EXPECT_FALSE(pair->OpenFailed());
  pair->WriteRecord(0, "fresh");
  EXPECT_EQ(pair->ReadRecordText(0), "fresh");
  ExpectSoundAndNoJournal();
}

// TPendingWrites holds writes in memory over an open file: writes that touch or overlap are
// merged, and reads see the file with the held bytes laid over it, while the file itself stays
// untouched.
TEST_F(RecordJournalTest, HeldWritesAreReadBackMergedAndLeaveTheFileAlone) {
  WriteFileBytes(files.Data, "0123456789");
  TPosixFile file;
  ASSERT_TRUE(file.Open(files.Data, TOpenMode::ReadWrite, false));
  TPendingWrites pending(file);
  pending.WriteAt(2, "ab", 2);
  pending.WriteAt(4, "cd", 2);    // touches the first: one write
  pending.WriteAt(3, "X", 1);     // inside it
  pending.WriteAt(12, "end", 3);  // past the end, after a gap
  EXPECT_FALSE(pending.WriteAt(-1, "x", 1));
  // Trace: "ab" at 2..4 and "cd" at 4..6 touch and join as "abcd" at 2..6. "X" at 3 lands inside,
  // giving "aXcd", and "end" at 12..15 stands apart. So two writes remain, and the size is the end
  // of the last one, 15.
  EXPECT_EQ(pending.Writes().size(), 2u);
  EXPECT_EQ(pending.Size(), 15);
  std::string seen(20, '?');
  // A 20-byte read returns only the 15 bytes up to that size, and the gap 10..12 between the
  // file's end and the last write reads as zeros.
  seen.resize(pending.ReadAt(0, seen.data(), seen.size()));
  EXPECT_EQ(seen, std::string("01aXcd6789\0\0end", 15));
  // The file still holds its original 10 bytes.
  EXPECT_EQ(ReadFileBytes(files.Data), "0123456789");
}
