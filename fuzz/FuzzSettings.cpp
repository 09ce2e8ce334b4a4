// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file, and the form files of the interface languages, which are read through the
// same class: any file is read through every kind of value, then values and lists made of the
// input are written, alone and in a batch, and must read back as written, also from a fresh
// object over the file. A third part takes the file (sparsely) to one byte under, at or over its
// size limit, and makes the written texts one or two bytes under, at or over their length limit.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EngineErrors.h"
#include "FuzzSupport.h"
#include "MyIniFile.h"

namespace {

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

// A list as it reads back: lines equal but for ASCII case are one line, the first.
std::vector<std::string> Deduplicated(const std::vector<std::string>& items) {
  std::vector<std::string> kept;
  for (const std::string& item : items) {
    bool seen = false;
    for (const std::string& other : kept)
      seen = seen || SameIgnoringAsciiCase(other, item);
    if (!seen) kept.push_back(item);
  }
  return kept;
}

void ReadEverything(const TMyIniFile& ini, const std::string& section, const std::string& key) {
  (void)ini.ReadString(section, key, "default");
  (void)ini.ReadInteger(section, key, 7);
  (void)ini.ReadBool(section, key, true);
  (void)ini.ReadFloat(section, key, 1.5);
  (void)ini.ReadColor(section, key, 0xFF);
  (void)ini.ReadSection(section);
  (void)ini.SectionExists(section);
  (void)ini.ValueExists(section, key);
  TFontSpec font;
  ini.ReadFont(section, font);
  TFormPlacement placement;
  (void)ini.ReadPlacement(section, placement);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the file, operations (section and key names to read, then texts to write), sizes near limits
  const std::vector<std::string> parts = SplitInput(data, size, 3);
  const std::string name = ScratchDir() + "Orvella.ini";
  WriteFile(name, parts[0]);
  TOps ops(parts[1]);
  TOps limits(parts[2]);
  const int fileSize = limits.Byte() % 4;  // 0: as it is; 1, 2, 3: one under, at, over the limit
  const off_t sizeNearLimit = static_cast<off_t>(MaxSettingsFileSize - 2 + fileSize);
  if (fileSize > 0 && ::truncate(name.c_str(), sizeNearLimit) != 0) return 0;
  const bool tooLarge = fileSize == 3;
  const int textSize = limits.Byte() % 5;  // 0: short; 1 to 4: two under to one over the limit
  const char fill = static_cast<char>(limits.Byte());
  const auto nearLimit = [&] {
    return std::string(MaxSettingsTextLength - 3 + static_cast<size_t>(textSize), fill);
  };
  TMyIniFile ini(name);
  Expect(ini.TooLarge() == tooLarge, "a file over its size limit, and no other, is not read");
  for (const char* section : {"MainWindow", "Hints", "ORT\\BookMarks", "Options"})
    ReadEverything(ini, section, "Top");
  for (int k = 0; k < 4 && ops.More(); ++k) {
    const std::string section = ops.Text(24), key = ops.Text(24);
    ReadEverything(ini, section, key);
  }

  const std::string value = textSize > 0 ? nearLimit() : ops.Text(80);
  std::vector<std::string> items;
  for (int k = ops.Byte() % 6; k > 0 && ops.More(); --k)
    items.push_back(ops.Text(40));
  if (textSize > 0) items.push_back(nearLimit() + "x");
  try {
    ini.WriteString("Fuzz", "Value", value);
    ini.WriteList("FuzzList", items);
    {
      TMyIniFile::TBatch batch(ini);
      ini.WriteString("FuzzBatch", "Value", value);
      ini.WriteList("FuzzBatchList", items);
      batch.Commit();
    }
  } catch (const EWriteError&) {
    // A file that exists but cannot be read, or is too large, is never replaced.
    struct stat st {};
    Expect(!tooLarge || (::stat(name.c_str(), &st) == 0 && st.st_size == sizeNearLimit),
           "a file over its size limit is left as it is");
    return 0;
  }
  Expect(!tooLarge, "a file over its size limit is never written");
  // Texts longer than the limit are written, and read back, cut to it.
  std::vector<std::string> cut;
  for (const std::string& item : items)
    cut.push_back(item.substr(0, MaxSettingsTextLength));
  const std::vector<std::string> expected = Deduplicated(cut);
  const std::string expectedValue = value.substr(0, MaxSettingsTextLength);
  auto expectWritten = [&](const TMyIniFile& r) {
    Expect(r.ReadString("Fuzz", "Value", "x") == expectedValue, "a value reads back as written");
    Expect(r.ReadString("FuzzBatch", "Value", "x") == expectedValue, "a batched value reads back");
    Expect(r.ReadSection("FuzzList") == expected, "a list reads back as written");
    Expect(r.ReadSection("FuzzBatchList") == expected, "a batched list reads back");
  };
  expectWritten(ini);
  expectWritten(TMyIniFile(name, /*writesDisabled=*/true));
  return 0;
}
