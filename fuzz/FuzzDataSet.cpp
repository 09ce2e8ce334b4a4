// SPDX-License-Identifier: GPL-2.0-or-later
// The text files and binary files of a version's data set: BibleTitles.txt, BibleStructure.csv,
// _Diff_.txt, the verse text pair and the cross references. A malformed set is refused with a
// typed error; a set that opens keeps one position per book, and every verse it has splits back
// into its position, chapter and verse.

#include <cstdint>
#include <filesystem>
#include <string>

#include "BibleUnit.h"
#include "EngineErrors.h"
#include "FuzzSupport.h"
#include "StandardStructure.h"

namespace {

const char* const Files[] = {"BibleTitles.txt", "BibleStructure.csv", "_Diff_.txt",
                             "CompactText.bin", "CompactPoint.bin",   "LinksP.bin",
                             "Links.bin"};
constexpr size_t FileCount = sizeof Files / sizeof Files[0];

void Exercise(const TBible& bible) {
  for (int p = 1; p <= bible.BookCount; ++p)
    Expect(bible.BookPosition[bible.BookOrder[p]] == p, "each book has one position");
  int checked = 0;
  for (int p = 1; p <= bible.BookCount && checked < 3000; ++p) {
    const TBook& book = bible.Books[bible.BookOrder[p]];
    for (size_t c = 0; c < book.ChapterSizes.size() && checked < 3000; ++c) {
      for (int v = 1; v <= book.ChapterSizes[c] && checked < 3000; ++v, ++checked) {
        const int index = bible.VerseIndex(p, static_cast<int>(c) + 1, v);
        Expect(bible.SplitIndex(index) == TVerseRef{p, static_cast<int>(c) + 1, v},
               "a verse index splits into its verse");
        (void)bible.ToStandardIndex(bible.BookOrder[p], static_cast<int>(c) + 1, v);
      }
    }
  }
  TVerseReader reader = bible.VerseReader();
  for (int index : {0, 1, 2, static_cast<int>(bible.VerseCount), bible.VerseCount + 1}) {
    (void)bible.ReferenceText(index, false);
    (void)bible.ReferenceText(index, true);
    Expect(reader.VerseText(index) == bible.VerseText(index),
           "the reader reads what VerseText does");
    try {
      (void)bible.CrossReferences(index);
    } catch (const EFileOpenError&) {
      // LinksP.bin without Links.bin: the documented error of a verse that has an entry
    }
  }
  for (int standard : {1, 100, 23145, 31102, 40000})
    (void)bible.FromStandardIndex(standard);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpProgram();
  std::filesystem::create_directories(ScratchDir() + "ORT");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the files above in that order; an empty part stands for a missing file, except the titles
  const std::vector<std::string> parts = SplitInput(data, size, FileCount);
  const std::string dir = ScratchDir() + "ORT/";
  for (size_t k = 0; k < FileCount; ++k)
    PlaceFile(dir + Files[k], parts[k], k == 0 || !parts[k].empty());
  try {
    const TBible bible(0);
    Expect(bible.Found(), "a version with its titles file is found");
    Exercise(bible);
  } catch (const EOrvellaError&) {
    // a malformed description file, refused with its typed error
  }
  return 0;
}
