// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Writes small Bible data sets for tests from literal tables. Texts are given in UTF-8 and
// written in the data set's code page. The verse-text pair is written byte by byte from its
// format (head -1, then the blocks back to back, one pointer slot per record), independently of
// the engine's TRFileStream.
//
// To add a file kind (word list, concordance...), add its table to TDataSet and a writer called
// from WriteDataSet.

#include <optional>
#include <string>
#include <vector>

#include "CodePages.h"
#include "WordListFixture.h"

struct TDataSetBook {
  int Number = 0;  // book number 1 to 87
  std::string Title, Name, Abbreviation;
  std::vector<int> ChapterSizes;
};

struct TDataSet {
  TCodePage CodePage = TCodePage::Windows1251;
  std::vector<TDataSetBook> Books;  // in the version's order
  // Verse texts by version index - 1; an empty text is an absent record.
  std::vector<std::string> Verses;
  // _Diff_.txt as it stands (ASCII); nothing: no such file.
  std::optional<std::string> Diff;
  bool WriteStructure = true;  // BibleStructure.csv
  bool WriteText = true;       // CompactText.bin and CompactPoint.bin
  bool WriteLinks = false;     // an empty LinksP.bin
  // WordList.txt, WordPoint.bin, ConcP.bin and Conc.bin; nothing: no such files.
  std::optional<std::vector<TWordEntry>> Words;
};

// BibleTitles.txt of the set, lines ended by CR LF.
std::string TitlesFileText(const TDataSet& set);
// BibleStructure.csv of the set: one book per line.
std::string StructureFileText(const std::vector<std::vector<int>>& books);

// Writes the set's files into `folder` (created when missing; ends in '/').
void WriteDataSet(const std::string& folder, const TDataSet& set);

// The record file pair's bytes: the data file and the pointer file for records 0, 1, ...; an
// empty record is absent (slot -1).
struct TRecordPairBytes {
  std::string Data, Pointers;
};
TRecordPairBytes RecordPairBytes(const std::vector<std::string>& records);
void WriteRecordPair(const std::string& pointerFile, const std::string& dataFile,
                     const std::vector<std::string>& records);

// A small standard structure for tests: books 1 to 86, each with the given chapter sizes where
// `special` names the book, else one chapter of 2 verses.
std::vector<std::vector<int>> SmallStandardStructure(
    const std::vector<std::pair<int, std::vector<int>>>& special);
// Writes BibleStructure.txt into the program folder.
void WriteStandardStructure(const std::string& programDir,
                            const std::vector<std::vector<int>>& books);
