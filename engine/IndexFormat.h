// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Constants of the key index file that sits beside a record file pair, and the codec of its
// letter set. The layout is described in docs/formats/index-file.md.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The bytes that may occur in a key: bit c is set when byte value c may.
using TLetterSet = std::bitset<256>;

namespace IndexFormat {

// The letter set: 256 bits, bit (c mod 8) of byte (c div 8) for byte value c.
inline constexpr int64_t LetterSetOffset = 0;
inline constexpr int64_t LetterSetSize = 32;
// Then signed 32-bit offsets into the data file, one per key, in ascending key order.
inline constexpr int64_t FirstKeyOffset = LetterSetOffset + LetterSetSize;
inline constexpr int64_t KeyOffsetSize = 4;
// A key is at most this many bytes long.
inline constexpr size_t MaxKeyLength = 32;

// Extension of a dictionary's index file.
inline constexpr std::string_view IndexFileExt = ".ind";

inline TLetterSet DecodeLetterSet(const uint8_t* bytes) {
  TLetterSet set;
  for (size_t c = 0; c < 256; ++c)
    set[c] = ((bytes[c / 8] >> (c % 8)) & 1) != 0;
  return set;
}

inline void EncodeLetterSet(const TLetterSet& set, uint8_t* bytes) {
  for (size_t k = 0; k < LetterSetSize; ++k)
    bytes[k] = 0;
  for (size_t c = 0; c < 256; ++c)
    if (set[c]) bytes[c / 8] = static_cast<uint8_t>(bytes[c / 8] | (1u << (c % 8)));
}

inline bool InLetterSet(const TLetterSet& set, char c) {
  return set.test(static_cast<unsigned char>(c));
}

}  // namespace IndexFormat
