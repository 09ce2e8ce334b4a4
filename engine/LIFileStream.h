// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The slot stream: a file of signed 32-bit little-endian values whose positions and size count
// 4-byte slots. It is the pointer file of a record file pair and, on its own, every flat file of
// 32-bit values (concordance and cross-reference positions).

#include <cstdint>
#include <string>

#include "PosixFile.h"

class TLIFileStream {
 public:
  // Write and ReadWrite create a missing file empty first. Throws EFileOpenError on failure.
  TLIFileStream(const std::string& fileName, TOpenMode mode);
  ~TLIFileStream();
  TLIFileStream(const TLIFileStream&) = delete;
  TLIFileStream& operator=(const TLIFileStream&) = delete;

  // Seeks to byte 4 * slots from origin; returns the new byte position / 4 (toward zero). A seek
  // before the start of the file leaves the position where it was.
  int64_t Seek(int64_t slots, TSeekOrigin origin);
  int64_t Size() const;   // byte size / 4
  int64_t Count() const;  // the same: the slot count
  // -1 when fewer than 4 bytes can be read at slot i (past the end, a negative i, a file opened
  // write-only).
  int32_t ReadSlot(int64_t i);
  // Extends the file with -1 slots up to i when needed, then writes slot i. Throws
  // std::out_of_range for a negative i and EWriteError when the file cannot be written.
  void WriteSlot(int64_t i, int32_t value);

  const std::string& FileName() const { return file_.FileName(); }
  // The file itself, for the record pair, which holds its slot writes back until they commit.
  TPosixFile& File() { return file_; }

 private:
  TPosixFile file_;
  int64_t position_ = 0;  // in bytes
};
