// SPDX-License-Identifier: GPL-2.0-or-later
#include "DicFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "CaseFunctions.h"
#include "CodePages.h"
#include "FileRoutines.h"
#include "IndexFormat.h"
#include "RFileStream.h"
#include "RecordFormat.h"
#include "StringRoutines.h"

namespace {

// Strips only spaces and tabs from both ends, so other control bytes such as a stray CR stay in
// the result; an all-blank input comes back empty.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

bool HasIndexExtension(const std::filesystem::path& path) {
  // The extension is lowered before the comparison, so "BASE.IND" and "base.Ind" both count as
  // index files.
  return ToLower1251(path.extension().string()) == IndexFormat::IndexFileExt;
}

}  // namespace

// The article pair sits beside the index file, with the pointer and data extensions in place of
// its own; record 0 of that pair is the title.
std::string ReadDictionaryTitle(const std::string& indexFile) {
  TRFileStream pair(ChangeFileExt(indexFile, RecordFormat::PointerFileExt), TOpenMode::Read,
                    ChangeFileExt(indexFile, RecordFormat::DataFileExt));
  return pair.ReadRecordText(0);
}

std::string WordEntryPairName(const std::string& indexFile) {
  // For example "Dictionaries/BASE.ind" gives "Dictionaries/BASEC.ibp".
  return ChangeFileExt(indexFile, "C.ibp");
}

std::vector<std::string> FindIndexFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // The error_code overloads never throw: a missing folder sets `error` and the loop never runs,
  // and a failed increment ends the loop, keeping the files found so far.
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    std::error_code ignored;
    // "Any attributes": hidden and read-only files count; folders do not.
    if (HasIndexExtension(it->path()) && !it->is_directory(ignored))
      files.push_back(it->path().string());
  }
  // Sorting by full path makes the result independent of the order the directory lists its entries
  // in.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<TDictionaryInfo> ScanDictionaries(const std::vector<std::string>& folders) {
  std::vector<TDictionaryInfo> list;
  for (const std::string& folder : folders) {
    for (const std::string& indexFile :
         FindIndexFiles(folder + std::string(DictionaryFolderName) + "/")) {
      std::string title = ReadDictionaryTitle(indexFile);
      // Without a title the dictionary would have no name in the menu, and a second one without
      // a title would hide it.
      // File names are UTF-8, titles Windows-1251.
      if (title.empty())
        title = Utf8ToCodePage(std::filesystem::path(indexFile).stem().string(),
                               TCodePage::Windows1251);
      // Titles are compared in lower case, so "Greek" in the first folder hides "GREEK" in a later
      // one; the lookup is linear over the list built so far.
      const std::string key = ToLower1251(title);
      const bool known = std::any_of(list.begin(), list.end(), [&](const TDictionaryInfo& d) {
        return ToLower1251(d.Title) == key;
      });
      if (!known) list.push_back({std::move(title), indexFile});
    }
  }
  // The sort key is the lowered title, "=" and the path, compared bytewise. For example "greek
  // lexicon=..." sorts before "greek=..." because a blank (0x20) is below "=" (0x3D). The sort is
  // stable, so equal keys keep their scan order.
  std::stable_sort(
      list.begin(), list.end(), [](const TDictionaryInfo& a, const TDictionaryInfo& b) {
        return ToLower1251(a.Title + "=" + a.IndexFile) < ToLower1251(b.Title + "=" + b.IndexFile);
      });
  return list;
}

std::vector<uint16_t> DecodeWordEntry(const std::vector<uint8_t>& record) {
  std::vector<uint16_t> numbers;
  // Fewer than two bytes cannot hold the count, so the entry is empty.
  if (record.size() < 2) return numbers;
  const size_t count = RecordFormat::GetLe16(record.data());
  // The count is clamped to the whole numbers present: a 7-byte record claiming 5 gives (7 - 2) /
  // 2 = 2 numbers, and its odd last byte is ignored.
  const size_t present = std::min(count, (record.size() - 2) / 2);
  numbers.reserve(present);
  for (size_t k = 0; k < present; ++k)
    numbers.push_back(RecordFormat::GetLe16(record.data() + 2 + 2 * k));
  return numbers;
}

std::optional<std::vector<uint16_t>> ReadWordEntry(const std::string& indexFile, int i) {
  // A negative entry number returns nothing without opening any file.
  if (i < 0) return std::nullopt;
  // The pair is opened anew, read-only, on every call.
  const auto pair = TRFileStream::CreateFromBase(WordEntryPairName(indexFile), TOpenMode::Read);
  std::optional<std::vector<uint8_t>> record = pair->ReadRecord(i);
  if (!record) return std::nullopt;
  return DecodeWordEntry(*record);
}

void TPictureList::SetText(std::string_view text) {
  lines_.clear();
  for (std::string_view line : SplitLines(text)) {
    // Only the first "=" splits, so "a=b=c" gives the word "a" and the file "b=c".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view name = TrimBlanks(line.substr(0, eq));
    const std::string_view value = TrimBlanks(line.substr(eq + 1));
    if (name.empty() || value.empty()) continue;
    lines_.push_back({std::string(name), std::string(value)});
  }
  // The stable sort keeps duplicate lines in their text order.
  std::stable_sort(lines_.begin(), lines_.end(), [](const TPictureLine& a, const TPictureLine& b) {
    return ToLower1251(a.Name + "=" + a.Value) < ToLower1251(b.Name + "=" + b.Value);
  });
}

bool TPictureList::LoadFromFile(const std::string& fileName) {
  std::optional<std::string> text = ReadWholeFile(fileName);
  // An unreadable file still clears the list, through SetText on an empty text.
  SetText(text ? *text : std::string());
  return text.has_value();
}

int TPictureList::IndexOfName(std::string_view word) const {
  const std::string key = ToLower1251(word);
  // Since the lines are sorted, the first match is the first of that word's pictures.
  for (int i = 0; i < Count(); ++i)
    if (ToLower1251(Line(i).Name) == key) return i;
  return -1;
}

std::string PictureFileName(const std::string& folder, std::string_view value) {
  std::string name = CodePageToUtf8(value, TCodePage::Windows1251);
  // The conversion to UTF-8 comes first; UTF-8 never uses the byte '\' inside a multibyte
  // character, so only real separators change: "Img\cat.jpg" becomes folder + "Img/cat.jpg".
  std::replace(name.begin(), name.end(), '\\', '/');
  return folder + name;
}
