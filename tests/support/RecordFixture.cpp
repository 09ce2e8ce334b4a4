// SPDX-License-Identifier: GPL-2.0-or-later
#include "RecordFixture.h"

#include <utility>

#include "TempDir.h"

// Low byte first, so Le16(0x1234) is the two bytes 0x34 0x12.
std::string Le16(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The value goes through uint32_t so that negative links come out in two's complement with no sign
// fill from the shift: Le32(-1) is four 0xFF bytes.
std::string Le32(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  std::string bytes;
  for (int k = 0; k < 4; ++k)
    bytes += static_cast<char>((v >> (8 * k)) & 0xFF);
  return bytes;
}

std::string Le32s(std::initializer_list<int32_t> values) {
  std::string bytes;
  for (int32_t v : values)
    bytes += Le32(v);
  return bytes;
}

std::string UsedBlock(std::string_view record) {
  std::string bytes = Le16(static_cast<uint16_t>(record.size())) + std::string(record);
  // The body is padded to at least 4 bytes, the size of the link a FreeBlock carries:
  // UsedBlock("ab") is 02 00 'a' 'b' 00 00, while the length word still says 2.
  if (record.size() < 4) bytes.append(4 - record.size(), '\0');
  return bytes;
}

std::string FreeBlock(uint16_t length, int32_t link, char filler) {
  std::string bytes = Le16(length) + Le32(link);
  // `length` counts the 4-byte link, so FreeBlock(6, link) has 2 filler bytes. Lengths 0 to 4 add
  // none, yet the link is still written.
  if (length > 4) bytes.append(length - 4u, filler);
  return bytes;
}

TPairFiles::TPairFiles(std::string base)
    : Base(std::move(base)), Pointers(Base + ".ibp"), Data(Base + ".ibf") {}

void TPairFiles::Write(std::string_view pointerBytes, std::string_view dataBytes) const {
  WriteFileBytes(Pointers, pointerBytes);
  WriteFileBytes(Data, dataBytes);
}

std::string TPairFiles::PointerBytes() const {
  return ReadFileBytes(Pointers);
}

std::string TPairFiles::DataBytes() const {
  return ReadFileBytes(Data);
}
