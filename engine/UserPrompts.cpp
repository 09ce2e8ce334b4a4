// SPDX-License-Identifier: GPL-2.0-or-later
#include "UserPrompts.h"

#include <iostream>

void TConsolePrompts::ShowMessage(const std::string& text) {
  std::cerr << text << '\n';
}

// The console has no dialog to offer, so every drive question is cancelled.
std::optional<std::string> TConsolePrompts::SelectDrive(const std::string&) {
  return std::nullopt;
}

namespace {
TConsolePrompts consolePrompts;
TUserPrompts* installed = nullptr;
}  // namespace

TUserPrompts& UserPrompts() {
  // The installed pointer is not owned; while it is null, the file-scope console object answers.
  return installed != nullptr ? *installed : consolePrompts;
}

TUserPrompts* SetUserPrompts(TUserPrompts* prompts) {
  // Returning the previous object lets a caller put it back when its own prompts go away.
  TUserPrompts* previous = installed;
  installed = prompts;
  return previous;
}
