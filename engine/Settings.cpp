// SPDX-License-Identifier: GPL-2.0-or-later
#include "Settings.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "BaseFolders.h"
#include "UserFilesLock.h"

namespace {

// The program-wide settings and the values fixed with them.
struct TSettingsState {
  std::unique_ptr<TMyIniFile> Ini;
  std::unique_ptr<TUserFilesLock> Lock;
  std::string ProgramDir;
  std::string ProgramName;
  std::string ProgramFileDir;
  std::string UserConfigDir;
  std::string UserDataDir;
  bool RunningFromCd = false;
  bool Installed = false;
  bool FilesInUse = false;
};

TSettingsState& State() {
  static TSettingsState state;
  return state;
}

const TSettingsState& CreatedState() {
  if (!State().Ini) throw std::logic_error("the settings have not been created");
  return State();
}

std::string ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return exe.parent_path().string();
}

std::string FolderWithSlash(const std::string& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(folder, ec);
  std::string s = ec ? folder : p.lexically_normal().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// The program folder given by the option or the environment; "" when neither names one.
std::string GivenProgramDir(const TSettingsOptions& options) {
  if (options.ProgramDir && !options.ProgramDir->empty())
    return FolderWithSlash(*options.ProgramDir);
  const char* env = std::getenv("ORVELLA_PROGRAM_DIR");
  if (env != nullptr && *env != '\0') return FolderWithSlash(env);
  return "";
}

// Fixes the folders and the read-only-media answer.
void ChooseFolders(const TSettingsOptions& options, TSettingsState& state) {
  state.ProgramFileDir = FolderWithSlash(options.ProgramFileDir.value_or(ExecutableFolder()));
  state.ProgramDir = GivenProgramDir(options);
  state.Installed = false;
  if (state.ProgramDir.empty()) {
    state.ProgramDir = InstalledDataDir(state.ProgramFileDir);
    state.Installed = !state.ProgramDir.empty();
    if (!state.Installed) state.ProgramDir = state.ProgramFileDir;
  }
  state.UserConfigDir = state.ProgramDir;
  state.UserDataDir = state.ProgramDir;
  if (!state.Installed) {
    state.RunningFromCd =
        options.RunningFromCd ? *options.RunningFromCd : IsOnReadOnlyMedia(state.ProgramDir);
    return;
  }
  // The shared folder belongs to the system, whatever media it is on; the user's files go to the
  // user's folders. Without a home folder there is nowhere to write: as on read-only media.
  const std::string config = XdgConfigHome();
  const std::string data = XdgDataHome();
  const bool haveHome = !config.empty() && !data.empty();
  if (haveHome) {
    state.UserConfigDir = config + "orvella/";
    state.UserDataDir = data + "orvella/";
  }
  state.RunningFromCd = options.RunningFromCd ? *options.RunningFromCd : !haveHome;
}

// mountinfo writes blanks, tabs, line feeds and backslashes in paths as \ooo.
std::string UnescapeMountPath(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3' && s[i + 2] >= '0' &&
        s[i + 2] <= '7' && s[i + 3] >= '0' && s[i + 3] <= '7') {
      out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    if (end > pos) fields.push_back(line.substr(pos, end - pos));
    pos = end + 1;
  }
  return fields;
}

bool MountHolds(std::string_view mountPoint, std::string_view path) {
  if (mountPoint == "/") return !path.empty() && path[0] == '/';
  return path.substr(0, mountPoint.size()) == mountPoint &&
         (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

// Locks the user's files; another program holding them makes this one read-only.
void LockUserFiles(TSettingsState& state) {
  const std::string fileName = state.UserDataDir + UserFilesLockName;
  // An installed program's data folder may not exist yet; one that cannot be made leaves the
  // lock unavailable, and the writes fail as they would without it.
  CreateFolderFor(fileName);
  state.Lock = std::make_unique<TUserFilesLock>(fileName);
  if (state.Lock->State() != TUserFilesLock::TState::HeldElsewhere) return;
  state.Lock.reset();
  state.FilesInUse = true;
  state.RunningFromCd = true;
}

}  // namespace

void CreateSettings(const TSettingsOptions& options) {
  TSettingsState& state = State();
  state.Ini.reset();
  // Before a new lock is tried: this program's own would count as another's.
  state.Lock.reset();
  state.FilesInUse = false;
  ChooseFolders(options, state);
  if (options.LockUserFiles && !state.RunningFromCd && !options.DisableWrites) LockUserFiles(state);
  state.ProgramName = options.ProgramName;
  const bool writes = !state.RunningFromCd && !options.DisableWrites;
  const std::string fileName = state.UserConfigDir + options.ProgramName + ".ini";
  // A folder that cannot be made shows at the first write ("Unable to write to ...").
  if (writes && state.Installed) CreateFolderFor(fileName);
  state.Ini = std::make_unique<TMyIniFile>(fileName, !writes);
}

void DestroySettings() {
  State() = TSettingsState();
}

bool SettingsCreated() {
  return State().Ini != nullptr;
}

TMyIniFile& Settings() {
  CreatedState();
  return *State().Ini;
}

const std::string& ProgramDir() {
  return CreatedState().ProgramDir;
}

bool RunningFromCd() {
  return CreatedState().RunningFromCd;
}

bool UserFilesInUse() {
  return CreatedState().FilesInUse;
}

const std::string& ProgramName() {
  return CreatedState().ProgramName;
}

const std::string& ProgramFileDir() {
  return CreatedState().ProgramFileDir;
}

bool RunningInstalled() {
  return CreatedState().Installed;
}

const std::string& UserConfigDir() {
  return CreatedState().UserConfigDir;
}

const std::string& UserDataDir() {
  return CreatedState().UserDataDir;
}

bool IsOnReadOnlyMedia(const std::string& folder) {
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) != 0) return false;
  if ((vfs.f_flag & ST_RDONLY) != 0) return true;
  // A disc mounted read-write (udf can be) still stands for a CD: nothing is written there.
  std::ifstream in("/proc/self/mountinfo", std::ios::binary);
  if (!in) return false;
  std::string mountInfo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::error_code ec;
  std::filesystem::path real = std::filesystem::canonical(folder, ec);
  return IsOpticalFileSystem(MountFileSystemType(mountInfo, ec ? folder : real.string()));
}

std::string MountFileSystemType(std::string_view mountInfo, std::string_view path) {
  while (path.size() > 1 && path.back() == '/')
    path.remove_suffix(1);
  std::string best;
  size_t bestLength = 0;
  bool found = false;
  size_t pos = 0;
  while (pos < mountInfo.size()) {
    size_t end = mountInfo.find('\n', pos);
    if (end == std::string_view::npos) end = mountInfo.size();
    std::vector<std::string_view> fields = SplitFields(mountInfo.substr(pos, end - pos));
    pos = end + 1;
    // id parent major:minor root mount-point options [optional fields...] - type source super
    size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-")
      ++separator;
    if (separator + 1 >= fields.size()) continue;
    std::string mountPoint = UnescapeMountPath(fields[4]);
    if (!MountHolds(mountPoint, path)) continue;
    if (!found || mountPoint.size() >= bestLength) {
      found = true;
      bestLength = mountPoint.size();
      best = fields[separator + 1];
    }
  }
  return best;
}

bool IsOpticalFileSystem(std::string_view fsType) {
  return fsType == "iso9660" || fsType == "udf";
}
