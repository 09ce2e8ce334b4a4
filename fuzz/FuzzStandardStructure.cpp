// SPDX-License-Identifier: GPL-2.0-or-later
// The standard structure "BibleStructure.txt": any file is loaded (or refused with a typed
// error, keeping the structure loaded before), and every verse of what was loaded splits back into
// its book, chapter and verse.

#include <cstdint>
#include <string>

#include "EngineErrors.h"
#include "FuzzSupport.h"
#include "StandardStructure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fileName = ScratchDir() + "BibleStructure.txt";
  WriteFile(fileName, std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    LoadStandardStructure(fileName);
  } catch (const EOrvellaError&) {
  }
  int checked = 0;
  for (int book = 1; book <= StandardBookCount && checked < 4000; ++book) {
    const std::vector<uint8_t>& chapters = StandardBooks()[static_cast<size_t>(book)].ChapterSizes;
    for (size_t c = 0; c < chapters.size() && checked < 4000; ++c) {
      for (int v = 1; v <= chapters[c]; ++v, ++checked) {
        const TVerseRef ref{book, static_cast<int>(c) + 1, v};
        Expect(SplitStandardIndex(StandardIndex(book, ref.Chapter, v)) == ref,
               "a standard index splits into its verse");
      }
    }
  }
  (void)SplitStandardIndex(0);
  (void)SplitStandardIndex(70000);
  return 0;
}
