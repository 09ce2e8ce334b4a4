// SPDX-License-Identifier: GPL-2.0-or-later
#include "VersionSlots.h"

#include <algorithm>

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Words in a Bulgarian module's name or description that point to one of the Bulgarian versions
// (0 ORT, 1 bgnew, 2 Veren, 3 38, 4 Tzrg). Latin letters are compared in lower case; Cyrillic
// words are listed as written with and without a capital.
struct THint {
  std::string_view Word;  // lower case
  int Version;
};
constexpr THint kBulgarianHints[] = {
    {"veren", 2},     {"верен", 2},    {"Верен", 2},    {"carigrad", 4}, {"tsarigrad", 4},
    {"tzarigrad", 4}, {"цариград", 4}, {"Цариград", 4}, {"1938", 3},     {"1940", 3},
    {"synod", 0},     {"синод", 0},    {"Синод", 0},
};

}  // namespace

std::vector<int> SuitableVersions(std::string_view language, std::string_view name,
                                  std::string_view description, bool strongNumbers) {
  const std::string code = Lower(language.substr(0, language.find_first_of("-_")));
  if (code == "bg") {
    const std::string text = Lower(name) + " " + Lower(description);
    std::vector<int> versions;
    for (const THint& hint : kBulgarianHints)
      if (text.find(hint.Word) != std::string::npos &&
          std::find(versions.begin(), versions.end(), hint.Version) == versions.end())
        versions.push_back(hint.Version);
    for (int v = 0; v <= 4; ++v)
      if (std::find(versions.begin(), versions.end(), v) == versions.end()) versions.push_back(v);
    return versions;
  }
  if (code == "sr") return {5};
  if (code == "ru") return {6};
  if (code == "ro") return {7};
  if (code == "en") return {strongNumbers ? 8 : 9};
  if (code == "grc" || code == "el") return {10};
  if (code == "la") return {11};
  return {};
}
