// SPDX-License-Identifier: GPL-2.0-or-later
#include "PosixFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

// A value outside the three enumerators falls through to read-only.
int OpenFlags(TOpenMode mode) {
  switch (mode) {
    case TOpenMode::Read:
      return O_RDONLY;
    case TOpenMode::Write:
      return O_WRONLY;
    case TOpenMode::ReadWrite:
      return O_RDWR;
  }
  return O_RDONLY;
}

// pwrite may write fewer bytes than asked, so the loop goes on from where it stopped: 10 bytes
// with 4 written continue with 6 at offset+4. pwrite leaves the descriptor's position alone, and a
// return of 0 ends the loop as a failure so it cannot spin forever.
bool WriteAll(int fd, int64_t offset, const void* buffer, size_t size) {
  const char* p = static_cast<const char*>(buffer);
  while (size > 0) {
    ssize_t done = pwrite(fd, p, size, static_cast<off_t>(offset));
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (done == 0) return false;
    p += done;
    offset += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

}  // namespace

TPosixFile::~TPosixFile() {
  Close();
}

// The moved-from object gets -1, so its destructor closes nothing.
TPosixFile::TPosixFile(TPosixFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), fileName_(std::move(other.fileName_)) {}

TPosixFile& TPosixFile::operator=(TPosixFile&& other) noexcept {
  // Without this check a self-move would close the descriptor it then keeps.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    fileName_ = std::move(other.fileName_);
  }
  return *this;
}

bool TPosixFile::Open(const std::string& fileName, TOpenMode mode, bool createMissing) {
  // Closing first means a failed Open leaves the object closed.
  Close();
  int flags = OpenFlags(mode) | O_CLOEXEC;
  // O_CREAT is added only for modes that can write, so a Read never creates a file; mode 0666 is
  // reduced by the process umask.
  if (createMissing && mode != TOpenMode::Read) flags |= O_CREAT;
  int fd;
  do {
    fd = open(fileName.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st;
  // Directories, devices and pipes open successfully but are refused here.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  fd_ = fd;
  fileName_ = fileName;
  return true;
}

void TPosixFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

size_t TPosixFile::ReadAt(int64_t offset, void* buffer, size_t size) const {
  if (fd_ < 0 || offset < 0) return 0;
  char* p = static_cast<char*>(buffer);
  size_t total = 0;
  // The loop stops early at end of file or on an error other than EINTR, returning the bytes read
  // so far.
  while (total < size) {
    ssize_t got = pread(fd_, p + total, size - total, static_cast<off_t>(offset + total));
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return total;
}

bool TPosixFile::WriteAt(int64_t offset, const void* buffer, size_t size) {
  if (fd_ < 0 || offset < 0) return false;
  return WriteAll(fd_, offset, buffer, size);
}

int64_t TPosixFile::Size() const {
  struct stat st;
  // A failed fstat also gives 0, the same as an empty file.
  if (fd_ < 0 || fstat(fd_, &st) != 0) return 0;
  return static_cast<int64_t>(st.st_size);
}

bool TPosixFile::Truncate(int64_t size) {
  if (fd_ < 0 || size < 0) return false;
  int result;
  do {
    result = ftruncate(fd_, static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool TPosixFile::Sync() {
  if (fd_ < 0) return false;
  int result;
  do {
    // fdatasync flushes the bytes and the size, but not metadata such as times that reads do not
    // need.
    result = fdatasync(fd_);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool CreateFileIfMissing(const std::string& fileName, const void* bytes, size_t size) {
  int fd;
  do {
    // O_EXCL makes the open fail when the name already exists, so at most one caller creates the
    // file.
    fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, 0, bytes, size);
  close(fd);
  return ok;
}

bool SyncFolderOf(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  // "data/a.ini" gives "data", "/a.ini" gives "/" (slash at 0 keeps one character), and "a.ini"
  // gives ".".
  const std::string folder =
      slash == std::string::npos ? "." : fileName.substr(0, slash == 0 ? 1 : slash);
  int fd;
  do {
    fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}
