#include "TestProgram.h"

#include <cstdlib>
#include <filesystem>

#include "BibleUnit.h"
#include "ProgramValues.h"
#include "Settings.h"

TTestProgram::TTestProgram() {
  if (const char* home = std::getenv("XDG_CONFIG_HOME")) oldConfigHome_ = home;
  std::filesystem::create_directories(dir_.File("config"));
  setenv("XDG_CONFIG_HOME", dir_.File("config").c_str(), 1);
  TSettingsOptions options;
  options.ProgramDir = dir_.Path();
  options.RunningFromCd = false;
  CreateSettings(options);
  DifferentFonts = false;
}

TTestProgram::~TTestProgram() {
  OpenedVersions().CloseAll();
  DestroySettings();
  DifferentFonts = false;
  if (oldConfigHome_)
    setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TRecordingPrompts::TRecordingPrompts() : previous_(SetUserPrompts(this)) {}

TRecordingPrompts::~TRecordingPrompts() {
  SetUserPrompts(previous_);
}
