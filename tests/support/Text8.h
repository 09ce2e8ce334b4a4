#pragma once

// Test texts written as UTF-16 literals and turned into the 8-bit bytes the engine works on
// (Cyrillic as Windows-1251, Greek as Windows-1253, Latin-1 as it is).

#include <string>
#include <string_view>

#include "ClipbrdRoutines.h"

inline std::string Text8(std::u16string_view text) {
  return WideTo8Bit(text);
}
