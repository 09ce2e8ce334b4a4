// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The record file pair: numbered variable-length records in a data file (length-prefixed blocks
// with a chain of free blocks) addressed through a pointer file of 32-bit slots. The format is
// described in docs/formats/record-file-pair.md.
//
// Numbers read from either file are never trusted: a slot or a link that points outside the data
// file, a length that runs past its end or a free chain that loops makes a record read as absent
// or the free chain be repaired, never a crash or a hang. Only the main thread uses a pair.
//
// Each write or deletion is one all-or-nothing change (RecordJournal.h): when it fails, or the
// program dies during it, every record is as before or as written, and the old record of a failed
// rewrite still reads.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LIFileStream.h"
#include "PosixFile.h"
#include "RecordJournal.h"

// `name` with its extension (the text from the last '.' after the last '/', '\' or ':') replaced
// by `ext`; a name without an extension gets `ext` appended.
std::string ChangeFileExt(const std::string& name, std::string_view ext);

class TRFileStream {
 public:
  // Never throws: a pair that cannot be opened has OpenFailed() and behaves as empty. Write and
  // ReadWrite create a missing pointer file empty and a missing data file holding the head -1,
  // and open both files for reading as well (a change saves the bytes it overwrites). A journal
  // left by an interrupted change is rolled back first, whatever the mode; a pair whose journal
  // cannot be rolled back (files not writable) opens as failed, so that no half-made change is
  // ever read. `sync` says how each change reaches the disk.
  TRFileStream(const std::string& pointerFileName, TOpenMode mode, const std::string& dataFileName,
               TWriteSync sync = TWriteSync::Durable);
  // BASE.ibf / BASE.ibp (the extension after the last '.' past the last '/', '\' or ':' is
  // replaced; a name without one gets it appended).
  static std::unique_ptr<TRFileStream> CreateFromBase(const std::string& baseName, TOpenMode mode,
                                                      TWriteSync sync = TWriteSync::Durable);
  ~TRFileStream();
  TRFileStream(const TRFileStream&) = delete;
  TRFileStream& operator=(const TRFileStream&) = delete;

  bool OpenFailed() const;
  TLIFileStream* Pointers();  // nullptr when the pointer file could not be opened
  const std::string& DataFileName() const { return dataFileName_; }

  int RecordCount();
  // The data file's size in bytes; 0 for a pair that failed to open.
  int64_t DataSize() const;
  // 0 for an absent record.
  uint16_t RecordLength(int i);
  // Nothing when the pair failed to open or the record is absent.
  std::optional<std::vector<uint8_t>> ReadRecord(int i);
  std::string ReadRecordText(int i);
  // Line-index pairs: the text from slot i's offset up to the first carriage return (or the end
  // of the file). A line feed also ends the line, and a line longer than MaxLineLength reads as
  // empty: both are damage, reported, and no more than that length is ever read.
  std::string ReadLine(int i);
  // n = 0 deletes. n must be at most 65535 (std::invalid_argument otherwise) and i from 0 to
  // MaxRecordNumber (std::out_of_range). Throws EWriteError when a file cannot be written, when
  // the data file would grow past what 32-bit offsets reach, and when a record is written to a
  // pair that failed to open or was opened for reading; both files are then as they were.
  void WriteRecord(int i, const void* data, size_t n);
  void WriteRecord(int i, std::string_view data) { WriteRecord(i, data.data(), data.size()); }
  // Nothing happens for an absent record or a pair that failed to open. A slot that names no
  // readable block is set to -1 without touching the free chain. Throws EWriteError when a file
  // cannot be written; both files are then as they were.
  void DeleteRecord(int i);

 protected:
  // Up to `size` bytes of the data file at `offset`; how many were read (0 for a negative offset
  // or a pair that failed to open). Reads are positioned, so no other read is disturbed.
  size_t ReadDataAt(int64_t offset, void* buffer, size_t size) const;

 private:
  struct TBlock {
    int64_t Offset;
    uint16_t Length;
  };
  // A block's length word and the link after it, each present when it could be read whole.
  struct THeader {
    std::optional<uint16_t> Length;
    std::optional<int32_t> Link;
  };

  // The pieces of an operation: reads see the writes held so far, and Change runs the operation
  // and commits its writes as one change on disk (or drops them when it throws).
  int32_t Slot(int64_t i) const;
  void SetSlot(int64_t i, int32_t value);
  void Change(const std::function<void()>& operation);
  void Commit();
  void Delete(int i);
  std::optional<TBlock> RecordBlock(int i);
  std::optional<int32_t> ReadLink(int64_t at) const;
  std::optional<uint16_t> ReadLength(int64_t at) const;
  THeader ReadHeader(int64_t at) const;
  void WriteLink(int64_t at, int32_t value);
  void WriteLength(int64_t at, uint16_t value);
  int64_t AllocateBlock(size_t n);
  void FreeBlock(int64_t b, uint16_t length);
  void FreeListError(const std::string& what);

  std::unique_ptr<TLIFileStream> pointers_;
  TPosixFile data_;
  // Every read and write of an operation goes through these; null when the open failed.
  std::unique_ptr<TPendingWrites> dataView_, pointerView_;
  std::string dataFileName_;
  bool readOnly_ = false;
  TWriteSync sync_;
  bool openFailed_ = false;
};
