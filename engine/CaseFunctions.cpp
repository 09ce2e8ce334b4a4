// SPDX-License-Identifier: GPL-2.0-or-later
#include "CaseFunctions.h"

#include <array>
#include <cstdint>

namespace {

// Two 256-entry maps indexed by byte value. Every byte has an entry, so a lookup needs no range
// check.
struct TCaseTables {
  std::array<uint8_t, 256> Lower;
  std::array<uint8_t, 256> Upper;
};

// Starts from the identity so unpaired bytes map to themselves. Each pair(upper, lower) then sets
// both directions: pair('A', 'a') sets Lower[0x41] = 0x61 and Upper[0x61] = 0x41.
constexpr TCaseTables MakeTables() {
  TCaseTables t{};
  for (int c = 0; c < 256; ++c) {
    t.Lower[c] = static_cast<uint8_t>(c);
    t.Upper[c] = static_cast<uint8_t>(c);
  }
  auto pair = [&t](int upper, int lower) {
    t.Lower[upper] = static_cast<uint8_t>(lower);
    t.Upper[lower] = static_cast<uint8_t>(upper);
  };
  for (int c = 'A'; c <= 'Z'; ++c)
    pair(c, c + 32);
  // Bytes 0xC0 to 0xDF pair with 0xE0 to 0xFF, 32 apart, just as the ASCII letters are.
  for (int c = 0xC0; c <= 0xDF; ++c)
    pair(c, c + 32);
  // Ѓ Љ Њ Ќ Џ Ј Є Ѕ
  constexpr int pairs[][2] = {{0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
                              {0x8F, 0x9F}, {0xA3, 0xBC}, {0xAA, 0xBA}, {0xBD, 0xBE}};
  for (const auto& p : pairs)
    pair(p[0], p[1]);
  return t;
}

// Evaluated at compile time, so the tables exist before any caller runs.
constexpr TCaseTables tables = MakeTables();

}  // namespace

char ToLower1251(char c) {
  // The cast to uint8_t first makes a negative char index 128 to 255 rather than below the array.
  return static_cast<char>(tables.Lower[static_cast<uint8_t>(c)]);
}

char ToUpper1251(char c) {
  return static_cast<char>(tables.Upper[static_cast<uint8_t>(c)]);
}

// Maps a copy byte by byte, so the result always has the input's length.
std::string ToLower1251(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    c = ToLower1251(c);
  return r;
}

std::string ToUpper1251(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    c = ToUpper1251(c);
  return r;
}
