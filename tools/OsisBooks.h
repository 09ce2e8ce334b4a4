// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The OSIS book names (as SWORD's versifications spell them) of the standard book numbers 1 to 86
// (data/README.md lists both).

#include <string_view>

// 0 when the name belongs to no standard book ("AddEsth", "4Ezra", ...). Case matters, as in OSIS.
int BookNumberFromOsis(std::string_view osisName);

// "" outside 1 to 86.
std::string_view OsisBookName(int bookNumber);
