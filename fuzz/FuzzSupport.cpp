// SPDX-License-Identifier: GPL-2.0-or-later
#include "FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "BibleUnit.h"
#include "BookNames.h"
#include "SearchDataSets.h"
#include "Settings.h"
#include "StandardStructure.h"
#include "UserPrompts.h"

namespace {

// Every prompt gets an empty answer: messages are dropped and a drive request gets std::nullopt.
class TSilentPrompts : public TUserPrompts {
 public:
  void ShowMessage(const std::string&) override {}
  std::optional<std::string> SelectDrive(const std::string&) override { return std::nullopt; }
};

// ScratchDir registers this with atexit, and any error from the removal is ignored.
void RemoveScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchDir(), ignored);
}

}  // namespace

// The input is split into exactly count parts, and the last part keeps any further separators.
// With count 3, "a", separator, "b" gives {"a", "b", ""}, and an empty input gives three empty
// parts.
std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    const size_t at = rest.find(PartSeparator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + PartSeparator.size());
  }
  parts.emplace_back(rest);
  parts.resize(count);
  return parts;
}

// This undoes SplitInput whenever no part holds the separator.
std::string JoinParts(const std::vector<std::string>& parts) {
  std::string input;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) input += PartSeparator;
    input += parts[k];
  }
  return input;
}

// The folder is made once a process. It goes in /dev/shm when that is a writable directory, else
// in a non-empty TMPDIR, else in /tmp. A failed mkdtemp aborts.
const std::string& ScratchDir() {
  static const std::string dir = [] {
    struct stat st {};
    const bool shm =
        ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = shm ? "/dev/shm" : (tmp != nullptr && *tmp != '\0' ? tmp : "/tmp");
    pattern += "/orvella-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    return pattern + "/";
  }();
  // This runs only after dir is made, so the removal at exit always has a folder to act on.
  static const bool removedAtExit = std::atexit(RemoveScratchDir) == 0;
  (void)removedAtExit;
  return dir;
}

// A file that cannot be written aborts the run, since every check that follows would read the
// wrong bytes.
void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Expect(out.good(), "the scratch folder must take the input's files");
}

// When present is false, the file is removed, and a missing file is no error.
void PlaceFile(const std::string& name, std::string_view bytes, bool present) {
  if (present) {
    WriteFile(name, bytes);
  } else {
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
  }
}

// Aborting makes the fuzzer record the input as a crash, with the broken rule printed before it.
void Expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}

// The silent prompts are set before the settings are created, and the two data files are copied
// into the scratch folder before they are loaded.
void SetUpProgram() {
  static TSilentPrompts prompts;
  SetUserPrompts(&prompts);
  ::setenv("XDG_CONFIG_HOME", (ScratchDir() + "config").c_str(), 1);
  TSettingsOptions options;
  options.ProgramDir = ScratchDir();
  options.RunningFromCd = false;
  options.DisableWrites = true;
  CreateSettings(options);
  for (const char* name : {"BibleStructure.txt", "Abrevs.txt"})
    std::filesystem::copy_file(std::string(ORVELLA_SOURCE_DIR) + "/data/" + name,
                               ScratchDir() + name,
                               std::filesystem::copy_options::overwrite_existing);
  LoadStandardStructure();
  LoadAbbreviations(ScratchDir() + AbbreviationsFileName);
}

const TBible& AlphaBetaVersion() {
  // The data set is written before TBible(0) is built, and the object is made only once.
  static const TBible& bible = *[] {
    WriteDataSet(ScratchDir() + "ORT", AlphaBetaSet());
    return new TBible(0);  // lives as long as the process, which the fuzzer ends
  }();
  return bible;
}

// The first byte gives the length, capped at max. The text is shorter when the operations run out
// before it is filled.
std::string TOps::Text(size_t max) {
  const size_t length = std::min<size_t>(Byte(), max);
  std::string text;
  for (size_t k = 0; k < length && More(); ++k)
    text += static_cast<char>(Byte());
  return text;
}
