// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Orvella's one settings object and the program-wide values fixed when it is created: the
// program folder, the read-only-media answer and the folders of an installed program
// (ProgramFolders.h has the functions built on them; docs/platform-values.md the rules).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "MyIniFile.h"

struct TSettingsOptions {
  // The program file's base name ("Orvella"): the settings file is <ProgramDir><name>.ini.
  std::string ProgramName = "Orvella";
  // The program folder; when absent, $ORVELLA_PROGRAM_DIR, else the shared data folder of an
  // installed program (ProgramFileDir is <prefix>/bin beside <prefix>/share/orvella), else
  // ProgramFileDir.
  std::optional<std::string> ProgramDir;
  // The folder of the running program file; when absent, that of /proc/self/exe (tests stand a
  // program in a made-up <prefix>/bin).
  std::optional<std::string> ProgramFileDir;
  // Forces the read-only-media answer (tests); when absent the folder's mount is examined (an
  // installed program writes to the user's folders instead: the answer is false, or true when
  // there is no home folder to write to).
  std::optional<bool> RunningFromCd;
  // Opens the settings file for reading only, whatever the media (orvella-cli must never change
  // a program folder's settings as a side effect). `RunningFromCd` keeps its own answer.
  bool DisableWrites = false;
  // Orvella's start: the user's files are locked for as long as the settings live
  // (UserFilesLock.h). When another program holds them, this one writes nothing: RunningFromCd()
  // and UserFilesInUse() are true. Not tried where nothing would be written anyway (read-only
  // media, DisableWrites); a lock file that cannot be made leaves the program writing as before.
  bool LockUserFiles = false;
};

// Creates `Settings` (the file UserConfigDir() + ProgramName + ".ini") and sets the values below.
// Creating it again replaces it.
void CreateSettings(const TSettingsOptions& options = {});
void DestroySettings();
bool SettingsCreated();

// These throw std::logic_error when CreateSettings has not run.
TMyIniFile& Settings();
// The program folder, absolute and ending in '/'.
const std::string& ProgramDir();
// True when nothing of the user's is ever written: the program folder lies on read-only media, or
// another program held the user's files when the settings were created (UserFilesInUse).
bool RunningFromCd();
// True when another program held the user's files when the settings were created with
// LockUserFiles: this one runs read-only.
bool UserFilesInUse();
// The program file's base name the settings were created with ("Orvella").
const std::string& ProgramName();
// The folder of the running program file, ending in '/' (Skylet's program file lies there too).
const std::string& ProgramFileDir();
// True when the program runs installed: started from <prefix>/bin with <prefix>/share/orvella
// present and no program folder given. ProgramDir() is then the shared folder, which users do
// not write to.
bool RunningInstalled();
// Where the settings files are kept: $XDG_CONFIG_HOME/orvella/ when installed, else ProgramDir().
const std::string& UserConfigDir();
// Where every other file the user writes is kept, and the first place data sets and dictionaries
// are looked for: $XDG_DATA_HOME/orvella/ when installed, else ProgramDir().
const std::string& UserDataDir();

// The read-only-media test on its own: `folder` lies on a read-only mount or an optical medium.
// A folder that cannot be examined is not read-only media.
bool IsOnReadOnlyMedia(const std::string& folder);

// The file-system type of the mount that holds the absolute `path`, from the text of
// /proc/self/mountinfo: the mount with the longest mount point that is `path` or a folder above
// it; of equal mount points the later line (mounted on top) wins. "" when no line matches.
std::string MountFileSystemType(std::string_view mountInfo, std::string_view path);
// File systems of optical media ("iso9660", "udf").
bool IsOpticalFileSystem(std::string_view fsType);
