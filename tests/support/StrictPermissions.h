// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// File permissions that count for this thread, also when the tests run as root: while the object
// lives, the capabilities that let root pass over them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH,
// CAP_FOWNER) are out of the thread's effective set, so that a file of mode 0444 cannot be opened
// for writing, as for a normal user. They stay permitted and come back when the object goes. For
// a normal user nothing changes: the permissions count anyway.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class TStrictPermissions {
 public:
  TStrictPermissions() {
    if (!Get(saved_)) return;
    __user_cap_data_struct strict[_LINUX_CAPABILITY_U32S_3];
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
      strict[i] = saved_[i];
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      strict[cap / 32].effective &= ~(1u << (cap % 32));
    changed_ = Set(strict);
  }
  ~TStrictPermissions() {
    if (changed_) Set(saved_);
  }
  TStrictPermissions(const TStrictPermissions&) = delete;
  TStrictPermissions& operator=(const TStrictPermissions&) = delete;

 private:
  static bool Get(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
  }
  static bool Set(__user_cap_data_struct* data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
  }

  __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
  bool changed_ = false;
};
