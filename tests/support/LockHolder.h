// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Another process holding a lock on a file, as a running program holds the one on its user's
// files: a child that opens the file (creating it when missing), locks it (flock, exclusive,
// without waiting) and then waits to be killed. The object kills it (SIGKILL, as kill -9 does)
// when it goes, or earlier through Kill.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class TLockHolder {
 public:
  explicit TLockHolder(const std::string& fileName) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    pid_t pid = ::fork();
    if (pid == 0) {
      // Only calls that are safe after fork in a process with threads.
      const int fd = ::open(fileName.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
      const char answer = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
      if (::write(ready[1], &answer, 1) != 1 || answer != '1') ::_exit(1);
      for (;;)
        ::pause();
    }
    ::close(ready[1]);
    char answer = '0';
    if (pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1') held_ = true;
    ::close(ready[0]);
    pid_ = pid;
    if (!held_) Kill();
  }
  ~TLockHolder() { Kill(); }
  TLockHolder(const TLockHolder&) = delete;
  TLockHolder& operator=(const TLockHolder&) = delete;

  // The child got the lock and holds it.
  bool Held() const { return held_; }
  // Ends the child at once, as kill -9 does, and waits until it has gone.
  void Kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    held_ = false;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};
