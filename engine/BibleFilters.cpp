// The filters a word search applies to verse lists: word order and phrase, checked against the
// verse text, and the books chosen for searching.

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
  const size_t p = static_cast<size_t>(FindWholeWord(letters, words[0], t));
  if (p == 0) return false;
  size_t e = p + words[0].size() - 1;
  for (size_t k = 1; k < words.size(); ++k) {
    if (e >= t.size()) return false;
    const size_t q = static_cast<size_t>(FindWholeWord(letters, words[k], t.substr(e)));
    if (q == 0) return false;
    e = e + q + words[k].size();
  }
  return true;
}

// Mode 2: the words follow one another with only non-letters (blanks, punctuation, digits,
// Strong's markup) between them. When a word does not match, the phrase is tried again from the
// next whole-word occurrence of the first word at or after the place where the comparison failed.
bool WordsAsPhrase(const TLanguage::TByteSet& letters, std::string_view t,
                   std::span<const std::string> words) {
  const std::string& first = words[0];
  size_t found = static_cast<size_t>(FindWholeWord(letters, first, t));
  if (found == 0) return false;
  size_t pos = found - 1 + first.size();  // 0-based, just after the first word
  for (;;) {                              // each round starts later than the one before
    size_t cur = pos;
    bool matched = true;
    for (size_t k = 1; k < words.size(); ++k) {
      while (cur < t.size() && !IsLetter(letters, t[cur]))
        ++cur;
      const std::string& w = words[k];
      const size_t end = cur + w.size();
      if (t.compare(cur, w.size(), w) == 0 && (end >= t.size() || !IsLetter(letters, t[end]))) {
        cur = end;
      } else {
        matched = false;
        break;
      }
    }
    if (matched) return true;
    if (cur >= t.size()) return false;
    found = static_cast<size_t>(FindWholeWord(letters, first, t.substr(cur)));
    if (found == 0) return false;
    pos = cur + found - 1 + first.size();
  }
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
