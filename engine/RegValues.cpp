#include "RegValues.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>

#include "MyIniFile.h"
#include "Settings.h"

namespace {

std::string KeyName(const std::string& programFileName) {
  std::string name = programFileName;
  for (char& c : name)
    if (c == ' ' || c == '.') c = '_';
  return name;
}

// The per-user configuration folder of the XDG base-directory rules; "" when there is no home.
std::string ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // The rules say a relative value is to be ignored.
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
  if (const passwd* pw = ::getpwuid(::getuid());
      pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
    return std::string(pw->pw_dir) + "/.config";
  return "";
}

std::string CurrentProgramName() {
  return SettingsCreated() ? ProgramName() : std::string("Orvella");
}

}  // namespace

std::string RegistryKey(const std::string& programFileName) {
  return "Software\\Kelvane\\" + KeyName(programFileName);
}

std::string RegistryFileName(const std::string& programFileName) {
  std::string home = ConfigHome();
  if (home.empty()) return "";
  if (home.back() != '/') home += '/';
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
  try {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), ec);
    TMyIniFile(fileName).WriteString(RegistryKey(program), valueName, value);
  } catch (const std::exception&) {
    // Like a registry key that cannot be opened: the value is simply not remembered.
  }
}
