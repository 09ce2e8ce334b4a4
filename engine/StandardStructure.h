// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The standard structure (BibleStructure.txt in the program folder): books 1 to 86 with the verse
// counts of their chapters. It defines the standard index, which names the same verse in every
// version. One program-wide copy, loaded at start-up.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int StandardBookCount = 86;
// Book numbers run from 1 to 87 (87 lies outside the standard structure).
inline constexpr int MaxBookNo = 87;

struct TStandardBook {
  std::vector<uint8_t> ChapterSizes;  // chapter 1 first
  uint16_t LastVerse = 0;             // standard index of the book's last verse
};

// A verse by book number (or position) and chapter and verse.
struct TVerseRef {
  int Book = 0;
  int Chapter = 0;
  int Verse = 0;
  bool operator==(const TVerseRef&) const = default;
};

// Reads ProgramDir() + "BibleStructure.txt". A missing file throws EFatalFileNotFound; malformed
// numbers EInputError; counts out of range ERangeError; more than 65535 verses EOverflowError. On
// any error the structure loaded before stays.
void LoadStandardStructure();
// The same from a named file.
void LoadStandardStructure(const std::string& fileName);

// Books 1 to 86 (element 0 is unused); all empty until loaded.
const std::array<TStandardBook, StandardBookCount + 1>& StandardBooks();

// The last standard index of book - 1 (0 for book 1), plus the verse counts of chapters 1 to
// chapter - 1 of the book, plus verse. Chapters past the book's last add nothing. 0 for a book
// outside 1 to 86.
int StandardIndex(int book, int chapter, int verse);
// The inverse of StandardIndex over books 1 to 86; an index past the end gives the last chapter
// of book 86 with a verse beyond its count.
TVerseRef SplitStandardIndex(int index);

// Helpers shared with the version numbering. The verses of chapters 1 to chapter - 1 (chapters
// past the end count nothing).
int VersesBeforeChapter(const std::vector<uint8_t>& chapterSizes, int chapter);
// Walks `remainder` (a verse number counted from the book's start) through the chapters: the
// first chapter whose verse count is at least what remains, stopping at the last chapter.
// A book without chapters gives chapter 1 with the whole remainder.
void SplitInBook(const std::vector<uint8_t>& chapterSizes, int remainder, int& chapter, int& verse);
