#pragma once

// Orvella's one settings object and the two program-wide values fixed when it is created.

#include <memory>
#include <optional>
#include <string>

#include "MyIniFile.h"

struct TSettingsOptions {
  // The program file's base name ("Orvella"): the settings file is <ProgramDir><name>.ini.
  std::string ProgramName = "Orvella";
  // The program folder; when absent, $ORVELLA_PROGRAM_DIR, else the folder of the running binary.
  std::optional<std::string> ProgramDir;
  // Forces the read-only-media answer (tests); when absent the folder's mount is examined.
  std::optional<bool> RunningFromCd;
};

// Creates `Settings` and sets `ProgramDir` and `RunningFromCd`. Creating it again replaces it.
void CreateSettings(const TSettingsOptions& options = {});
void DestroySettings();
bool SettingsCreated();

// Throws std::logic_error when CreateSettings has not run.
TMyIniFile& Settings();
// The program folder, ending in '/'.
const std::string& ProgramDir();
// True when the program folder lies on read-only media: nothing is ever written.
bool RunningFromCd();

// The read-only-media test on its own: `folder` lies on a read-only mount or an optical medium.
bool IsOnReadOnlyMedia(const std::string& folder);
