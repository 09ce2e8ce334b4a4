// SPDX-License-Identifier: GPL-2.0-or-later
// Word search expressions: any text, in each search mode, against a small Bulgarian version with
// its word list and concordance. The result is ascending, its lines and description are made,
// and the words are found in the result's verses.

#include <algorithm>
#include <cstdint>
#include <string>

#include "BibleUnit.h"
#include "FuzzSupport.h"
#include "WordSearch.h"

namespace {

const TBible* Bible = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpProgram();
  Bible = &AlphaBetaVersion();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int order = data[0] % 3;
  TBookFlags range;
  range.set();
  if (data[0] & 4) range.reset(51);  // Matthew out of the range
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::unique_ptr<TSearchNode> root = ParseSearch(*Bible, text, order, range);
  if (!root) return 0;
  const auto verses = root->Verses.Verses();
  Expect(std::adjacent_find(verses.begin(), verses.end(),
                            [](uint16_t a, uint16_t b) { return a >= b; }) == verses.end(),
         "a search result is ascending");
  (void)Description(root.get());
  for (int i = 0; i <= root->Verses.Count() + 1 && i < 20; ++i)
    (void)ResultLine(*Bible, *root, i, (i & 1) != 0);
  (void)FindInText(*Bible, *root, text);
  return 0;
}
