// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A font as the settings file stores it; the GUI maps it to a QFont.

#include <cstdint>
#include <string>

// Style bits as stored under "FontStyle".
enum : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Font character sets (the numbers the settings file stores under "CharSet").
enum : int {
  ANSI_CHARSET = 0,
  DEFAULT_CHARSET = 1,
  GREEK_CHARSET = 161,
  RUSSIAN_CHARSET = 204,
  EASTEUROPE_CHARSET = 238,
};

struct TFontSpec {
  std::string Name = "Verdana";
  int Size = 10;  // points
  int Style = 0;  // fsBold | fsItalic | ...
  int Charset = DEFAULT_CHARSET;
  uint32_t Color = 0;  // 0x00BBGGRR

  bool operator==(const TFontSpec&) const = default;
};
