// SPDX-License-Identifier: GPL-2.0-or-later
#include "VersionTable.h"

#include <array>
#include <stdexcept>

#include "CaseFunctions.h"

namespace {

// Chapter and psalm words are Windows-1251 bytes for the Cyrillic rows (Глава, Псалом, ПСАЛОМ,
// Голова) and ASCII elsewhere.
const std::array<TVersionInfo, VersionCount> kVersions = {{
    {"ORT\\", "Synod", "\xC3\xEB\xE0\xE2\xE0 ", "  \xCF\xF1\xE0\xEB\xEE\xEC ", 24, false, false, 0},
    {"bgnew\\", "", "\xC3\xEB\xE0\xE2\xE0 ", "  \xCF\xF1\xE0\xEB\xEE\xEC ", 53, false, false, 0},
    {"Veren\\", "Veren", "\xC3\xEB\xE0\xE2\xE0 ", "  \xCF\xF1\xE0\xEB\xEE\xEC ", 24, false, false,
     0},
    {"38\\", "bg38", "\xC3\xEB\xE0\xE2\xE0 ", "  \xCF\xF1\xE0\xEB\xEE\xEC ", 25, false, false, 0},
    {"Tzrg\\", "bg14", "\xC3\xEB\xE0\xE2\xE0 ", "  \xCF\xD1\xC0\xCB\xCE\xCC ", 26, false, false, 0},
    {"Srb\\", "Srb", "\xC3\xEE\xEB\xEE\xE2\xE0 ", "\xCF\xF1\xE0\xEB\xEE\xEC ", 27, false, false, 2},
    {"RU\\", "Rus", "\xC3\xEE\xEB\xEE\xE2\xE0 ", "\xCF\xF1\xE0\xEB\xEE\xEC ", 27, true, false, 3},
    {"ROM\\", "Rom", "Capitolul ", "Psalmul ", 48, true, false, 4},
    {"KJVSN\\", "KJVSn", "Chapter ", "Psalm ", 28, false, true, 5},
    {"ASV\\", "ASV", "Chapter ", "Psalm ", 29, false, false, 5},
    {"Gr\\", "GrNt", "", "", 30, false, true, 6},
    {"VUL\\", "Vulg", "Caput ", "Psalmus ", 31, false, false, 7},
}};

}  // namespace

const TVersionInfo& VersionInfo(int versionNo) {
  // Any number outside 0 to VersionCount - 1 throws, so callers need no range check of their own.
  if (versionNo < 0 || versionNo >= VersionCount)
    throw std::out_of_range("version number " + std::to_string(versionNo));
  return kVersions[static_cast<size_t>(versionNo)];
}

std::string VersionFolder(int versionNo) {
  std::string_view dir = VersionInfo(versionNo).Directory;
  // Every Directory entry ends in a backslash, and dropping it gives the bare folder name: "ORT\"
  // becomes "ORT".
  return std::string(dir.substr(0, dir.size() - 1));
}

TCodePage VersionCodePage(int versionNo) {
  // The code page follows the version's Language field.
  return LanguageCodePage(VersionInfo(versionNo).Language);
}

std::optional<int> FindVersion(std::string_view name) {
  // Only names of one or two digits are read as numbers, which keeps stoi within range; larger
  // numbers go on to the folder search.
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos &&
      name.size() <= 2) {
    int no = std::stoi(std::string(name));
    if (no < VersionCount) return no;  // "38" falls through to the folder of version 3
  }
  // One trailing separator of either kind is dropped, so "ASV\" and "ASV/" both match the folder
  // "ASV".
  if (!name.empty() && (name.back() == '\\' || name.back() == '/')) name.remove_suffix(1);
  // The match ignores case through Windows-1251 lowering on both sides: "asv" finds ASV.
  std::string wanted = ToLower1251(name);
  for (int no = 0; no < VersionCount; ++no) {
    if (ToLower1251(VersionFolder(no)) == wanted) return no;
  }
  return std::nullopt;
}
