// SPDX-License-Identifier: GPL-2.0-or-later
#include "StagedFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "EngineErrors.h"

namespace fs = std::filesystem;

namespace {

// "Unable to write to PATH (why)".
[[noreturn]] void Fail(const std::string& path, int error) {
  throw EWriteError(path + " (" + std::strerror(error) + ")");
}

// Flushes the files of the staging folder's file system, so that a crash after the swap cannot
// leave the new folder with files that were never written.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail(folder, errno);
  const int synced = ::syncfs(fd) == 0 ? 0 : errno;
  ::close(fd);
  if (synced != 0) Fail(folder, synced);
}

}  // namespace

TStagedFolder::TStagedFolder(const std::string& target) {
  fs::path path = fs::absolute(target).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();
  // A target that is a link to a folder is replaced where the folder is.
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    path = fs::canonical(path, error);
    if (error) Fail(target, error.value());
  }
  target_ = path.string();
  fs::create_directories(path.parent_path(), error);
  std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".import-XXXXXX"));
  if (error) Fail(path.parent_path().string(), error.value());
  if (::mkdtemp(pattern.data()) == nullptr) Fail(pattern, errno);
  staging_ = pattern;
  // mkdtemp makes a private folder; the new folder gets the old one's permissions, or those of
  // any new folder.
  const fs::file_status old = fs::status(target_, error);
  if (fs::is_directory(old)) {
    fs::permissions(staging_, old.permissions(), error);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    fs::permissions(staging_, static_cast<fs::perms>(0777 & ~mask), error);
  }
}

TStagedFolder::~TStagedFolder() {
  if (committed_) return;
  std::error_code ignored;
  fs::remove_all(staging_, ignored);
}

void TStagedFolder::Commit(const std::function<bool(const std::string& name)>& replaces) {
  std::error_code error;
  const bool targetExists = fs::exists(fs::symlink_status(target_));
  if (targetExists) {
    if (!fs::is_directory(target_)) Fail(target_, ENOTDIR);
    for (const fs::directory_entry& entry : fs::directory_iterator(target_, error)) {
      const std::string name = entry.path().filename().string();
      if (replaces(name) || fs::exists(fs::symlink_status(fs::path(staging_) / name))) continue;
      fs::copy(entry.path(), fs::path(staging_) / name,
               fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
      if (error) Fail(target_ + "/" + name, error.value());
    }
    if (error) Fail(target_, error.value());
  }
  SyncFolder(staging_);

  if (!targetExists) {
    if (::rename(staging_.c_str(), target_.c_str()) != 0) Fail(target_, errno);
    committed_ = true;
    return;
  }
  // One atomic exchange where the file system allows it; otherwise two renames, with the old
  // folder out of the way for the moment between them.
  if (::renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS) Fail(target_, errno);
    const std::string old = staging_ + ".old";
    if (::rename(target_.c_str(), old.c_str()) != 0) Fail(target_, errno);
    if (::rename(staging_.c_str(), target_.c_str()) != 0) {
      const int why = errno;
      ::rename(old.c_str(), target_.c_str());
      Fail(target_, why);
    }
    fs::remove_all(old, error);
    committed_ = true;
    return;
  }
  // The staging path now holds the old contents.
  fs::remove_all(staging_, error);
  committed_ = true;
}
