#include "FileRoutines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "EngineErrors.h"
#include "PosixFile.h"
#include "UserPrompts.h"

bool RegularFileExists(const std::string& fileName) {
  std::error_code error;
  return !fileName.empty() && std::filesystem::is_regular_file(fileName, error);
}

std::optional<std::string> ReadWholeFile(const std::string& fileName) {
  // A folder opens as a stream on Linux and only fails when read: ask for a file first.
  if (!RegularFileExists(fileName)) return std::nullopt;
  std::ifstream in(fileName, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

bool CheckFileExists(const std::string& fileName, bool fatal) {
  if (RegularFileExists(fileName)) return true;
  if (fatal) throw EFatalFileNotFound(fileName);
  UserPrompts().ShowMessage("File not found: " + fileName);
  return false;
}

namespace {

constexpr size_t npos = std::string::npos;

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void ReplaceWholeFile(const std::string& fileName, const std::string& bytes) {
  std::string target = fileName;
  // A file that is a symbolic link stays one: the file it names is replaced.
  struct stat lst {};
  if (::lstat(fileName.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    if (char* real = ::realpath(fileName.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  size_t slash = target.rfind('/');
  std::string dir = slash == npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  std::string base = slash == npos ? target : target.substr(slash + 1);

  static std::atomic<unsigned> counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp =
        dir + "/." + base + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw EWriteError(fileName);

  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    (void)::fchmod(fd, old.st_mode & 07777);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    throw EWriteError(fileName);
  }
  // The rename itself is on the disk only when the folder is flushed too.
  (void)SyncFolderOf(target);
}
