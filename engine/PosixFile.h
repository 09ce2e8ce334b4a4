// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A thin layer over a POSIX file descriptor: positioned reads and writes and the size, nothing
// buffered, so two objects over one file (a pair and its checker) always see each other's writes.

#include <cstddef>
#include <cstdint>
#include <string>

enum class TOpenMode { Read, Write, ReadWrite };
enum class TSeekOrigin { Begin, Current, End };

class TPosixFile {
 public:
  TPosixFile() = default;
  ~TPosixFile();
  TPosixFile(TPosixFile&& other) noexcept;
  TPosixFile& operator=(TPosixFile&& other) noexcept;
  TPosixFile(const TPosixFile&) = delete;
  TPosixFile& operator=(const TPosixFile&) = delete;

  // Opens a regular file. With `createMissing`, Write and ReadWrite create a missing file empty
  // first. False (and closed) when the file cannot be opened or is not a regular file.
  bool Open(const std::string& fileName, TOpenMode mode, bool createMissing);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& FileName() const { return fileName_; }

  // Reads up to `size` bytes at `offset` and returns how many were read: fewer at the end of the
  // file, 0 for a negative offset, a file not open for reading or an error.
  size_t ReadAt(int64_t offset, void* buffer, size_t size) const;
  // Writes all `size` bytes at `offset`, extending the file as needed. False on any failure
  // (file not open for writing, disk full, negative offset).
  bool WriteAt(int64_t offset, const void* buffer, size_t size);
  // The size in bytes; 0 when the file is not open.
  int64_t Size() const;
  // Cuts the file to `size` bytes (or extends it with zero bytes). False on any failure.
  bool Truncate(int64_t size);
  // Flushes the file's bytes and size to the disk (fdatasync). False on any failure.
  bool Sync();

 private:
  int fd_ = -1;
  std::string fileName_;
};

// Creates `fileName` holding `size` bytes when no file of that name exists. True when this call
// created it with all its bytes; false when it existed already or could not be created or filled.
bool CreateFileIfMissing(const std::string& fileName, const void* bytes, size_t size);

// Flushes the folder that holds `fileName`, so that a file created, renamed or removed there is
// on the disk. False when the folder cannot be opened or flushed.
bool SyncFolderOf(const std::string& fileName);
