// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A program folder for one test: a temporary folder that is ProgramDir, with the program-wide
// settings created over it, per-user values ($XDG_CONFIG_HOME) kept inside it, DifferentFonts
// off, MaxListCount, the options and the current verse at their defaults and no version open.
// Everything is undone when the object goes away.

#include <optional>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "UserPrompts.h"

class TTestProgram {
 public:
  TTestProgram();
  ~TTestProgram();
  TTestProgram(const TTestProgram&) = delete;
  TTestProgram& operator=(const TTestProgram&) = delete;

  // The program folder, ending in '/'.
  const std::string& Dir() const { return dir_.Path(); }
  // The settings file Orvella.ini of the folder.
  std::string IniFile() const { return dir_.File("Orvella.ini"); }
  // A folder outside the program folder (a "disc"), ending in '/'.
  std::string Elsewhere() const { return dir_.File("elsewhere/"); }

 private:
  TTempDir dir_;
  TScopedEnv configHome_;
};

// Prompts that record what they were asked and answer the drive dialog with `DriveAnswer`.
class TRecordingPrompts : public TUserPrompts {
 public:
  TRecordingPrompts();
  ~TRecordingPrompts() override;

  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::optional<std::string> SelectDrive(const std::string& preset) override {
    DrivePresets.push_back(preset);
    return DriveAnswer;
  }

  std::vector<std::string> Messages;
  std::vector<std::string> DrivePresets;
  std::optional<std::string> DriveAnswer;

 private:
  TUserPrompts* previous_;
};
