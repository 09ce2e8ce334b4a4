// SPDX-License-Identifier: GPL-2.0-or-later
// Reading typed verse references against one version: TBible::FindBook and ParseReference.

#include <climits>
#include <string>
#include <string_view>

#include "BibleUnit.h"
#include "BookNames.h"
#include "Languages.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t LeadingDigits(std::string_view s) {
  size_t n = 0;
  while (n < s.size() && IsDigit(s[n]))
    ++n;
  return n;
}

// Decimal digits to a number; a number too long for an int stays at INT_MAX, which no chapter
// or verse reaches.
int DigitsValue(std::string_view digits) {
  long long value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

size_t CommonPrefixLength(std::string_view a, std::string_view b) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n])
    ++n;
  return n;
}

}  // namespace

int TBible::FindBook(std::string& s) const {
  const std::string name = SplitBookName(s);
  const int book = AbbreviationBook(name);
  if (book >= 0) {
    s.erase(0, name.size());
    return BookPosition[static_cast<size_t>(book)];
  }

  // The share of the text's first word that agrees with a book's name. The word ends at the first
  // byte that is no letter of the version's language, looking from where the agreement ends.
  const TLanguage& language = Language;
  int bestPosition = -1;
  long long bestEqual = -1, bestWord = 1;  // the best score so far: bestEqual / bestWord
  for (int p = 1; p <= BookCount; ++p) {
    const auto equal = static_cast<long long>(CommonPrefixLength(s, Books[BookOrder[p]].MatchName));
    auto word = static_cast<size_t>(equal);
    while (word < s.size() && language.IsLetter(s[word]))
      ++word;
    const long long wordLength = word == 0 ? 1 : static_cast<long long>(word);  // 0 / 1 for none
    if (equal * bestWord > bestEqual * wordLength) {  // ties keep the lower position
      bestPosition = p;
      bestEqual = equal;
      bestWord = wordLength;
    }
  }
  // More than two thirds of the word, and at least two characters.
  if (bestPosition < 0 || bestEqual < 2 || 3 * bestEqual <= 2 * bestWord) return -1;
  s.erase(0, CommonPrefixLength(s, Books[BookOrder[bestPosition]].Name));
  return bestPosition;
}

TParsedReference TBible::ParseReference(std::string_view text, int position) const {
  TParsedReference result;
  result.Position = position;
  std::string s(text);
  NormalizeBookName(s);
  const int found = FindBook(s);
  const bool bookFound = found >= 0;
  if (bookFound) {
    result.Position = found;
    result.Found = true;
  }

  size_t start = 0;
  while (start < s.size() && !IsDigit(s[start]))
    ++start;
  std::string_view rest = std::string_view(s).substr(start);
  if (rest.empty()) return result;

  const size_t digits = LeadingDigits(rest);
  const int number = DigitsValue(rest.substr(0, digits));
  if (digits == rest.size()) {
    (bookFound ? result.Chapter : result.Verse) = number;
    result.Found = true;
    return result;
  }
  // Chapter, one separator (":", ",", a blank...), verse.
  result.Chapter = number;
  rest.remove_prefix(digits + 1);
  const size_t verseDigits = LeadingDigits(rest);
  if (verseDigits > 0) result.Verse = DigitsValue(rest.substr(0, verseDigits));
  if (verseDigits > 0 && verseDigits == rest.size()) result.Found = true;
  return result;
}
