// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Constants of the record file pair and the slot stream, and the little-endian codecs every
// reader and writer of them shares. The layout is described in docs/formats/record-file-pair.md.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace RecordFormat {

// Pointer file: one signed 32-bit slot per record number.
inline constexpr int64_t SlotSize = 4;
// A slot or a free-chain link that names no block.
inline constexpr int32_t NoBlock = -1;

// Data file: the free-list head, then the blocks.
inline constexpr int64_t HeadOffset = 0;
inline constexpr int64_t HeadSize = 4;
inline constexpr int64_t FirstBlockOffset = HeadSize;

// A block: a 16-bit length word, then a body of at least MinBody bytes (a free block keeps its
// link in the first 4 bytes of the body).
inline constexpr int64_t LengthSize = 2;
inline constexpr int64_t LinkSize = 4;
inline constexpr int64_t MinBody = 4;
inline constexpr int64_t MinBlockSize = LengthSize + MinBody;
inline constexpr size_t MaxRecordLength = 65535;
// Record numbers run from 0 to this (a pointer file of at most 64 MiB). Verses, notes, audio
// marks and dictionary articles all stay below 65536.
inline constexpr int MaxRecordNumber = (1 << 24) - 1;
// A free block is split only when the rest can hold its own length word and link.
inline constexpr int64_t MinSplitRemainder = LengthSize + LinkSize;
// Offsets are signed 32-bit: the data file cannot grow past this.
inline constexpr int64_t MaxDataFileSize = INT32_MAX;

// Line-index pairs: a line ends at a carriage return and is read in chunks of this size. A line
// feed before the carriage return (a file with LF line ends) and a line longer than any word can
// be are damage.
inline constexpr char LineEnd = '\r';
inline constexpr char LineFeed = '\n';
inline constexpr size_t LineChunk = 16;
inline constexpr size_t MaxLineLength = 255;

// Extensions of a pair named from a base name.
inline constexpr std::string_view DataFileExt = ".ibf";
inline constexpr std::string_view PointerFileExt = ".ibp";

// The one message the pair ever shows.
inline constexpr std::string_view FreeSpaceListError = "Free space list error";

inline uint16_t GetLe16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int32_t GetLe32(const uint8_t* p) {
  uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(v);
}
inline void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutLe32(uint8_t* p, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k)
    p[k] = static_cast<uint8_t>(v >> (8 * k));
}

// Little-endian values appended to a byte string (writers that build whole files in memory).
inline void AppendLe16(std::string& bytes, uint16_t v) {
  bytes += static_cast<char>(v & 0xFF);
  bytes += static_cast<char>(v >> 8);
}
inline void AppendLe32(std::string& bytes, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes += static_cast<char>((v >> shift) & 0xFF);
}

}  // namespace RecordFormat
