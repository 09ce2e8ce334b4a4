// SPDX-License-Identifier: GPL-2.0-or-later
#include "BookNames.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <numeric>

#include "CaseFunctions.h"
#include "EngineErrors.h"
#include "FileRoutines.h"
#include "StandardStructure.h"
#include "StringRoutines.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A whole text as a decimal integer with an optional sign, as the conversion of the table's
// values demands; anything else is a conversion error.
int ToInteger(const std::string& value) {
  std::string_view digits = value;
  // std::from_chars rejects a leading '+', so one is dropped first. "+-5" keeps its '+' and fails.
  // A lone "+" is left as it is and fails too.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  int result = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
  if (error != std::errc() || end != digits.data() + digits.size())
    throw EConvertError("'" + value + "' is not a valid integer value");
  return result;
}

TAbbreviations& ProgramAbbreviations() {
  // The function-local static is built on first use, so the table exists and is empty before any
  // load.
  static TAbbreviations table;
  return table;
}

}  // namespace

bool IsBookLetter(char c) {
  auto u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0xC0) return true;
  switch (u) {
    case 0x81:
    case 0x83:  // Ѓ ѓ
    case 0x8A:
    case 0x9A:  // Љ љ
    case 0x8C:
    case 0x9C:  // Њ њ
    case 0x8D:
    case 0x9D:  // Ќ ќ
    case 0x8F:
    case 0x9F:  // Џ џ
    case 0xA3:
    case 0xBC:  // Ј ј
    case 0xBD:
    case 0xBE:  // Ѕ ѕ
      return true;
    default:
      return false;
  }
}

bool IsBookAlphanumeric(char c) {
  return IsDigit(c) || IsBookLetter(c);
}

void NormalizeBookName(std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    // At a letter-digit boundary a blank is inserted at i, so s[i] becomes that blank, for example
    // "1цар" becomes "1 цар".
    if (i > 0 &&
        ((IsBookLetter(s[i - 1]) && IsDigit(s[i])) || (IsDigit(s[i - 1]) && IsBookLetter(s[i]))))
      s.insert(i, 1, ' ');  // kept below: both its neighbours are alphanumerics
    if (s[i] == ' ') {
      // After an erase, i stays put, so a run of blanks shrinks to its last one, which is kept
      // only between two alphanumerics. "а  б" becomes "а б", and blanks at either end or beside
      // punctuation go.
      bool keep =
          i > 0 && i + 1 < s.size() && IsBookAlphanumeric(s[i - 1]) && IsBookAlphanumeric(s[i + 1]);
      if (keep)
        ++i;
      else
        s.erase(i, 1);
    } else {
      ++i;
    }
  }
  if (s.empty()) return;
  s = ToLower1251(s);
  size_t first = 0;
  // The first book letter is upper-cased ("1 цар" becomes "1 Цар"). When none comes before the
  // last character, the last character is the one passed to ToUpper1251.
  while (first + 1 < s.size() && !IsBookLetter(s[first]))
    ++first;
  s[first] = ToUpper1251(s[first]);
}

std::string SplitBookName(std::string_view s) {
  size_t end = s.size();
  // The search starts at index 1, so a leading digit stays part of the name. "1 Цар 3:5" stops at
  // the '3', and dropping the trailing blank gives "1 Цар".
  for (size_t i = 1; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      end = i;
      break;
    }
  }
  while (end > 0 && s[end - 1] == ' ')
    --end;
  return std::string(s.substr(0, end));
}

TAbbreviations TAbbreviations::LoadFromFile(const std::string& fileName) {
  std::error_code error;
  // The error_code overload does not throw. A path whose status cannot be read counts as not
  // existing here.
  if (!std::filesystem::exists(fileName, error)) throw EFatalFileNotFound(fileName);
  const std::optional<std::string> text = ReadWholeFile(fileName);
  if (!text) throw EFileOpenError(fileName);
  return FromText(*text);
}

TAbbreviations TAbbreviations::FromText(std::string_view text) {
  std::vector<TEntry> read;
  for (std::string_view line : SplitLines(text)) {
    size_t equals = line.find('=');
    // An empty name is skipped. The '=' search stops at the first '=', so a value may itself hold
    // further '=' signs.
    if (equals == std::string_view::npos || equals == 0) continue;
    read.push_back({std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))});
  }
  std::vector<std::string> keys;
  keys.reserve(read.size());
  for (const TEntry& entry : read)
    keys.push_back(ToLower1251(entry.Name));

  // Sorting a permutation keeps the file order among equal names, so lookups find the earlier.
  std::vector<size_t> order(read.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The keys are compared as plain std::string bytes. This is the same order the default
  // std::lower_bound in Book searches by.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });

  TAbbreviations table;
  table.entries_.reserve(read.size());
  table.keys_.reserve(read.size());
  for (size_t k : order) {
    table.entries_.push_back(std::move(read[k]));
    table.keys_.push_back(std::move(keys[k]));
  }
  return table;
}

int TAbbreviations::Book(std::string_view name) const {
  std::string key = ToLower1251(name);
  auto found = std::lower_bound(keys_.begin(), keys_.end(), key);
  // The stable sort puts equal keys in file order, so lower_bound lands on the earliest line with
  // that name.
  if (found == keys_.end() || *found != key) return -1;
  // The value is converted only at lookup, so a bad value throws EConvertError here and never
  // while loading.
  int book = ToInteger(entries_[static_cast<size_t>(found - keys_.begin())].Value);
  return book >= 1 && book <= MaxBookNo ? book : -1;
}

const TAbbreviations& Abbreviations() {
  return ProgramAbbreviations();
}

void SetAbbreviations(TAbbreviations table) {
  ProgramAbbreviations() = std::move(table);
}

void LoadAbbreviations(const std::string& fileName) {
  SetAbbreviations(TAbbreviations::LoadFromFile(fileName));
}

int AbbreviationBook(std::string_view name) {
  return Abbreviations().Book(name);
}
