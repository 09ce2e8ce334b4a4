// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Byte-level fixtures for record file pairs: little-endian values spelled out, blocks built from
// their parts, and a pair written from two byte strings.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

std::string Le16(uint16_t value);
std::string Le32(int32_t value);
// The concatenation of 32-bit slots or links.
std::string Le32s(std::initializer_list<int32_t> values);
// A used block: the length word, the bytes, zero padding to 4 bytes.
std::string UsedBlock(std::string_view record);
// A free block: the length word, the link, then `length - 4` filler bytes (none below 4).
std::string FreeBlock(uint16_t length, int32_t link, char filler = '\0');

// A pair's two files named BASE.ibp and BASE.ibf.
struct TPairFiles {
  std::string Base, Pointers, Data;
  explicit TPairFiles(std::string base);
  void Write(std::string_view pointerBytes, std::string_view dataBytes) const;
  std::string PointerBytes() const;
  std::string DataBytes() const;
};
