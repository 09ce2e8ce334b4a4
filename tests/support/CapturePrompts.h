// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Installs itself as the program-wide prompts for its lifetime and records every message shown,
// so a test can expect ("Free space list error") or forbid a message.

#include <optional>
#include <string>
#include <vector>

#include "UserPrompts.h"

class TCapturePrompts : public TUserPrompts {
 public:
  TCapturePrompts() : previous_(SetUserPrompts(this)) {}
  ~TCapturePrompts() override { SetUserPrompts(previous_); }
  TCapturePrompts(const TCapturePrompts&) = delete;
  TCapturePrompts& operator=(const TCapturePrompts&) = delete;

  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::optional<std::string> SelectDrive(const std::string&) override { return std::nullopt; }

  std::vector<std::string> Messages;

 private:
  TUserPrompts* previous_;
};
