#pragma once

// Orvella's one settings object and the two program-wide values fixed when it is created.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "MyIniFile.h"

struct TSettingsOptions {
  // The program file's base name ("Orvella"): the settings file is <ProgramDir><name>.ini.
  std::string ProgramName = "Orvella";
  // The program folder; when absent, $ORVELLA_PROGRAM_DIR, else the folder of the running binary.
  std::optional<std::string> ProgramDir;
  // Forces the read-only-media answer (tests); when absent the folder's mount is examined.
  std::optional<bool> RunningFromCd;
  // Opens the settings file for reading only, whatever the media (orvella-cli must never change
  // a program folder's settings as a side effect). `RunningFromCd` keeps its own answer.
  bool DisableWrites = false;
};

// Creates `Settings` and sets `ProgramDir` and `RunningFromCd`. Creating it again replaces it.
void CreateSettings(const TSettingsOptions& options = {});
void DestroySettings();
bool SettingsCreated();

// These throw std::logic_error when CreateSettings has not run.
TMyIniFile& Settings();
// The program folder, absolute and ending in '/'.
const std::string& ProgramDir();
// True when the program folder lies on read-only media: nothing is ever written.
bool RunningFromCd();
// The program file's base name the settings were created with ("Orvella").
const std::string& ProgramName();

// The read-only-media test on its own: `folder` lies on a read-only mount or an optical medium.
// A folder that cannot be examined is not read-only media.
bool IsOnReadOnlyMedia(const std::string& folder);

// The file-system type of the mount that holds the absolute `path`, from the text of
// /proc/self/mountinfo: the mount with the longest mount point that is `path` or a folder above
// it; of equal mount points the later line (mounted on top) wins. "" when no line matches.
std::string MountFileSystemType(std::string_view mountInfo, std::string_view path);
// File systems of optical media ("iso9660", "udf").
bool IsOpticalFileSystem(std::string_view fsType);
