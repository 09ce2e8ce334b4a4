// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The entries of a history list (the verse history, the word box's search history, the
// dictionary's word history) as plain values, and the history file they are kept in
// (docs/formats/history-file.md). TBibleComboBox shows them; the logic lives here, where tests
// run it without a screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Days since 1899-12-30, the time of day as the fraction.
using TDateTime = double;

// The local date and time now.
TDateTime DateTimeNow();

// The order of the entries, stored as 0, 1, 2.
enum class TSorted { byText = 0, byTime = 1, byIndex = 2 };

struct THistoryEntry {
  std::string Text;  // 8-bit, in the code page of the list's box
  TDateTime Time = 0;
  uint16_t Number = 0;  // the owner's: a verse index, an explanation number

  bool operator==(const THistoryEntry&) const = default;
};

// A text is cut to this many bytes when it is added; a longer line in a file is damage.
inline constexpr size_t MaxHistoryTextLength = 4096;
// Bytes of a history file beyond this are not read (the entry they cut is damage).
inline constexpr size_t MaxHistoryFileSize = 16u << 20;

class THistoryList {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  const THistoryEntry& Entry(int i) const { return entries_[static_cast<size_t>(i)]; }
  const std::vector<THistoryEntry>& Entries() const { return entries_; }

  TSorted Sorted() const { return sorted_; }
  // Reorders the entries by selection sort into ascending order of the new mode's key: for each
  // position from the first, the entry with the smallest key from there on (the first found on
  // ties) is swapped into it.
  void SetSorted(TSorted mode);

  // The index of the entry whose text equals `text` without regard to case (ToLower1251); -1.
  int IndexOfText(std::string_view text) const;

  // Adds an entry at the place its key takes among the entries, which are in ascending order of
  // the mode's key (before entries with an equal key); an entry with the same text (case ignored)
  // is moved there instead and takes the given spelling, number and time. Line breaks in the text
  // become blanks, and a text longer than MaxHistoryTextLength is cut. Returns the entry's index;
  // an empty text changes nothing and gives -1.
  int Add(uint16_t number, std::string_view text, TDateTime time);
  // Inserts at `index` (0 to Count), the text made fit as by Add.
  void Insert(int index, uint16_t number, std::string_view text, TDateTime time);
  void Clear() { entries_.clear(); }

  // The time of the entry reached last, and the entries on either side of it in time.
  TDateTime CurrentTime = 0;
  int BackIndex() const { return backIndex_; }
  int NextIndex() const { return nextIndex_; }
  // BackIndex := the entry with the greatest time below CurrentTime (the first on ties; a time of
  // 0 or less never qualifies), NextIndex := the entry with the least time above it; -1 for none.
  void UpdateButtons();

  // The history file's bytes: the mode, `boxText`, then time, number and text of each entry.
  std::string FileText(std::string_view boxText) const;
  // Replaces the entries (and the mode) by those of a history file's bytes, in file order, up to
  // the first damage; CurrentTime := the greatest time read (0 with none), then UpdateButtons.
  // Returns false when damage ended the reading early.
  bool ReadFileText(std::string_view bytes);

 private:
  // The place of an entry with `entry`'s key among the entries (before equal keys).
  int PlaceOf(const THistoryEntry& entry) const;
  bool KeyLess(const THistoryEntry& a, const THistoryEntry& b) const;

  std::vector<THistoryEntry> entries_;
  TSorted sorted_ = TSorted::byTime;
  int backIndex_ = -1;
  int nextIndex_ = -1;
};

// A time as the history file writes it: 23 characters, a blank (or "-"), one digit, ".", 14
// digits, "E", the exponent's sign and four digits (" 3.77751234567890E+0004").
std::string FormatHistoryTime(TDateTime time);

// Writes the list's file atomically, creating its folder when missing. False when it cannot be
// written; the old file is then left as it was.
bool SaveHistoryFile(const std::string& fileName, const THistoryList& list,
                     std::string_view boxText);
// Empties the list, then reads the file when it is a regular file (a missing file or a folder
// gives an empty list). Returns false when damage ended the reading early.
bool LoadHistoryFile(const std::string& fileName, THistoryList& list);

// Where a damaged history file went: the next save writes only the entries before the damage,
// so the whole file is first kept under another name.
struct TKeptHistoryFile {
  std::string Name;  // the name it is kept under; empty when it could not be kept
  bool New = false;  // false: it already was kept under that name (nothing to tell again)
};
// Keeps `fileName` as "<fileName>.damaged" (".damaged2" to ".damaged99" when taken): a second
// name for the same file (a hard link), or where the file system has none, the file renamed.
TKeptHistoryFile KeepDamagedHistoryFile(const std::string& fileName);
