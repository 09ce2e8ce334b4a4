// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Tests write their texts in UTF-8; Bulgarian data sets and lists hold Windows-1251.

#include <string>

#include "CodePages.h"

inline std::string Cp(const std::string& utf8) {
  return Utf8ToCodePage(utf8, TCodePage::Windows1251);
}
