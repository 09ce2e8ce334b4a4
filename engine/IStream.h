// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// An indexed stream: a record file pair whose data holds keys (a dictionary's headwords, each at
// the start of its article) and an index file beside it that lists where the keys begin, in key
// order, after the set of bytes keys are made of. Keys are read out of the data file on demand;
// only the key offsets are held in memory. The format is described in docs/formats/index-file.md.
//
// Nothing is reported: a pair that cannot be opened gives no keys and no articles, a missing or
// short index file gives no keys, and an offset outside the data file reads as an empty key. An
// index listing more keys than the data file has bytes is damage and gives no keys; it is never
// read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "IndexFormat.h"
#include "RFileStream.h"

class TIStream : public TRFileStream {
 public:
  // Never throws. The letter set is `extraLetters` joined with the index file's. When the pair
  // fails to open (OpenFailed), KeysUnavailable is true and the index file is not read. The index
  // file is opened with `mode` only to be read, never created; when it cannot be read or holds
  // fewer than 32 bytes the stream has no keys.
  TIStream(const std::string& indexFileName, TOpenMode mode, const TLetterSet& extraLetters,
           const std::string& pointerFileName, const std::string& dataFileName);

  bool KeysUnavailable() const { return keysUnavailable_; }
  const std::string& IndexFileName() const { return indexFileName_; }
  const TLetterSet& LetterSet() const { return letterSet_; }
  const std::vector<int32_t>& KeyOffsets() const { return keyOffsets_; }

  int KeyCount() const;
  // Key i (from 0): the longest leading run of letter-set bytes at its offset, at most 32. Empty
  // for i outside 0 .. KeyCount - 1, when KeysUnavailable, and for an offset outside the file.
  std::string KeyAt(int i) const;
  // Binary search by the byte values of the ToLower1251 forms. True with the key's number when
  // found; otherwise false with the number of the first greater key (KeyCount when none is).
  // An empty s is found at 0; an s whose first byte, as typed, is not in the letter set is not
  // found and reports 0.
  bool FindKey(std::string_view s, int& position) const;

 private:
  void ReadIndex(TOpenMode mode);

  TLetterSet letterSet_;
  std::string indexFileName_;
  bool keysUnavailable_ = true;
  std::vector<int32_t> keyOffsets_;
};
