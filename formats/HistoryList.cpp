// SPDX-License-Identifier: GPL-2.0-or-later
#include "HistoryList.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <type_traits>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "AtomicFile.h"
#include "CaseFunctions.h"
#include "PosixFile.h"

namespace {

// Days from 1899-12-30 to 1970-01-01.
constexpr double UnixEpochDays = 25569.0;
constexpr double SecondsPerDay = 86400.0;

// Cuts to MaxHistoryTextLength bytes before blanking line ends, so the result is never longer than
// ReadFileText accepts for a text line.
std::string FitText(std::string_view text) {
  std::string fitted(text.substr(0, MaxHistoryTextLength));
  // Each entry is one line of the file.
  std::replace(fitted.begin(), fitted.end(), '\r', ' ');
  std::replace(fitted.begin(), fitted.end(), '\n', ' ');
  return fitted;
}

// Lines ended by LF, a CR before it dropped; the last line may lack its end.
class TLineReader {
 public:
  explicit TLineReader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  bool Next(std::string_view& line) {
    if (AtEnd()) return false;
    size_t end = bytes_.find('\n', pos_);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = bytes_.size();
    line = bytes_.substr(pos_, end - pos_);
    // Past the LF, or at the end when the last line has none, so AtEnd then holds and Next returns
    // false.
    pos_ = ended ? end + 1 : end;
    // Only a CR just before the LF goes: "abc\r\n" gives "abc".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

void SkipBlanks(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
}

// from_chars skips no leading blanks, hence SkipBlanks first. On success `s` loses the number; on
// failure it keeps all but the blanks.
template <class T>
bool ReadNumber(std::string_view& s, T& value) {
  SkipBlanks(s);
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>)
    result = std::from_chars(begin, end, value, std::chars_format::general);
  else
    result = std::from_chars(begin, end, value);
  // A value outside T's range sets ec too, so a number too big for T fails here.
  if (result.ec != std::errc() || result.ptr == begin) return false;
  s.remove_prefix(static_cast<size_t>(result.ptr - begin));
  return true;
}

}  // namespace

// Local time as days since 1899-12-30: Unix seconds plus the zone's offset and the sub-second
// fraction, over 86400, plus 25569; noon of 1970-01-01 at offset 0 gives 25569.5.
TDateTime DateTimeNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(seconds);
  return UnixEpochDays +
         (static_cast<double>(seconds) + static_cast<double>(local.tm_gmtoff) + fraction) /
             SecondsPerDay;
}

// Any mode but byText and byIndex orders by Time.
bool THistoryList::KeyLess(const THistoryEntry& a, const THistoryEntry& b) const {
  switch (sorted_) {
    case TSorted::byText:
      return a.Text < b.Text;  // ordinal: std::string compares bytes unsigned
    case TSorted::byIndex:
      return a.Number < b.Number;
    case TSorted::byTime:
      break;
  }
  return a.Time < b.Time;
}

// lower_bound needs entries_ ordered by the current key; a new entry goes before any entry with an
// equal key.
int THistoryList::PlaceOf(const THistoryEntry& entry) const {
  const auto it = std::lower_bound(
      entries_.begin(), entries_.end(), entry,
      [this](const THistoryEntry& a, const THistoryEntry& b) { return KeyLess(a, b); });
  return static_cast<int>(it - entries_.begin());
}

// Reorders entries_ by the new key, so that PlaceOf's binary search holds afterwards.
void THistoryList::SetSorted(TSorted mode) {
  sorted_ = mode;
  for (size_t i = 0; i < entries_.size(); ++i) {
    size_t smallest = i;
    for (size_t j = i + 1; j < entries_.size(); ++j)
      if (KeyLess(entries_[j], entries_[smallest])) smallest = j;
    if (smallest != i) std::swap(entries_[i], entries_[smallest]);
  }
}

// Compares lower-cased texts, so "Love" finds "love". The size test skips lowering entries whose
// length differs from `wanted`.
int THistoryList::IndexOfText(std::string_view text) const {
  const std::string wanted = ToLower1251(text);
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Text.size() == wanted.size() && ToLower1251(entries_[i].Text) == wanted)
      return static_cast<int>(i);
  return -1;
}

// The fitted text is compared, so texts that differ only beyond MaxHistoryTextLength count as one.
// The older entry is removed before PlaceOf, and removing keeps the remaining order.
int THistoryList::Add(uint16_t number, std::string_view text, TDateTime time) {
  if (text.empty()) return -1;
  THistoryEntry entry{FitText(text), time, number};
  const int existing = IndexOfText(entry.Text);
  if (existing >= 0) entries_.erase(entries_.begin() + existing);
  const int place = PlaceOf(entry);
  entries_.insert(entries_.begin() + place, std::move(entry));
  return place;
}

// The index is clamped (-3 gives 0, past the end gives Count()); no order or duplicate check is
// made.
void THistoryList::Insert(int index, uint16_t number, std::string_view text, TDateTime time) {
  index = std::clamp(index, 0, Count());
  entries_.insert(entries_.begin() + index, THistoryEntry{FitText(text), time, number});
}

// backIndex_ is the latest entry strictly before CurrentTime, nextIndex_ the earliest strictly
// after, -1 when none. With times 3, 5, 7 and CurrentTime 5 they are the entries at 3 and 7.
// Because the comparisons are strict, the first of equal times wins, and a time at or below 0 is
// never back.
void THistoryList::UpdateButtons() {
  backIndex_ = -1;
  nextIndex_ = -1;
  TDateTime back = 0;
  TDateTime next = 1e20;
  for (int i = 0; i < Count(); ++i) {
    const TDateTime t = entries_[static_cast<size_t>(i)].Time;
    if (t < CurrentTime && t > back) {
      back = t;
      backIndex_ = i;
    }
    if (t > CurrentTime && t < next) {
      next = t;
      nextIndex_ = i;
    }
  }
}

// A sign character (blank or '-'), 15 significant digits, then the exponent with its sign and four
// digits: 45000.5 gives " 4.50005000000000E+0004", 0.5 gives " 5.00000000000000E-0001". Non-finite
// times are written as 0.
std::string FormatHistoryTime(TDateTime time) {
  if (!std::isfinite(time)) time = 0;
  char digits[40];
  // Locale-independent: the program's locale may write a decimal comma.
  const auto result = std::to_chars(digits, digits + sizeof digits, std::fabs(time),
                                    std::chars_format::scientific, 14);
  const std::string_view text(digits, static_cast<size_t>(result.ptr - digits));
  const size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
  std::string out;
  out += time < 0 ? '-' : ' ';
  out += text.substr(0, e);
  out += 'E';
  out += text[e + 1];
  const std::string exp = std::to_string(exponent);
  out += std::string(4 - std::min<size_t>(4, exp.size()), '0') + exp;
  return out;
}

// The sorted mode, the box's text, then per entry a "time number" line and its text line, all
// CRLF-ended; ReadFileText reads this back.
std::string THistoryList::FileText(std::string_view boxText) const {
  std::string text = std::to_string(static_cast<int>(sorted_)) + "\r\n" + FitText(boxText) + "\r\n";
  for (const THistoryEntry& entry : entries_) {
    text += FormatHistoryTime(entry.Time) + " " + std::to_string(entry.Number) + "\r\n";
    text += entry.Text + "\r\n";
  }
  return text;
}

// Returns whether the whole text was read. Entries keep the file's order, and those before the
// first bad entry are kept. An empty text reads as a whole empty list.
bool THistoryList::ReadFileText(std::string_view bytes) {
  entries_.clear();
  CurrentTime = 0;
  bool whole = true;
  if (bytes.size() > MaxHistoryFileSize) {
    // Only whole lines count; the entry the limit cuts is damage.
    bytes = bytes.substr(0, MaxHistoryFileSize);
    const size_t lastEnd = bytes.rfind('\n');
    bytes = bytes.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
    whole = false;
  }
  TLineReader lines(bytes);
  std::string_view line;
  int mode = 0;
  if (lines.Next(line)) {
    // A mode outside 0 to 2 leaves the list empty.
    if (!ReadNumber(line, mode) || mode < 0 || mode > 2) {
      whole = false;
    } else {
      SetSorted(static_cast<TSorted>(mode));
      lines.Next(line);  // the box's text at the time of saving, not used
      bool first = true;
      while (lines.Next(line)) {
        TDateTime time = 0;
        int number = 0;
        std::string_view text;
        if (!ReadNumber(line, time) || !std::isfinite(time) || !ReadNumber(line, number) ||
            number < 0 || number > UINT16_MAX || !lines.Next(text) ||
            text.size() > MaxHistoryTextLength) {
          whole = false;
          break;
        }
        entries_.push_back(THistoryEntry{std::string(text), time, static_cast<uint16_t>(number)});
        // CurrentTime becomes the latest time read, 0 with no entries.
        CurrentTime = first ? time : std::max(CurrentTime, time);
        first = false;
      }
    }
  }
  UpdateButtons();
  return whole;
}

bool SaveHistoryFile(const std::string& fileName, const THistoryList& list,
                     std::string_view boxText) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  // The folder's error is not reported; the write's result is what is returned.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  return WriteFileAtomically(fileName, list.FileText(boxText));
}

// A file that cannot be opened reads as an empty list and returns true.
bool LoadHistoryFile(const std::string& fileName, THistoryList& list) {
  TPosixFile file;
  std::string bytes;
  if (file.Open(fileName, TOpenMode::Read, false)) {
    const auto size = static_cast<size_t>(std::max<int64_t>(0, file.Size()));
    // One byte past the limit, so ReadFileText can see that the file exceeds MaxHistoryFileSize
    // and report it as not whole.
    bytes.resize(std::min(size, MaxHistoryFileSize + 1));
    bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  }
  return list.ReadFileText(bytes);
}

// lstat: a link or anything but a regular file keeps nothing. Tries "name.damaged", then
// "name.damaged2" to "name.damaged99"; true when this call made the name, false when the file
// already had it.
TKeptHistoryFile KeepDamagedHistoryFile(const std::string& fileName) {
  struct stat file {};
  if (::lstat(fileName.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return {};
  for (int n = 1; n < 100; ++n) {
    const std::string kept = fileName + ".damaged" + (n == 1 ? "" : std::to_string(n));
    struct stat other {};
    if (::lstat(kept.c_str(), &other) == 0) {
      // Loaded again before a save replaced it: the file already has this second name.
      if (other.st_dev == file.st_dev && other.st_ino == file.st_ino) return {kept, false};
      continue;
    }
    // A hard link leaves the file under its own name as well; where linking fails for a reason
    // other than a taken name, the file is renamed instead.
    if (::link(fileName.c_str(), kept.c_str()) == 0 ||
        (errno != EEXIST && ::rename(fileName.c_str(), kept.c_str()) == 0)) {
      (void)SyncFolderOf(kept);
      return {kept, true};
    }
    // A name taken after its lstat moves on to the next number; any other failure gives up.
    if (errno != EEXIST) return {};
  }
  return {};
}
