// SPDX-License-Identifier: GPL-2.0-or-later
#include "UserFilesLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

TUserFilesLock::TUserFilesLock(const std::string& fileName) {
  // Reading is enough to lock, so a lock file that another user of a shared folder made, or one
  // left read-only, still serves.
  do {
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) return;
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = TState::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? TState::HeldElsewhere : TState::Unavailable;
  ::close(fd_);
  fd_ = -1;
}

TUserFilesLock::~TUserFilesLock() {
  if (fd_ >= 0) ::close(fd_);
}
