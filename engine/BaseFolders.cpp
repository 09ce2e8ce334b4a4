// SPDX-License-Identifier: GPL-2.0-or-later
#include "BaseFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// An empty folder stays empty, so "" keeps meaning no folder.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // A relative or empty HOME is passed over for the password entry's folder.
  if (home != nullptr && home[0] == '/') return home;
  if (const passwd* pw = ::getpwuid(::getuid());
      pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
    return pw->pw_dir;
  return "";
}

std::string XdgFolder(const char* variable, const char* belowHome) {
  const char* xdg = std::getenv(variable);
  // The rules say a relative value is to be ignored.
  if (xdg != nullptr && xdg[0] == '/') return WithSlash(xdg);
  const std::string home = HomeFolder();
  // With HOME=/home/u and XDG_CONFIG_HOME unset, XdgConfigHome gives "/home/u/.config/".
  return home.empty() ? std::string() : WithSlash(home) + belowHome;
}

}  // namespace

bool CreateFolderFor(const std::string& fileName) {
  const std::filesystem::path parent = std::filesystem::path(fileName).parent_path();
  // A bare file name lives in the working folder, which needs no creating.
  if (parent.empty()) return true;
  std::error_code ec;
  // Errors are ignored; success is judged by the folder existing afterwards, so one that already
  // existed, or was made meanwhile by someone else, counts.
  std::filesystem::create_directories(parent, ec);
  return std::filesystem::is_directory(parent, ec);
}

std::string XdgConfigHome() {
  return XdgFolder("XDG_CONFIG_HOME", ".config/");
}

std::string XdgDataHome() {
  return XdgFolder("XDG_DATA_HOME", ".local/share/");
}

std::string InstalledDataDir(const std::string& programFileDir) {
  std::filesystem::path folder = std::filesystem::path(programFileDir).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // ".../bin/" names ".../bin"
  // Example: "/usr/bin" gives "/usr/share/orvella/" when that folder exists.
  if (folder.filename() != "bin") return "";
  const std::filesystem::path shared = folder.parent_path() / "share" / "orvella";
  std::error_code ec;
  if (!std::filesystem::is_directory(shared, ec)) return "";
  return WithSlash(shared.string());
}
