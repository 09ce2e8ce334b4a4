// SPDX-License-Identifier: GPL-2.0-or-later
#include "CaseFunctions.h"

#include <gtest/gtest.h>

TEST(CaseFunctionsTest, MapsExactlyTheListedPairs) {
  // Every byte: lower-casing changes only A-Z, А-Я and the eight extra capitals, and upper-casing
  // is its inverse on exactly those.
  std::string changedByLower;
  for (int c = 0; c < 256; ++c) {
    char ch = static_cast<char>(c);
    if (ToLower1251(ch) != ch) {
      changedByLower += ch;
      EXPECT_EQ(ToUpper1251(ToLower1251(ch)), ch) << c;
    }
  }
  std::string expected;
  for (int c = 'A'; c <= 'Z'; ++c)
    expected += static_cast<char>(c);
  expected += "\x81\x8A\x8C\x8D\x8F\xA3\xAA\xBD";
  for (int c = 0xC0; c <= 0xDF; ++c)
    expected += static_cast<char>(c);
  EXPECT_EQ(changedByLower, expected);
}

TEST(CaseFunctionsTest, ExamplesFromUse) {
  EXPECT_EQ(ToLower1251("\x8F\xBD"), "\x9F\xBE");                            // Џ Ѕ -> џ ѕ
  EXPECT_EQ(ToLower1251("\x80\xA8"), "\x80\xA8");                            // Ђ Ё unchanged
  EXPECT_EQ(ToUpper1251("\x83\xFF"), "\x81\xDF");                            // ѓ я -> Ѓ Я
  EXPECT_EQ(ToUpper1251("\x90\xB8\xB3"), "\x90\xB8\xB3");                    // ђ ё і unchanged
  EXPECT_EQ(ToLower1251("John \xC9\xEE\xE0\xED"), "john \xE9\xEE\xE0\xED");  // Йоан
}
