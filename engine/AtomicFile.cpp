// SPDX-License-Identifier: GPL-2.0-or-later
#include "AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "PosixFile.h"

namespace {

// A write may take fewer bytes than asked, so the loop resumes after the last byte written. An
// interrupted call is retried, and any other error returns false. Empty bytes return true without
// writing.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& fileName, std::string_view bytes) {
  // A name that is a symbolic link stays one: the file it names is replaced.
  std::string target = fileName;
  struct stat link {};
  // lstat does not follow links, so only a link is resolved. When realpath fails, as on a dangling
  // link, target keeps the given name and the rename replaces the link itself.
  if (::lstat(fileName.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* real = ::realpath(fileName.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  const size_t slash = target.rfind('/');
  // For example, "/a" gives dir "/" and base "a", "d/f" gives "d" and "f", and "f" gives "." and
  // "f".
  const std::string dir =
      slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // A name ending in '/' has no file part to write.
  if (base.empty()) return false;

  // The pid keeps names from different processes apart, and the shared atomic counter keeps
  // threads of one process apart. O_EXCL fails on an existing name, which only moves on to the
  // next number, up to 100 tries.
  static std::atomic<unsigned> counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp =
        dir + "/." + base + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  // A file replaced keeps its permissions.
  struct stat old {};
  // Only a regular file's mode is copied. A new file keeps 0666 less the umask, and a failed
  // fchmod is ignored.
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    (void)::fchmod(fd, old.st_mode & 07777);
  // The data must be on the disk before the rename makes the name point at them; otherwise a crash
  // could leave the new name on an empty or partial file.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // The descriptor is closed even after a failed write. A close error also counts as failure.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself is on the disk only when the folder is flushed too.
  (void)SyncFolderOf(target);
  return true;
}

namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A temporary file older than this is stale whatever process has its number now.
constexpr time_t StaleTemporaryAge = 60 * 60;

bool ProcessRuns(long pid) {
  // Never 0 or negative: kill would then ask about a process group.
  if (pid <= 0 || pid > INT_MAX) return false;
  // Signal 0 only checks that the process exists. EPERM means it exists under another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

// Trace of ".a.tmp12-3": the dash is at 8 and ".tmp" at 2, so the digits run from 6 for 8-2-4 = 2
// bytes and give "12". The counter "3" must be all digits too, and pid receives 12.
bool IsAtomicTemporaryName(std::string_view name, long& pid) {
  if (name.size() < 2 || name[0] != '.') return false;
  const size_t dash = name.rfind('-');
  const size_t tmp = name.rfind(".tmp", dash);
  // ".<name>.tmp<pid>-<n>" with a name of at least one character.
  if (dash == std::string_view::npos || tmp == std::string_view::npos || tmp < 2) return false;
  const std::string_view digits = name.substr(tmp + 4, dash - tmp - 4);
  // Empty digits fail AllDigits. Ten digits at most, and from_chars reports a value too large for
  // long as an error.
  if (!AllDigits(digits) || !AllDigits(name.substr(dash + 1)) || digits.size() > 10) return false;
  return std::from_chars(digits.data(), digits.data() + digits.size(), pid).ec == std::errc();
}

int RemoveStaleTemporaryFiles(const std::string& folder, int depth) {
  // A trailing '/' lets names be appended directly. An empty folder reads the working folder, with
  // entry paths relative to it.
  const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return 0;
  // Removal waits until the directory has been read and closed, so the listing is not changed
  // under readdir.
  std::vector<std::string> stale, folders;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(d)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // lstat reports a link as neither a folder nor a regular file, so links are skipped.
    if (::lstat((dir + name).c_str(), &st) != 0) continue;
    long pid = 0;
    if (S_ISDIR(st.st_mode)) {
      // Depth 0 or less keeps to this folder. Each level down passes depth - 1.
      if (depth > 0) folders.push_back(dir + name);
    } else if (S_ISREG(st.st_mode) && IsAtomicTemporaryName(name, pid) &&
               (!ProcessRuns(pid) || now - st.st_mtime > StaleTemporaryAge)) {
      stale.push_back(dir + name);
    }
  }
  ::closedir(d);
  int removed = 0;
  for (const std::string& file : stale)
    removed += ::unlink(file.c_str()) == 0 ? 1 : 0;
  for (const std::string& sub : folders)
    removed += RemoveStaleTemporaryFiles(sub, depth - 1);
  return removed;
}
