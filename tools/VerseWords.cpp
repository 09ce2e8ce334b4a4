// SPDX-License-Identifier: GPL-2.0-or-later
#include "VerseWords.h"

#include <algorithm>
#include <array>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The lower-case partner of every byte: the language's alphabet pairs its letters by position
// (lower half first), and A to Z fold as well.
std::array<char, 256> LowerTable(const TLanguage& language) {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[static_cast<size_t>(c)] = static_cast<char>(c);
  for (int c = 'A'; c <= 'Z'; ++c)
    table[static_cast<size_t>(c)] = static_cast<char>(c + 32);
  const std::string& alphabet = language.Alphabet();
  // The pairing goes by position. With an alphabet "abAB", half is 2, so byte 'A' at index 2 maps
  // to 'a' at index 0, and an odd last byte pairs with nothing. This loop runs after the A to Z
  // loop, so its pairs win where both cover a byte.
  const size_t half = alphabet.size() / 2;
  for (size_t k = 0; k < half; ++k)
    table[static_cast<uint8_t>(alphabet[half + k])] = alphabet[k];
  return table;
}

}  // namespace

void ForEachVerseWord(std::string_view text, const TLanguage& language, bool strongNumbers,
                      const std::function<void(std::string_view)>& word) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    // A footnote is skipped whole, and one with no closing brace swallows the rest of the text.
    if (c == '{') {
      const size_t end = text.find('}', i + 1);
      i = end == std::string_view::npos ? n : end + 1;
    } else if (strongNumbers && c == '(') {
      const size_t end = text.find(')', i + 1);
      i = end == std::string_view::npos ? n : end + 1;
    } else if (strongNumbers && c == '<') {
      size_t end = text.find('>', i + 1);
      if (end == std::string_view::npos) end = n;
      size_t k = i + 1;
      while (k < end) {
        if (!IsDigit(text[k])) {
          ++k;
          continue;
        }
        const size_t start = k;
        while (k < end && IsDigit(text[k]))
          ++k;
        word(text.substr(start, k - start));
      }
      i = end == n ? n : end + 1;
    } else if (language.IsLetter(c)) {
      const size_t start = i;
      while (i < n && language.IsLetter(text[i]))
        ++i;
      word(text.substr(start, i - start));
    } else {
      ++i;
    }
  }
}

std::string FoldWordCase(std::string_view word, const TLanguage& language) {
  // The table is built anew on each call, while TWordIndex keeps its own copy in lower_.
  const std::array<char, 256> table = LowerTable(language);
  std::string folded(word);
  for (char& c : folded)
    c = table[static_cast<uint8_t>(c)];
  return folded;
}

TWordIndex::TWordIndex(const TLanguage& language, bool strongNumbers)
    : language_(language), strongNumbers_(strongNumbers), lower_(LowerTable(language)) {}

void TWordIndex::AddVerse(uint16_t verse, std::string_view text) {
  std::string folded;
  ForEachVerseWord(text, language_, strongNumbers_, [&](std::string_view word) {
    ++occurrences_;
    folded.assign(word);
    for (char& c : folded)
      c = lower_[static_cast<uint8_t>(c)];
    TGroup& group = groups_[folded];
    ++group.Forms[std::string(word)];
    // Verses arrive in ascending order, so checking only the last entry keeps Verses sorted and
    // free of duplicates, which set_union in Build relies on.
    if (group.Verses.empty() || group.Verses.back() != verse) group.Verses.push_back(verse);
  });
}

std::vector<TWordListEntry> TWordIndex::Build() const {
  std::vector<TWordListEntry> entries;
  entries.reserve(groups_.size());
  for (const auto& [lower, group] : groups_) {
    std::string form;
    if (group.Forms.count(lower) != 0) {
      form = lower;
    } else {
      uint32_t best = 0;
      size_t bestCapitals = 0;
      for (const auto& [spelling, count] : group.Forms) {
        size_t capitals = 0;
        // Folding keeps the length, so each byte that differs from the lower-case key is a
        // capital.
        for (size_t k = 0; k < spelling.size(); ++k)
          if (spelling[k] != lower[k]) ++capitals;
        // Form starts empty and best at 0, so the first spelling always wins the first round. With
        // "Lord" and "LORD" both seen 3 times, "Lord" wins with 1 capital against 4.
        if (count > best || (count == best && (capitals < bestCapitals ||
                                               (capitals == bestCapitals && spelling < form)))) {
          best = count;
          bestCapitals = capitals;
          form = spelling;
        }
      }
    }
    entries.push_back({form, group.Verses});
  }
  std::sort(entries.begin(), entries.end(), [&](const TWordListEntry& a, const TWordListEntry& b) {
    // Byte order breaks ties, so words Compare finds equal come out adjacent in a fixed order, the
    // byte-smaller first.
    const int order = language_.Compare(a.Word, b.Word);
    return order != 0 ? order < 0 : a.Word < b.Word;
  });
  // Words the sort order cannot tell apart would make the list ambiguous: keep one of them.
  std::vector<TWordListEntry> merged;
  merged.reserve(entries.size());
  for (TWordListEntry& entry : entries) {
    // The entry kept is the first in byte order, and later equal words only add their verses.
    if (!merged.empty() && language_.Compare(merged.back().Word, entry.Word) == 0) {
      std::vector<uint16_t> both;
      std::set_union(merged.back().Verses.begin(), merged.back().Verses.end(), entry.Verses.begin(),
                     entry.Verses.end(), std::back_inserter(both));
      merged.back().Verses = std::move(both);
      continue;
    }
    merged.push_back(std::move(entry));
  }
  return merged;
}
