// SPDX-License-Identifier: GPL-2.0-or-later
// The word list and the concordance of a version (WordList.txt, WordPoint.bin, ConcP.bin,
// Conc.bin) under a sound description: every word is read, looked up and has its verses listed.

#include <cstdint>
#include <filesystem>
#include <string>

#include "BibleUnit.h"
#include "DataSetWriter.h"
#include "EngineErrors.h"
#include "FuzzSupport.h"
#include "LargeStringList.h"

namespace {

const char* const Files[] = {"WordList.txt", "WordPoint.bin", "ConcP.bin", "Conc.bin"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpProgram();
  TDataSet set;
  set.Books = {{1, "Битие", "Битие", "Бит", {3, 4}}, {22, "Псалми", "Псалми", "Пс", {2, 2}}};
  for (int k = 1; k <= 11; ++k)
    set.Verses.push_back("стих " + std::to_string(k));
  WriteDataSet(ScratchDir() + "ORT", set);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the four files, then words to look up (one a line)
  const std::vector<std::string> parts = SplitInput(data, size, 5);
  const std::string dir = ScratchDir() + "ORT/";
  for (size_t k = 0; k < 4; ++k)
    PlaceFile(dir + Files[k], parts[k], !parts[k].empty() || k < 2);
  const TBible bible(0);
  TConcList list(bible);
  const int count = bible.WordCount();
  Expect(list.Count() == count, "the concordance list has every word");
  for (int i = 0; i < count && i < 300; ++i) {
    const std::string word = bible.WordAt(i);
    Expect(word.size() <= 255, "no word is longer than a line can be");
    Expect(list.ItemText(i) == word, "the list's item text is the word");
    try {
      const TVerseList verses = bible.ConcordanceList(i);
      Expect(verses.Count() == bible.ConcordanceCount(i), "the count is the list's count");
      (void)list.Item(i);
    } catch (const EFileOpenError&) {
      // ConcP.bin or Conc.bin missing: the documented error
    }
  }
  std::string_view probes = parts[4];
  for (int k = 0; k < 8 && !probes.empty(); ++k) {
    const std::string probe(probes.substr(0, probes.find('\n')));
    probes.remove_prefix(std::min(probes.size(), probe.size() + 1));
    const int found = bible.FindWord(probe);
    Expect(found >= -1 && found <= count, "a word is found at -1 to the count");
    Expect(list.Find(probe) == found, "the list finds what the version finds");
    try {
      TVerseList verses = NewVerseList();
      (void)bible.WordVerses(probe, verses);
    } catch (const EFileOpenError&) {
    }
  }
  return 0;
}
