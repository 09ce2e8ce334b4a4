// SPDX-License-Identifier: GPL-2.0-or-later
#include "StandardStructure.h"

#include "DataTextReader.h"
#include "EngineErrors.h"
#include "FileRoutines.h"
#include "Settings.h"

namespace {

// Element 0 stays empty so that a book number indexes the array directly; the whole array is
// replaced only by a load that completes.
std::array<TStandardBook, StandardBookCount + 1> standardBooks;

}  // namespace

void LoadStandardStructure() {
  LoadStandardStructure(ProgramDir() + "BibleStructure.txt");
}

void LoadStandardStructure(const std::string& fileName) {
  CheckFileExists(fileName, true);
  TDataTextReader reader(fileName);
  if (!reader.Opened()) throw EFileOpenError(fileName);
  // The books are read into a local array and moved in only at the end, so a throw from the reader
  // or from the overflow check leaves the previous structure in place.
  std::array<TStandardBook, StandardBookCount + 1> books;
  // The running total spans all books, so each LastVerse is the count of verses through that book:
  // a first book with chapters of 31 and 25 verses gets 56, and the second book continues from 56.
  int total = 0;
  for (int book = 1; book <= StandardBookCount; ++book) {
    books[book].ChapterSizes = reader.ReadChapterSizes();
    for (uint8_t size : books[book].ChapterSizes)
      total += size;
    // Checked after every book, before the cast below, so LastVerse never wraps.
    if (total > UINT16_MAX) throw EOverflowError(fileName + ": more than 65535 verses");
    books[book].LastVerse = static_cast<uint16_t>(total);
  }
  standardBooks = std::move(books);
}

const std::array<TStandardBook, StandardBookCount + 1>& StandardBooks() {
  return standardBooks;
}

int VersesBeforeChapter(const std::vector<uint8_t>& chapterSizes, int chapter) {
  int sum = 0;
  // The loop stops at the vector's end, so chapters past the last add nothing; a chapter of 1 or
  // less gives 0.
  for (int k = 1; k < chapter && k <= static_cast<int>(chapterSizes.size()); ++k)
    sum += chapterSizes[static_cast<size_t>(k - 1)];
  return sum;
}

void SplitInBook(const std::vector<uint8_t>& chapterSizes, int remainder, int& chapter,
                 int& verse) {
  const int chapters = static_cast<int>(chapterSizes.size());
  chapter = 1;
  // Sizes {3, 5} with remainder 6: 3 < 6, so the remainder becomes 3 and the chapter 2, the last,
  // giving 2:3. With remainder 3, 3 < 3 fails, giving 1:3.
  while (chapter < chapters && chapterSizes[static_cast<size_t>(chapter - 1)] < remainder) {
    remainder -= chapterSizes[static_cast<size_t>(chapter - 1)];
    ++chapter;
  }
  verse = remainder;
}

int StandardIndex(int book, int chapter, int verse) {
  if (book < 1 || book > StandardBookCount) return 0;
  // For book 2, chapter 1, verse 4 after a 56-verse book 1: 56 + 0 + 4 = 60.
  int before = book == 1 ? 0 : standardBooks[book - 1].LastVerse;
  return before + VersesBeforeChapter(standardBooks[book].ChapterSizes, chapter) + verse;
}

TVerseRef SplitStandardIndex(int index) {
  TVerseRef ref;
  ref.Book = 1;
  // A linear search for the first book whose LastVerse reaches the index; it stops at book 86, so
  // a larger index stays in that book.
  while (ref.Book < StandardBookCount && standardBooks[ref.Book].LastVerse < index)
    ++ref.Book;
  int before = ref.Book == 1 ? 0 : standardBooks[ref.Book - 1].LastVerse;
  // index - before is the verse number counted from the start of the book, which SplitInBook turns
  // into chapter and verse.
  SplitInBook(standardBooks[ref.Book].ChapterSizes, index - before, ref.Chapter, ref.Verse);
  return ref;
}
