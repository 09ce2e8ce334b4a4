// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The lock that keeps a second program off the user's files: Orvella holds it for its whole run
// on a file in the user's data folder, and a second Orvella on the same files (another display,
// another session bus) finds it held and runs read-only (docs/platform-values.md, "One program on
// the user's files"). The kernel keeps the lock (flock) and drops it with the process, a killed
// one included, so a lock file left behind never blocks; the file itself stays.

#include <string>

class TUserFilesLock {
 public:
  enum class TState {
    Held,           // this object holds the lock
    HeldElsewhere,  // another program holds it
    Unavailable,    // the file cannot be opened or locked (a folder that cannot be written)
  };

  // Opens `fileName` (creating it empty when missing) and tries once, without waiting, to lock
  // it. The descriptor is closed on exec: a program started from this one never keeps the lock.
  explicit TUserFilesLock(const std::string& fileName);
  // Releases the lock.
  ~TUserFilesLock();
  TUserFilesLock(const TUserFilesLock&) = delete;
  TUserFilesLock& operator=(const TUserFilesLock&) = delete;

  TState State() const { return state_; }

 private:
  int fd_ = -1;
  TState state_ = TState::Unavailable;
};

// The lock file's name in the user's data folder.
inline constexpr const char* UserFilesLockName = ".Orvella.lock";
