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
