// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The words of verse texts, as the word list and concordance of a data set hold them, and the
// builder of that list. The importer and `verify` share these rules (docs/import.md):
//
// - a word is a run of the language's letters (TLanguage::Letters);
// - footnotes ('{' ... '}') hold no words of the text;
// - in versions with Strong's numbers, each run of digits inside '<' ... '>' is a word (the
//   number as the text writes it, "07225"), and codes in '(' ... ')' are no words.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Languages.h"

// Calls `word` for every word of `text` (bytes in the language's code page), in order.
void ForEachVerseWord(std::string_view text, const TLanguage& language, bool strongNumbers,
                      const std::function<void(std::string_view)>& word);

// The word with every upper-case letter of the language's alphabet (and A to Z) made lower case.
std::string FoldWordCase(std::string_view word, const TLanguage& language);

struct TWordListEntry {
  std::string Word;              // the form written into WordList.txt
  std::vector<uint16_t> Verses;  // ascending version indexes
};

// Collects the words of a version's verses and gives the sorted word list with its concordance.
// Forms that differ only in letter case are one word; the form written is the lower-case one when
// the word occurs in lower case anywhere, else its most frequent form (of equally frequent ones
// the one with the fewest capitals, then the first in byte order).
class TWordIndex {
 public:
  TWordIndex(const TLanguage& language, bool strongNumbers);

  // Verses must come in ascending order of their version index.
  void AddVerse(uint16_t verse, std::string_view text);

  // Sorted by the language's Compare, each word once; words that Compare finds equal although
  // their lower-case forms differ are merged into one entry (their verses united).
  std::vector<TWordListEntry> Build() const;

  size_t OccurrenceCount() const { return occurrences_; }

 private:
  struct TGroup {
    std::unordered_map<std::string, uint32_t> Forms;  // each spelling met and how often
    std::vector<uint16_t> Verses;
  };
  const TLanguage& language_;
  bool strongNumbers_;
  std::array<char, 256> lower_;                     // the lower-case partner of every byte
  std::unordered_map<std::string, TGroup> groups_;  // by the lower-case form
  size_t occurrences_ = 0;
};
