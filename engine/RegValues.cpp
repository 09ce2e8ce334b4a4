// SPDX-License-Identifier: GPL-2.0-or-later
#include "RegValues.h"

#include <exception>

#include "MyIniFile.h"
#include "ProgramFolders.h"

namespace {

// Example: "My App.exe" gives "My_App_exe".
std::string KeyName(const std::string& programFileName) {
  std::string name = programFileName;
  for (char& c : name)
    if (c == ' ' || c == '.') c = '_';
  return name;
}

// ProgramName throws until the settings are created, so the fixed default name is used before
// then.
std::string CurrentProgramName() {
  return SettingsCreated() ? ProgramName() : std::string("Orvella");
}

}  // namespace

std::string RegistryKey(const std::string& programFileName) {
  return "Software\\Kelvane\\" + KeyName(programFileName);
}

std::string RegistryFileName(const std::string& programFileName) {
  const std::string home = XdgConfigHome();
  // An empty config home leaves no place for the file; the "" result makes the reader and writer
  // below do nothing.
  if (home.empty()) return "";
  return home + "Kelvane/" + KeyName(programFileName) + ".ini";
}

std::string RegReadString(const std::string& valueName) {
  std::string program = CurrentProgramName();
  std::string fileName = RegistryFileName(program);
  if (fileName.empty()) return "";
  return TMyIniFile(fileName).ReadString(RegistryKey(program), valueName, "");
}

void RegWriteString(const std::string& valueName, const std::string& value) {
  std::string program = CurrentProgramName();
  std::string fileName = RegistryFileName(program);
  if (fileName.empty()) return;
  // The folder creation and the write share the try, so an exception from either leaves the value
  // unwritten without telling the caller.
  try {
    CreateFolderFor(fileName);
    TMyIniFile(fileName).WriteString(RegistryKey(program), valueName, value);
  } catch (const std::exception&) {
    // Like a registry key that cannot be opened: the value is simply not remembered.
  }
}
