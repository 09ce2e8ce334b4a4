// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Byte-level fixtures for key index files and the dictionaries built on them: a letter set from
// the bytes it holds, an index file from a letter set and offsets, and a dictionary (index and
// article pair) from its articles.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The 32 bytes of a letter set holding each byte of `letters`.
std::string LetterSetBytes(std::string_view letters);
// The bytes from `first` to `last`, both included (a letter range such as а-я in Windows-1251).
std::string ByteRange(unsigned char first, unsigned char last);
// A whole index file: the letter set of `letters`, then the offsets.
std::string IndexFileBytes(std::string_view letters, const std::vector<int32_t>& offsets);

// A dictionary's three files named BASE.ind, BASE.ibp and BASE.ibf.
struct TDictionaryFiles {
  std::string Base, Index, Pointers, Data;
  explicit TDictionaryFiles(std::string base);
  // Writes article i as record i, blocks back to back in that order, and an index whose key i
  // points at the start of article i (so the articles are given in key order, each beginning with
  // its headword). Returns the key offsets.
  std::vector<int32_t> Write(std::string_view letters,
                             const std::vector<std::string>& articles) const;
};

// One headword of a whole dictionary and its explanations, in the order they are shown.
struct TDictionaryWord {
  std::string Key;
  std::vector<std::string> Explanations;
};

// A whole dictionary as the dictionary window reads it, beside `indexFile` (DIR/BASE.ind):
// record 0 of BASE.ibf/.ibp is `title` (none when empty), each explanation an article that begins
// with its headword and a line break, BASEC.ibf/.ibp the word entries (count, record numbers)
// and the index's key i the start of word i's first article. The words are given in key order,
// each with at least one explanation.
// Returns the article record numbers of each word's explanations.
std::vector<std::vector<int>> WriteDictionary(const std::string& indexFile, std::string_view title,
                                              std::string_view letters,
                                              const std::vector<TDictionaryWord>& words);
