// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Writing (and, for verification and merging, reading) the files of a Bible data set
// (docs/formats/data-set.md): titles, structure, shifts, verse text, word list and concordance,
// cross references. Texts given here are already bytes of the version's code page.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "VerseWords.h"

// The files a Bible data set consists of; an import replaces all of them and nothing else.
std::span<const char* const> DataSetFileNames();

// `dir` with a trailing '/'.
std::string FolderPath(const std::string& dir);

// Writes `bytes` as the whole file; throws EWriteError when that fails.
void WriteWholeFile(const std::string& fileName, const std::string& bytes);

struct TTitleBook {
  int Number = 0;  // standard book number 1 to 87
  std::string Title, Name, Abbreviation;
};

// The text of BibleTitles.txt: the count and the book numbers on the first line, then titles,
// names and abbreviations, one a line, lines ended by CR LF.
std::string TitlesText(const std::vector<TTitleBook>& books);

// The text of BibleStructure.csv: one book a line, its chapter count and the verse counts.
std::string StructureText(const std::vector<std::vector<uint8_t>>& books);

struct TDiffRecord {
  int Book = 0;
  int Chapter = 0;
  int FirstVerse = 0;
  int ChapterShift = 0;
  int VerseShift = 0;
  bool operator==(const TDiffRecord&) const = default;
};
// The text of _Diff_.txt: one record a line, "book chapter verse chapterShift verseShift".
std::string DiffText(const std::vector<TDiffRecord>& records);
// The records of a data set's _Diff_.txt by the engine's rules (EInputError, ERangeError); none
// when the file does not exist.
std::vector<TDiffRecord> ReadDiffRecords(const std::string& dir);

// CompactText.bin + CompactPoint.bin through the record file pair, replacing old files: record k
// is texts[k]; an empty text leaves the record absent (the pointer file still has a slot for it).
void WriteVerseTexts(const std::string& dir, const std::vector<std::string>& texts);

// WordList.txt (CR LF lines), WordPoint.bin (offset of each line), Conc.bin (the entries, verse
// lists, in word order) and ConcP.bin (each entry's position in 2-byte units).
void WriteWordFiles(const std::string& dir, const std::vector<TWordListEntry>& words);

// LinksP.bin (one slot per verse of the version, -1 where a verse has no references) and
// Links.bin (the entries in verse order). links[k] are the references of the verse with version
// index k + 1, ascending without repetitions; an empty list writes no entry (slot -1).
void WriteLinkFiles(const std::string& dir, const std::vector<std::vector<uint16_t>>& links);

// The books and chapter sizes of a data set, read from BibleTitles.txt and BibleStructure.csv
// with the engine's rules (EInputError, ERangeError, EOverflowError; EFileOpenError when a file is
// missing).
struct TDataSetShape {
  std::vector<int> BookNumbers;                    // in the version's order
  std::vector<std::vector<uint8_t>> ChapterSizes;  // by position - 1
  int VerseCount = 0;

  // Position (from 1) of a book number, 0 when the version lacks it (the later one when listed
  // twice, as the reader does).
  int Position(int bookNumber) const;
  // Version index of a verse, or 0 when the book, chapter or verse lies outside the structure.
  int VerseIndex(int bookNumber, int chapter, int verse) const;
};
TDataSetShape ReadDataSetShape(const std::string& dir);

// The cross references of a data set by version index - 1 (verseCount lists); entries that cannot
// be read whole are left out and described in `problems`. Missing files give empty lists.
std::vector<std::vector<uint16_t>> ReadLinkFiles(const std::string& dir, int verseCount,
                                                 std::vector<std::string>& problems);

// Where the standard numbering's verses are in a version: each verse of the version placed the
// way the program places it (its chapter's last shift record that starts at or before it, in
// file order). Where several verses of the version land on one standard verse, the first counts.
class TStandardPlaces {
 public:
  TStandardPlaces(const TDataSetShape& shape, const std::vector<TDiffRecord>& shifts);
  // The version index of standard book (1 to 86) chapter:verse; 0 when the version lacks it.
  int VersionIndex(int book, int chapter, int verse) const;

 private:
  static uint32_t Key(int book, int chapter, int verse) {
    return static_cast<uint32_t>(book) << 16 | static_cast<uint32_t>(chapter) << 8 |
           static_cast<uint32_t>(verse);
  }
  std::unordered_map<uint32_t, uint16_t> indexes_;
};
