// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The few places where the engine must tell the user something or ask a question go through this
// interface; the GUI installs its own implementation, orvella-cli and tests a console one.

#include <optional>
#include <string>

class TUserPrompts {
 public:
  virtual ~TUserPrompts() = default;
  // A plain message with an OK button ("Free space list error", "File not found: ...").
  virtual void ShowMessage(const std::string& text) = 0;
  // The drive (volume) selection dialog: `preset` is the folder last used, empty when none.
  // Returns the chosen folder, or nothing when the user cancels.
  virtual std::optional<std::string> SelectDrive(const std::string& preset) = 0;
};

// Writes messages to standard error and cancels every question.
class TConsolePrompts : public TUserPrompts {
 public:
  void ShowMessage(const std::string& text) override;
  std::optional<std::string> SelectDrive(const std::string& preset) override;
};

// The program-wide prompts. Until a program installs its own, a TConsolePrompts answers.
TUserPrompts& UserPrompts();
// Installs `prompts` (not owned; nullptr restores the console prompts). Returns the previous one.
TUserPrompts* SetUserPrompts(TUserPrompts* prompts);
