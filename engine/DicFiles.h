// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The files of the dictionaries beside the key index (docs/formats/dictionary.md): a dictionary's
// title and word entries, the folders dictionaries are found in, and the picture list that
// illustrates words. Text is Windows-1251. Nothing here reports damage: what cannot be read
// reads as empty.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Name of a dictionary folder and of the picture list inside a program or installation folder.
inline constexpr std::string_view DictionaryFolderName = "Dictionaries";
inline constexpr std::string_view PictureListName = "Pictures/DicPictures.txt";

// One dictionary: its title (record 0 of its article pair) and the full path of its index file.
struct TDictionaryInfo {
  std::string Title;
  std::string IndexFile;

  bool operator==(const TDictionaryInfo&) const = default;
};

// The title of the dictionary whose index file is `indexFile`: record 0 of BASE.ibf/BASE.ibp.
// Empty when the pair cannot be opened or has no record 0.
std::string ReadDictionaryTitle(const std::string& indexFile);

// The record file pair of the word entries: the index file's extension replaced by "C.ibp"
// (BASEC.ibp, and BASEC.ibf beside it).
std::string WordEntryPairName(const std::string& indexFile);

// The index files ("*.ind", the extension in any case) directly inside `folder`, full paths,
// sorted by name. A folder that is missing or cannot be read gives none.
std::vector<std::string> FindIndexFiles(const std::string& folder);

// The dictionaries of `folders` (each a folder that holds a "Dictionaries" folder, ending in '/'),
// scanned in the order given: one per title, the first met winning, sorted without regard to
// case (ToLower1251) by title, "=" and path. A dictionary whose title record is empty or missing
// is listed under its file's base name, so that it can still be told apart and chosen.
std::vector<TDictionaryInfo> ScanDictionaries(const std::vector<std::string>& folders);

// A word entry: the record numbers of a word's explanations in its dictionary's article pair, in
// the order they are shown. The record holds a 16-bit count, then that many 16-bit numbers
// (little-endian); a record shorter than its count says gives the numbers it holds.
std::vector<uint16_t> DecodeWordEntry(const std::vector<uint8_t>& record);
// Entry `i` of the word entries of the dictionary whose index file is `indexFile`; nothing when
// the record is absent or the pair cannot be opened.
std::optional<std::vector<uint16_t>> ReadWordEntry(const std::string& indexFile, int i);

// One line of the picture list: a word and a picture file named relative to the list's folder.
struct TPictureLine {
  std::string Name;
  std::string Value;
};

// The picture list: lines of word "=" file, sorted without regard to case by the whole line so
// that the pictures of a word stand together.
class TPictureList {
 public:
  // Replaces the lines by those of `text` (CR LF, LF or CR). Blanks around the word and the file
  // are dropped; a line without "=", with an empty word or an empty file is passed over.
  void SetText(std::string_view text);
  // Reads the file; false (and no lines) when it cannot be read.
  bool LoadFromFile(const std::string& fileName);

  int Count() const { return static_cast<int>(lines_.size()); }
  bool Empty() const { return lines_.empty(); }
  // Line i (0 .. Count - 1).
  const TPictureLine& Line(int i) const { return lines_[static_cast<size_t>(i)]; }
  // The first line whose word equals `word` without regard to case; -1 when none does.
  int IndexOfName(std::string_view word) const;

 private:
  std::vector<TPictureLine> lines_;
};

// The picture file of a line's value, given the list's folder (ending in '/'): the value in
// UTF-8 with '\' read as '/'.
std::string PictureFileName(const std::string& folder, std::string_view value);
