// SPDX-License-Identifier: GPL-2.0-or-later
#include "ConcordanceBuilder.h"

#include <algorithm>
#include <map>

#include "CaseFunctions.h"

std::vector<TWordEntry> ConcordanceOf(const std::vector<std::string>& verses, TCodePage codePage,
                                      const TLanguage& language) {
  // Keyed by the lower-cased word in the code page, so the map's own order is byte order. Each
  // list grows in ascending verse order because the verses are visited in order.
  std::map<std::string, std::vector<uint16_t>> found;  // code-page word -> verses
  for (size_t k = 0; k < verses.size(); ++k) {
    const std::string text = Utf8ToCodePage(verses[k], codePage);
    // Verse numbers are 1-based: element 0 of `verses` is verse 1.
    const auto verse = static_cast<uint16_t>(k + 1);
    // `i` advances either past one non-letter byte or past a whole run of letters, so each run is
    // taken once.
    for (size_t i = 0; i < text.size();) {
      if (!language.IsLetter(text[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text.size() && language.IsLetter(text[end]))
        ++end;
      std::vector<uint16_t>& list = found[ToLower1251(text.substr(i, end - i))];
      // A repeat within one verse can only equal the last element, since verses come in ascending
      // order. For example, a word twice in verse 3 yields {3}, not {3, 3}.
      if (list.empty() || list.back() != verse) list.push_back(verse);
      i = end;
    }
  }
  std::vector<std::pair<std::string, std::vector<uint16_t>>> sorted(found.begin(), found.end());
  // The map's byte order is replaced by the language's order. The stable sort keeps byte order
  // among words that Compare calls equal.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
    return language.Compare(a.first, b.first) < 0;
  });
  std::vector<TWordEntry> words;
  words.reserve(sorted.size());
  for (auto& [word, list] : sorted)
    words.push_back({CodePageToUtf8(word, codePage), std::move(list)});
  return words;
}
