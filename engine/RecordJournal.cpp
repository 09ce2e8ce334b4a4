// SPDX-License-Identifier: GPL-2.0-or-later
#include "RecordJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "EngineErrors.h"
#include "FileRoutines.h"
#include "RecordFormat.h"

namespace {

// The first eight bytes of every journal; DecodeJournal refuses any file that does not begin with
// them.
constexpr std::string_view Magic = "OrvJrnl1";
// The header fields follow from these sizes: data size at 8, pointer size at 16, entry count at
// 24, so the first entry starts at 28.
constexpr size_t HeaderSize = 8 + 8 + 8 + 4;   // magic, two sizes, entry count
// Within an entry the file byte is at +0, the offset at +1 and the length at +9, and the saved
// bytes start at +13.
constexpr size_t EntryHeaderSize = 1 + 8 + 4;  // file, offset, length
// The checksum trails the file and covers every byte before it, the header included.
constexpr size_t ChecksumSize = 8;
// File numbers index the two-element file arrays in RollBack and CommitPendingWrites, data first;
// DecodeJournal refuses any other value.
constexpr uint8_t DataFile = 0;
constexpr uint8_t PointerFile = 1;

// FNV-1a, 64 bits: enough to tell a whole journal from one cut short or overwritten.
uint64_t Checksum(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  // Each byte is folded in by xor and then multiply, wrapping modulo 2^64.
  for (char c : bytes) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

void AppendLe64(std::string& bytes, uint64_t v) {
  for (int shift = 0; shift < 64; shift += 8)
    bytes += static_cast<char>((v >> shift) & 0xFF);
}

// Builds the value from the highest byte down, so the byte at `at` ends lowest; the caller must
// have checked that eight bytes exist there.
uint64_t GetLe64(std::string_view bytes, size_t at) {
  uint64_t v = 0;
  for (int k = 7; k >= 0; --k)
    v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(k)]);
  return v;
}

// Unsigned, so a count or length with its top bit set stays a large number and fails the size
// checks instead of turning negative.
uint32_t GetLe32u(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(
      RecordFormat::GetLe32(reinterpret_cast<const uint8_t*>(bytes.data()) + at));
}

// Writes from offset 0, retrying on EINTR and continuing after short writes; a zero-byte or failed
// write returns false. The file was just truncated, so it ends up holding exactly `bytes`.
bool WriteWholeFileAt(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteJournal(const std::string& journalName, const std::string& bytes, TWriteSync sync) {
  int fd;
  do {
    fd = ::open(journalName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  bool ok = WriteWholeFileAt(fd, bytes);
  // Flushed before close in Durable mode, so a journal whose name reaches the disk has its bytes
  // there too; a flush or close failure fails the whole write.
  if (ok && sync == TWriteSync::Durable) ok = ::fdatasync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  // The journal's name must be on the disk before the change it guards begins.
  if (ok && sync == TWriteSync::Durable) ok = SyncFolderOf(journalName);
  return ok;
}

// Removing the journal is the moment the change counts. When the name cannot be removed, a journal
// emptied in place counts as none.
bool RemoveJournal(const std::string& journalName, TWriteSync sync) {
  // A journal that is already gone counts as removed.
  bool removed = ::unlink(journalName.c_str()) == 0 || errno == ENOENT;
  if (!removed) {
    // Emptied to zero length it is shorter than header plus checksum, so DecodeJournal refuses it
    // and recovery discards it instead of rolling back.
    const int fd = ::open(journalName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd >= 0) {
      removed = sync != TWriteSync::Durable || ::fdatasync(fd) == 0;
      removed = ::close(fd) == 0 && removed;
    }
  }
  if (removed && sync == TWriteSync::Durable) SyncFolderOf(journalName);
  return removed;
}

// Puts back the bytes the journal saved and the sizes the files had.
bool RollBack(TPosixFile& data, TPosixFile& pointers, const TJournal& journal, TWriteSync sync) {
  TPosixFile* files[2] = {&data, &pointers};
  bool ok = true;
  // Every step runs even after one fails, because the call comes before `&& ok`; any failure is
  // kept in ok.
  for (const TJournal::TEntry& entry : journal.Entries)
    ok = files[entry.File]->WriteAt(entry.Offset, entry.Bytes.data(), entry.Bytes.size()) && ok;
  // Truncating after restoring cuts away what the change appended; the saved entries lie within
  // the old sizes, so none of them is cut.
  ok = data.Truncate(journal.DataSize) && ok;
  ok = pointers.Truncate(journal.PointerSize) && ok;
  if (sync == TWriteSync::Durable) {
    ok = data.Sync() && ok;
    ok = pointers.Sync() && ok;
  }
  return ok;
}

// Stops at the first failed write, which leaves the file partly written for the caller to roll
// back.
bool Apply(const TPendingWrites& pending) {
  for (const auto& [offset, bytes] : pending.Writes())
    if (!pending.File().WriteAt(offset, bytes.data(), bytes.size())) return false;
  return true;
}

}  // namespace

// With held writes, the read is clamped to Size(), the file's bytes are read, the part past the
// file's end is zeroed and overlapping held writes are copied over. Example: a 10-byte file, 4
// bytes held at 12, ReadAt(8, buf, 10): n = 8, the file gives 2 bytes, bytes 10-11 are zero, and
// 12-15 come from the held write.
size_t TPendingWrites::ReadAt(int64_t offset, void* buffer, size_t size) const {
  if (writes_.empty()) return file_.ReadAt(offset, buffer, size);
  const int64_t total = Size();
  if (offset < 0 || offset >= total) return 0;
  const size_t n =
      static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(size), total - offset));
  char* out = static_cast<char*>(buffer);
  const size_t got = file_.ReadAt(offset, out, n);
  std::fill(out + got, out + n, '\0');
  const int64_t end = offset + static_cast<int64_t>(n);
  // Stepping back one picks up a held write that starts before offset but may reach into the
  // range; since held writes never overlap, no earlier one can.
  auto it = writes_.upper_bound(offset);
  if (it != writes_.begin()) --it;
  for (; it != writes_.end() && it->first < end; ++it) {
    const int64_t from = std::max(offset, it->first);
    const int64_t to = std::min(end, it->first + static_cast<int64_t>(it->second.size()));
    if (from < to)
      std::memcpy(out + (from - offset), it->second.data() + (from - it->first),
                  static_cast<size_t>(to - from));
  }
  return n;
}

bool TPendingWrites::WriteAt(int64_t offset, const void* buffer, size_t size) {
  // A negative offset is refused before anything is held; an empty write changes nothing.
  if (offset < 0) return false;
  if (size == 0) return true;
  int64_t start = offset;
  int64_t end = offset + static_cast<int64_t>(size);
  // Every held write that overlaps or touches the new one merges with it.
  auto first = writes_.upper_bound(offset);
  if (first != writes_.begin()) {
    auto before = std::prev(first);
    // `>=` merges a write ending exactly at offset, which keeps held writes from touching.
    if (before->first + static_cast<int64_t>(before->second.size()) >= offset) first = before;
  }
  auto last = first;
  // `<= end` likewise takes in a write that starts where the new one ends. Example: writes held at
  // [0,4) and [6,10), 2 new bytes at 4: both are taken, start 0, end 10, and one 10-byte write
  // replaces all three.
  for (; last != writes_.end() && last->first <= end; ++last) {
    start = std::min(start, last->first);
    end = std::max(end, last->first + static_cast<int64_t>(last->second.size()));
  }
  std::string merged(static_cast<size_t>(end - start), '\0');
  for (auto it = first; it != last; ++it)
    merged.replace(static_cast<size_t>(it->first - start), it->second.size(), it->second);
  // The new bytes are copied last, so where they overlap an old write they win.
  merged.replace(static_cast<size_t>(offset - start), size, static_cast<const char*>(buffer), size);
  writes_.erase(first, last);
  writes_.emplace(start, std::move(merged));
  return true;
}

int64_t TPendingWrites::Size() const {
  int64_t size = file_.Size();
  if (!writes_.empty()) {
    // The last held write has the highest offset and, with no overlaps, the highest end, so only
    // it can lift the size above the file's.
    const auto& [offset, bytes] = *writes_.rbegin();
    size = std::max(size, offset + static_cast<int64_t>(bytes.size()));
  }
  return size;
}

std::string JournalFileName(const std::string& dataFileName) {
  return dataFileName + "-journal";
}

std::string EncodeJournal(const TJournal& journal) {
  std::string bytes(Magic);
  AppendLe64(bytes, static_cast<uint64_t>(journal.DataSize));
  AppendLe64(bytes, static_cast<uint64_t>(journal.PointerSize));
  RecordFormat::AppendLe32(bytes, static_cast<uint32_t>(journal.Entries.size()));
  for (const TJournal::TEntry& entry : journal.Entries) {
    bytes += static_cast<char>(entry.File);
    AppendLe64(bytes, static_cast<uint64_t>(entry.Offset));
    RecordFormat::AppendLe32(bytes, static_cast<uint32_t>(entry.Bytes.size()));
    bytes += entry.Bytes;
  }
  AppendLe64(bytes, Checksum(bytes));
  return bytes;
}

std::optional<TJournal> DecodeJournal(std::string_view bytes) {
  if (bytes.size() < HeaderSize + ChecksumSize || bytes.size() > MaxJournalSize ||
      bytes.substr(0, Magic.size()) != Magic)
    return std::nullopt;
  const size_t bodyEnd = bytes.size() - ChecksumSize;
  // Checked before any field is used, so the loop below sees only bytes exactly as they were
  // encoded.
  if (GetLe64(bytes, bodyEnd) != Checksum(bytes.substr(0, bodyEnd))) return std::nullopt;
  TJournal journal;
  journal.DataSize = static_cast<int64_t>(GetLe64(bytes, 8));
  journal.PointerSize = static_cast<int64_t>(GetLe64(bytes, 16));
  const uint32_t count = GetLe32u(bytes, 24);
  if (journal.DataSize < 0 || journal.PointerSize < 0) return std::nullopt;
  size_t at = HeaderSize;
  for (uint32_t k = 0; k < count; ++k) {
    // at never passes bodyEnd (the size check guarantees HeaderSize <= bodyEnd, and each advance
    // is checked first), so these unsigned subtractions cannot wrap.
    if (bodyEnd - at < EntryHeaderSize) return std::nullopt;
    TJournal::TEntry entry;
    entry.File = static_cast<uint8_t>(bytes[at]);
    entry.Offset = static_cast<int64_t>(GetLe64(bytes, at + 1));
    const uint32_t length = GetLe32u(bytes, at + 9);
    at += EntryHeaderSize;
    if (entry.File > PointerFile || bodyEnd - at < length) return std::nullopt;
    // Saved bytes lie inside the file as it was: the rollback only restores and cuts.
    const int64_t fileSize = entry.File == DataFile ? journal.DataSize : journal.PointerSize;
    // Written as a difference so a huge offset or length cannot overflow a sum. Example: data size
    // 100, offset 96, length 8 is refused.
    if (entry.Offset < 0 || entry.Offset > fileSize || fileSize - entry.Offset < length)
      return std::nullopt;
    entry.Bytes.assign(bytes.substr(at, length));
    at += length;
    journal.Entries.push_back(std::move(entry));
  }
  // Bytes left over after the counted entries also refuse the journal.
  if (at != bodyEnd) return std::nullopt;
  return journal;
}

TCommitResult CommitPendingWrites(TPendingWrites& data, TPendingWrites& pointers,
                                  const std::string& journalName, TWriteSync sync) {
  TPendingWrites* files[2] = {&data, &pointers};
  TJournal journal;
  // The sizes before the change come from the real files, not from the held writes.
  journal.DataSize = data.File().Size();
  journal.PointerSize = pointers.File().Size();
  bool grows = false;
  for (uint8_t k : {DataFile, PointerFile}) {
    const int64_t fileSize = k == DataFile ? journal.DataSize : journal.PointerSize;
    for (const auto& [offset, bytes] : files[k]->Writes()) {
      const int64_t end = offset + static_cast<int64_t>(bytes.size());
      grows = grows || end > fileSize;
      if (offset >= fileSize) continue;
      // Only the part inside the old file is saved. Example: old size 100, 10 bytes held at 95:
      // bytes 95-99 are saved and grows is set.
      std::string old(static_cast<size_t>(std::min(end, fileSize) - offset), '\0');
      if (files[k]->File().ReadAt(offset, old.data(), old.size()) != old.size()) {
        // What would be overwritten cannot be saved: nothing is changed.
        data.Clear();
        pointers.Clear();
        return TCommitResult::RolledBack;
      }
      // Old bytes equal to the new ones are not saved: rewriting them loses nothing, and fewer
      // entries let more changes take the journal-free path.
      if (old != std::string_view(bytes).substr(0, old.size()))
        journal.Entries.push_back({k, offset, std::move(old)});
    }
  }
  const auto done = [&](TCommitResult result) {
    data.Clear();
    pointers.Clear();
    return result;
  };
  // No byte would change and neither file grows, so nothing reaches the disk.
  if (journal.Entries.empty() && !grows) return done(TCommitResult::Committed);

  // Appends and at most one slot set in place: the slot, written last in one piece, makes the
  // appended block a record; until then the pair reads as before.
  const bool oneSlot =
      journal.Entries.empty() ||
      (journal.Entries.size() == 1 && journal.Entries[0].File == PointerFile &&
       journal.Entries[0].Offset % RecordFormat::SlotSize == 0 &&
       journal.Entries[0].Bytes.size() <= static_cast<size_t>(RecordFormat::SlotSize));
  if (oneSlot) {
    // Data is applied (and flushed when Durable) before the pointers, so the slot names a block
    // that is already written.
    bool ok = Apply(data) && (sync != TWriteSync::Durable || data.File().Sync());
    ok = ok && Apply(pointers) && (sync != TWriteSync::Durable || pointers.File().Sync());
    if (ok) return done(TCommitResult::Committed);
    // The journal built in memory still serves here: it puts back the one slot and cuts both files
    // to their old sizes, with no journal file involved.
    const bool restored = RollBack(data.File(), pointers.File(), journal, sync);
    return done(restored ? TCommitResult::RolledBack : TCommitResult::JournalLeft);
  }

  // The journal is whole before either file is touched; when writing it fails, no file has
  // changed, so what was written of it is removed and the change is dropped.
  if (!WriteJournal(journalName, EncodeJournal(journal), sync)) {
    ::unlink(journalName.c_str());
    return done(TCommitResult::RolledBack);
  }
  // Unflushed mode skips the file syncs but keeps the order: journal, writes, removal.
  bool ok = Apply(data) && Apply(pointers);
  if (ok && sync == TWriteSync::Durable) ok = data.File().Sync() && pointers.File().Sync();
  if (ok && RemoveJournal(journalName, sync)) return done(TCommitResult::Committed);
  // A failed write, sync or removal falls back on the in-memory journal; the result is RolledBack
  // only if both the restore and the removal succeed.
  if (RollBack(data.File(), pointers.File(), journal, sync) && RemoveJournal(journalName, sync))
    return done(TCommitResult::RolledBack);
  return done(TCommitResult::JournalLeft);
}

TRecovery RecoverJournal(const std::string& dataFileName, const std::string& pointerFileName,
                         TWriteSync sync) {
  const std::string journalName = JournalFileName(dataFileName);
  struct stat st {};
  // Any lstat failure, not only a missing file, is taken as no journal.
  if (::lstat(journalName.c_str(), &st) != 0) return TRecovery::Clean;
  if (!S_ISREG(st.st_mode)) return TRecovery::Failed;  // nothing of ours: leave it alone

  std::optional<TJournal> journal;
  // A file larger than MaxJournalSize is not read at all, so it is handled as an incomplete
  // journal below.
  if (st.st_size <= static_cast<off_t>(MaxJournalSize)) {
    TPosixFile file;
    if (!file.Open(journalName, TOpenMode::Read, false)) return TRecovery::Failed;
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    // A short read shrinks the buffer, and the checksum then refuses it.
    bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
    journal = DecodeJournal(bytes);
  }
  if (!journal) {
    ReportDamage(journalName, "incomplete journal discarded");
    return RemoveJournal(journalName, sync) ? TRecovery::Discarded : TRecovery::Failed;
  }
  TPosixFile data, pointers;
  const bool dataOpen = data.Open(dataFileName, TOpenMode::ReadWrite, false);
  const bool pointersOpen = pointers.Open(pointerFileName, TOpenMode::ReadWrite, false);
  if (!dataOpen || !pointersOpen) {
    // A pair whose files are gone has nothing to restore; one that cannot be written keeps its
    // journal until it can.
    if (RegularFileExists(dataFileName) && RegularFileExists(pointerFileName))
      return TRecovery::Failed;
    ReportDamage(journalName, "journal of a missing pair discarded");
    return RemoveJournal(journalName, sync) ? TRecovery::Discarded : TRecovery::Failed;
  }
  // Rolling back only rewrites saved bytes and cuts to saved sizes, so when the removal fails the
  // next open can safely repeat it.
  if (!RollBack(data, pointers, *journal, sync) || !RemoveJournal(journalName, sync))
    return TRecovery::Failed;
  ReportDamage(dataFileName, "an interrupted change was rolled back");
  return TRecovery::RolledBack;
}
