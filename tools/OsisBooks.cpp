// SPDX-License-Identifier: GPL-2.0-or-later
#include "OsisBooks.h"

#include <array>

namespace {

// The index is the standard book number. Slot 0 is empty and the lookup starts at 1, so no name,
// not even "", maps to 0.
constexpr std::array<std::string_view, 87> kNames = {
    "",       "Gen",    "Exod",   "Lev",    "Num",   "Deut", "Josh",  "Judg",  "Ruth",  "1Sam",
    "2Sam",   "1Kgs",   "2Kgs",   "1Chr",   "2Chr",  "Ezra", "Neh",   "1Esd",  "Tob",   "Jdt",
    "Esth",   "Job",    "Ps",     "Prov",   "Eccl",  "Song", "Wis",   "Sir",   "Isa",   "Jer",
    "Lam",    "EpJer",  "Bar",    "Ezek",   "Dan",   "Hos",  "Joel",  "Amos",  "Obad",  "Jonah",
    "Mic",    "Nah",    "Hab",    "Zeph",   "Hag",   "Zech", "Mal",   "1Macc", "2Macc", "3Macc",
    "2Esd",   "Matt",   "Mark",   "Luke",   "John",  "Acts", "Jas",   "1Pet",  "2Pet",  "1John",
    "2John",  "3John",  "Jude",   "Rom",    "1Cor",  "2Cor", "Gal",   "Eph",   "Phil",  "Col",
    "1Thess", "2Thess", "1Tim",   "2Tim",   "Titus", "Phlm", "Heb",   "Rev",   "PrMan", "AddPs",
    "4Macc",  "Odes",   "PssSol", "PrAzar", "Sus",   "Bel",  "EpLao",
};

}  // namespace

// Linear, exact and case-sensitive comparison over the 86 names; anything unmatched yields 0.
int BookNumberFromOsis(std::string_view osisName) {
  for (size_t k = 1; k < kNames.size(); ++k)
    if (kNames[k] == osisName) return static_cast<int>(k);
  return 0;
}

std::string_view OsisBookName(int bookNumber) {
  // Checked before indexing, so 0, negatives and 87 or more give an empty view.
  if (bookNumber < 1 || bookNumber >= static_cast<int>(kNames.size())) return {};
  return kNames[static_cast<size_t>(bookNumber)];
}
