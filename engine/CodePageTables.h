// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Characters of bytes 0x80 to 0xFF of each code page (engine-internal).

namespace codepage_tables {

extern const char16_t kWindows1250High[128];
extern const char16_t kWindows1251High[128];
extern const char16_t kWindows1252High[128];
extern const char16_t kWindows1253High[128];

}  // namespace codepage_tables
