// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Writes the word list and concordance files of a data set (WordList.txt, WordPoint.bin,
// ConcP.bin, Conc.bin) from a literal table, so tests can build them in a temporary folder.
// The files are written byte by byte from their format, independently of the engine's readers.

#include <cstdint>
#include <string>
#include <vector>

#include "CodePages.h"

struct TWordEntry {
  std::string Word;  // UTF-8; written in the data set's code page
  std::vector<uint16_t> Verses;
};

// Writes the four files into `dir` (ending in '/'). Words are written in the order given, each
// line ended by CR LF. The concordance entries are stored in Conc.bin in reverse word order
// behind a 2-byte pad, so a reader that ignores ConcP.bin reads the wrong entry.
void WriteWordListFiles(const std::string& dir, const std::vector<TWordEntry>& words,
                        TCodePage codePage);

// A small Bulgarian word list in Bulgarian sort order with its verses (Windows-1251 on disk):
// Бог 1 3 5 / бога 2 / вяра 3 4 / ъгъл (no verse) / ьо 7 / юг 65535.
const std::vector<TWordEntry>& BulgarianWords();
