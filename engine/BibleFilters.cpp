// SPDX-License-Identifier: GPL-2.0-or-later
// The filters a word search applies to verse lists: word order and phrase, checked against the
// verse text, and the books chosen for searching.

#include <algorithm>
#include <span>
#include <vector>

#include "BibleUnit.h"
#include "CaseFunctions.h"

namespace {

bool IsLetter(const TLanguage::TByteSet& letters, char c) {
  return letters[static_cast<unsigned char>(c)];
}

// Mode 1: each word after the first stands somewhere after the one before it. The positions
// follow the 1-based counting of the algorithm so that its off-by-one steps stay visible: after
// the first word `e` is its last byte, after each later word one past it, and every search starts
// at e + 1.
bool WordsInOrder(const TLanguage::TByteSet& letters, std::string_view t,
                  std::span<const std::string> words) {
  const TWordSpan first = FindSearchedWord(letters, words[0], t);
  if (first.Start == 0) return false;
  size_t e = static_cast<size_t>(first.Start + first.Length) - 1;
  for (size_t k = 1; k < words.size(); ++k) {
    if (e >= t.size()) return false;
    const TWordSpan next = FindSearchedWord(letters, words[k], t.substr(e));
    if (next.Start == 0) return false;
    e = e + static_cast<size_t>(next.Start + next.Length);
  }
  return true;
}

// Mode 2: the words follow one another with only non-letters (blanks, punctuation, digits,
// Strong's markup) between them. When a word does not match, the phrase is tried again from the
// next whole-word occurrence of the first word at or after the place where the comparison failed.
bool WordsAsPhrase(const TLanguage::TByteSet& letters, std::string_view t,
                   std::span<const std::string> words) {
  TWordSpan found = FindSearchedWord(letters, words[0], t);
  if (found.Start == 0) return false;
  size_t pos = static_cast<size_t>(found.Start - 1 + found.Length);  // just after the first word
  for (;;) {  // each round starts later than the one before
    size_t cur = pos;
    bool matched = true;
    for (size_t k = 1; k < words.size(); ++k) {
      while (cur < t.size() && !IsLetter(letters, t[cur]))
        ++cur;
      const size_t end = SearchedWordEndAt(letters, words[k], t, cur);
      if (end == std::string_view::npos) {
        matched = false;
        break;
      }
      cur = end;
    }
    if (matched) return true;
    if (cur >= t.size()) return false;
    found = FindSearchedWord(letters, words[0], t.substr(cur));
    if (found.Start == 0) return false;
    pos = cur + static_cast<size_t>(found.Start - 1 + found.Length);
  }
}

bool IsPrefix(std::string_view word) {
  return !word.empty() && word.back() == '*';
}

// The end of the letters that run from `at`.
size_t WordEnd(const TLanguage::TByteSet& letters, std::string_view text, size_t at) {
  while (at < text.size() && IsLetter(letters, text[at]))
    ++at;
  return at;
}

}  // namespace

int FindWholeWord(const TLanguage::TByteSet& letters, std::string_view word,
                  std::string_view text) {
  if (word.empty()) return 0;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(word, from);
    if (at == std::string_view::npos) return 0;
    const size_t end = at + word.size();
    const bool freeBefore = at == 0 || !IsLetter(letters, text[at - 1]);
    const bool freeAfter = end == text.size() || !IsLetter(letters, text[end]);
    if (freeBefore && freeAfter) return static_cast<int>(at + 1);
    from = at + 1;
  }
}

TWordSpan FindSearchedWord(const TLanguage::TByteSet& letters, std::string_view word,
                           std::string_view text) {
  if (!IsPrefix(word)) {
    const int start = FindWholeWord(letters, word, text);
    return {start, start > 0 ? static_cast<int>(word.size()) : 0};
  }
  const std::string_view prefix = word.substr(0, word.size() - 1);
  if (prefix.empty()) return {};
  for (size_t at = text.find(prefix); at != std::string_view::npos;
       at = text.find(prefix, at + 1)) {
    if (at > 0 && IsLetter(letters, text[at - 1])) continue;
    const size_t end = WordEnd(letters, text, at + prefix.size());
    return {static_cast<int>(at + 1), static_cast<int>(end - at)};
  }
  return {};
}

size_t SearchedWordEndAt(const TLanguage::TByteSet& letters, std::string_view word,
                         std::string_view text, size_t at) {
  const std::string_view stem = IsPrefix(word) ? word.substr(0, word.size() - 1) : word;
  if (stem.empty() || text.compare(std::min(at, text.size()), stem.size(), stem) != 0)
    return std::string_view::npos;
  const size_t end = at + stem.size();
  if (IsPrefix(word)) return WordEnd(letters, text, end);
  return end >= text.size() || !IsLetter(letters, text[end]) ? end : std::string_view::npos;
}

int TBible::FindWholeWord(std::string_view word, std::string_view text) const {
  return ::FindWholeWord(Language.Letters(), word, text);
}

bool TBible::HoldsWords(std::string_view lowerText, int mode,
                        std::span<const std::string> words) const {
  const TLanguage::TByteSet& letters = Language.Letters();
  return mode == 1 ? WordsInOrder(letters, lowerText, words)
                   : WordsAsPhrase(letters, lowerText, words);
}

void TBible::FilterByOrder(TVerseList& list, int mode,
                           const std::vector<std::string>& words) const {
  if ((mode != 1 && mode != 2) || words.size() < 2 || list.Absent()) return;
  for (const std::string& word : words)
    if (word.empty()) return;  // the parser never makes an empty word
  std::vector<uint16_t> kept;
  kept.reserve(list.Count());
  TVerseReader reader = VerseReader();
  for (uint16_t verse : list.Verses())
    if (HoldsWords(ToLower1251(reader.VerseText(verse)), mode, words)) kept.push_back(verse);
  list = TVerseList::FromVerses(kept);
}

void TBible::FilterByBooks(TVerseList& list, const TBookFlags& flags) const {
  if (list.Absent()) return;
  std::vector<uint16_t> kept;
  kept.reserve(list.Count());
  // The list is ascending, so the book position only moves forward; as in SplitIndex, a verse
  // past the last book's end counts as the last book's.
  int position = 1;
  for (uint16_t verse : list.Verses()) {
    while (position < BookCount && Books[BookOrder[position]].LastVerse < verse)
      ++position;
    if (BookCount > 0 && flags[BookOrder[position]]) kept.push_back(verse);
  }
  list = TVerseList::FromVerses(kept);
}
