// SPDX-License-Identifier: GPL-2.0-or-later
#include "TestProgram.h"

#include "BibleUnit.h"
#include "OptionValues.h"
#include "ProgramValues.h"
#include "Settings.h"

// dir_ is declared before configHome_, so the folder exists before XDG_CONFIG_HOME is pointed at
// its "config" subfolder.
TTestProgram::TTestProgram() : configHome_("XDG_CONFIG_HOME", dir_.File("config")) {
  TSettingsOptions options;
  options.ProgramDir = dir_.Path();
  options.RunningFromCd = false;
  CreateSettings(options);
  DifferentFonts = false;
  MaxListCount = 200;
  ProgramOptions = DefaultOptionValues();
  ResetCurrentVerse();
  RestoringWindows = false;
}

TTestProgram::~TTestProgram() {
  // Open versions are closed before the settings are destroyed. The globals are then put back to
  // the same values the constructor set, so the next test starts alike.
  OpenedVersions().CloseAll();
  DestroySettings();
  DifferentFonts = false;
  MaxListCount = 200;
  ProgramOptions = DefaultOptionValues();
  ResetCurrentVerse();
  RestoringWindows = false;
}

// The object installs itself as the prompts and keeps the previous ones, which the destructor
// restores.
TRecordingPrompts::TRecordingPrompts() : previous_(SetUserPrompts(this)) {}

TRecordingPrompts::~TRecordingPrompts() {
  SetUserPrompts(previous_);
}
