// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// All-or-nothing changes of a record file pair. Writing or deleting a record touches several
// places of both files: the record's block, length words and links of the free chain, a slot.
// Those writes are first held in memory (TPendingWrites), where the operation's own reads see
// them; then they are committed together. The bytes they overwrite are saved in a rollback
// journal beside the data file, the writes are made, and the journal is removed: its removal is
// the moment the change counts. A pair opened while its journal is still there (the program was
// killed or the machine lost power during a change) is rolled back first, so every record is
// as it was before the interrupted change or as it was written, never in between. A change that
// only appends to both files and sets one slot needs no journal: the slot is written last, in one
// piece. The journal's layout: docs/formats/record-file-pair.md.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PosixFile.h"

// How a committed change reaches the disk.
enum class TWriteSync {
  // Flushed at every step (journal, files, folder): the pair survives a power loss as well as the
  // program being killed. For the files the user writes (notes, audio marks).
  Durable,
  // The same order of writes without flushing: the pair survives the program being killed, not a
  // power loss. For pairs built from nothing that are built again after a failure (imports), and
  // for tests that write thousands of records.
  Unflushed,
};

// Writes to one file held back in memory. Reads through it see the file with the held writes
// applied; the file itself is not touched until they are committed.
class TPendingWrites {
 public:
  explicit TPendingWrites(TPosixFile& file) : file_(file) {}

  // As TPosixFile::ReadAt. Bytes between the file's end and a held write past it read as zero,
  // as the file will hold them.
  size_t ReadAt(int64_t offset, void* buffer, size_t size) const;
  // False (and nothing held) for a negative offset.
  bool WriteAt(int64_t offset, const void* buffer, size_t size);
  // The size with the held writes applied.
  int64_t Size() const;
  bool Empty() const { return writes_.empty(); }
  void Clear() { writes_.clear(); }

  TPosixFile& File() const { return file_; }
  // Held writes by offset: they neither overlap nor touch one another.
  const std::map<int64_t, std::string>& Writes() const { return writes_; }

 private:
  TPosixFile& file_;
  std::map<int64_t, std::string> writes_;
};

// The journal of the pair whose data file is `dataFileName`: that name + "-journal".
std::string JournalFileName(const std::string& dataFileName);

// What a journal holds: the sizes of both files before the change and the bytes the change
// overwrote. File 0 is the data file, file 1 the pointer file.
struct TJournal {
  struct TEntry {
    uint8_t File = 0;
    int64_t Offset = 0;
    std::string Bytes;
    bool operator==(const TEntry&) const = default;
  };
  int64_t DataSize = 0;
  int64_t PointerSize = 0;
  std::vector<TEntry> Entries;
  bool operator==(const TJournal&) const = default;
};

// A journal is never larger than this: one block and a few links are all a change overwrites.
inline constexpr size_t MaxJournalSize = 1 << 20;

std::string EncodeJournal(const TJournal& journal);
// Nothing when the bytes are not a whole journal (cut short, checksum wrong, an entry outside the
// file sizes it names): such a journal was being written when the program stopped, before any
// change was made.
std::optional<TJournal> DecodeJournal(std::string_view bytes);

enum class TCommitResult {
  Committed,    // the change is on disk; the writes are no longer held
  RolledBack,   // a write failed; both files are as they were before the change
  JournalLeft,  // a write failed and so did the rollback: the journal stays for the next open
};
// Commits the writes held for the data file and the pointer file of one pair as one change.
TCommitResult CommitPendingWrites(TPendingWrites& data, TPendingWrites& pointers,
                                  const std::string& journalName, TWriteSync sync);

enum class TRecovery {
  Clean,       // no journal
  RolledBack,  // an interrupted change was undone
  Discarded,   // the journal was incomplete (no change had begun) or its files are gone
  Failed,      // the journal is whole but the files cannot be restored (read-only, unreadable)
};
// Rolls back the change that the pair's journal records, if there is a journal.
TRecovery RecoverJournal(const std::string& dataFileName, const std::string& pointerFileName,
                         TWriteSync sync);
