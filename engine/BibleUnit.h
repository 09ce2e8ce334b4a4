// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// One opened Bible version: its books, chapter structure, verse numbering and verse text, read
// from its data-set folder (docs/formats/data-set.md). Text is bytes in the version's code page.
//
// Numbering: the version index counts the version's verses from 1 in its own book order; the
// standard index counts the verses of the standard structure (StandardStructure.h). A book has a
// number (1 to 87, the same book in every version; 22 is the Psalms) and, in a version, a
// position (its place in the version's order, from 1).

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BookNames.h"
#include "FileRoutines.h"
#include "FontSpec.h"
#include "Languages.h"
#include "RFileStream.h"
#include "StandardStructure.h"
#include "VerseList.h"
#include "VersionTable.h"

class TBible;
class TDataTextReader;

// Serves the texts of a run of verses (a chapter, the candidates of an order or phrase filter)
// through one open of the version's CompactPoint.bin/CompactText.bin, which stay open for the
// reader's life. VerseText(i) returns exactly what TBible::VerseText(i) returns, verse by verse,
// in any order; no text is kept between calls, only the two open files. A version not found, or
// a pair that cannot be opened, gives empty texts. The TBible must outlive its readers; main
// thread only, like the pair.
//
//   TVerseReader reader = bible.VerseReader();
//   for (int i = first; i <= last; ++i) Show(reader.VerseText(i));
class TVerseReader {
 public:
  explicit TVerseReader(const TBible& bible);
  TVerseReader(TVerseReader&&) noexcept;
  TVerseReader& operator=(TVerseReader&&) noexcept;
  ~TVerseReader();

  std::string VerseText(int index);

 private:
  std::unique_ptr<TRFileStream> text_;  // null when the version was not found
};

// One flag per book number 1 to 87 (bit 0 unused): the books a search looks in.
using TBookFlags = std::bitset<MaxBookNo + 1>;

// A version numbers verses differently from the standard from (Chapter, FirstVerse) on.
struct TShift {
  uint8_t Chapter = 0;
  uint8_t FirstVerse = 0;
  int8_t ChapterShift = 0;
  int8_t VerseShift = 0;
  bool operator==(const TShift&) const = default;
};

struct TBook {
  std::string Title;                  // printed above the book's chapters
  std::string Name;                   // used in references
  std::string Abbreviation;           // used in abbreviated references
  std::string MatchName;              // Name as NormalizeBookName gives it, to match typed names
  std::vector<uint8_t> ChapterSizes;  // verse count of each chapter, chapter 1 first
  uint16_t LastVerse = 0;             // version index of the book's last verse
};

class TBible {
 public:
  // Finds the version's data set (in DataFolders(): the user's data folder, then the shared one
  // of an installed program; else in the folder remembered as "SetupPath", else one the user
  // selects) and reads its description files and its settings.
  // A version not found leaves DataDir empty and reads nothing more. Malformed files throw
  // EInputError (a book listed twice in BibleTitles.txt among them), ERangeError or
  // EOverflowError. Settings must exist (CreateSettings).
  explicit TBible(int versionNo);
  // Writes Font and Bookmarks back to the settings (see SaveSettings) unless the version was not
  // found (its settings were never read); a failed write is shown through UserPrompts().
  ~TBible();
  TBible(const TBible&) = delete;
  TBible& operator=(const TBible&) = delete;

  // The letters, sort order and keyboard layout of the version's language; made first of all, and
  // its character set becomes the font's once the font has been read.
  TLanguage Language;
  std::string DataDir;  // the data-set folder in use, ending in '/'; empty when not found
  // UserDataDir() + the version's folder + '/': where the user's files of the version (its
  // histories) are kept, whichever folder its data set comes from.
  std::string DefaultDir;
  uint16_t VersionNo = 0;
  uint16_t VerseCount = 0;
  uint16_t BookCount = 0;
  std::array<uint16_t, MaxBookNo + 1> BookOrder{};     // [1..87]: book number at each position
  std::array<uint16_t, MaxBookNo + 1> BookPosition{};  // [0..87]: position of each book, 0 = none
  std::array<TBook, MaxBookNo + 1> Books;              // [1..87], by book number
  std::vector<std::string> Bookmarks;                  // ReferenceText of each bookmarked verse
  TFontSpec Font;
  // Line index over the word list (WordPoint.bin over WordList.txt), open for the object's life;
  // null when the version was not found or WordPoint.bin has more slots than WordList.txt bytes.
  std::unique_ptr<TRFileStream> WordList;
  bool NoLinks = true;  // the folder has no LinksP.bin
  // [1..86]: the shifts of _Diff_.txt in version numbering and restated in standard numbering.
  std::array<std::vector<TShift>, StandardBookCount + 1> VersionShifts;
  std::array<std::vector<TShift>, StandardBookCount + 1> StandardShifts;

  const TVersionInfo& Info() const { return VersionInfo(VersionNo); }
  bool Found() const { return !DataDir.empty(); }

  // The position of book number `book` in the version's order; 0 when the version lacks it or the
  // number lies outside 1 to 87.
  int PositionOf(int book) const {
    return book >= 1 && book <= MaxBookNo ? BookPosition[static_cast<size_t>(book)] : 0;
  }
  // The LastVerse of the book at position - 1 (0 for position 1) plus the verses of chapters 1
  // to chapter - 1 plus verse; chapter and verse are not checked. 0 for a position outside 1 to
  // BookCount.
  int VerseIndex(int position, int chapter, int verse) const;
  // Position (in Book), chapter and verse of a version index; an index past the end gives the
  // last chapter of the last book with a verse beyond its count. All zero when the version has
  // no books.
  TVerseRef SplitIndex(int index) const;
  // Record index - 1 of CompactText.bin/CompactPoint.bin, opened for this read only; empty when
  // the files cannot be opened or the record is absent.
  std::string VerseText(int index) const;
  // A reader for a run of verses: the pair opened once for all of them (TVerseReader below).
  TVerseReader VerseReader() const;
  std::string VerseTextAt(int position, int chapter, int verse) const;
  // The book's Name (or Abbreviation), " ", chapter, ":", verse; empty for an index outside 1 to
  // VerseCount.
  std::string ReferenceText(int index, bool abbreviated) const;
  // The psalm word for book 22, the chapter word for any other.
  std::string ChapterWord(int book) const;
  bool HasStrongNumbers() const { return Info().StrongNumbers; }

  // Book number, chapter and verse in the version's numbering to a standard index.
  int ToStandardIndex(int book, int chapter, int verse) const;
  // Chapter and verse of the standard numbering turned in place into the version's.
  void ToVersionVerse(int book, int& chapter, int& verse) const;
  // The version index of a standard index; 0 when the version lacks the book.
  int FromStandardIndex(int standardIndex) const;

  // The word list and concordance (BibleWords.cpp). Words are numbered from 0 in the order of
  // WordList.txt, which is sorted by Language.Compare.
  //
  // The number of words; 0 when the version was not found or its word list cannot be opened.
  int WordCount() const;
  // Line i of WordList.txt; empty for a number outside the list.
  std::string WordAt(int i) const;
  // The number of the word equal to w by sort weights, else of the first word after w (WordCount()
  // when w is after every word), except that a word before the first word gives -1. One line of
  // the word list is read per probe.
  int FindWord(std::string_view w) const;
  // Whether w is in the list, its case ignored (ToLower1251 of both). When it is, `list` is freed
  // and replaced by the word's verses; when it is not, `list` is left as it was. Throws
  // EFileOpenError when ConcP.bin or Conc.bin is missing.
  bool WordVerses(std::string_view w, TVerseList& list) const;
  // The numbers of the words that begin with `prefix`, its case ignored (ToLower1251), in list
  // order: FindWord finds the first, and the sort order keeps the rest right after it. None for
  // an empty prefix.
  std::vector<int> WordsWithPrefix(std::string_view prefix) const;
  // The verses of word i, read from its concordance entry: a new list the caller owns. A word
  // number without a slot in ConcP.bin, or an entry that runs past Conc.bin, gives an empty list
  // (damage). Throws EFileOpenError when ConcP.bin or Conc.bin is missing.
  TVerseList ConcordanceList(int i) const;
  // The count of word i's entry alone; 0 where ConcordanceList gives an empty list.
  uint16_t ConcordanceCount(int i) const;

  // Typed references (BibleReferences.cpp). FindBook: the position of the book a normalised text
  // begins with, by the abbreviation table or by a close enough match with the version's book
  // names (MatchName, compared as far as the text's first word of the version's letters), with
  // the recognised name removed from the text; 0 when the table names a book the version lacks,
  // -1 when no book is recognised. Throws EConvertError from a damaged table entry.
  int FindBook(std::string& s) const;
  // Book position, chapter and verse of a typed reference such as «1 Цар 3:5», «Йоан 3» or
  // «3:16»; `position` is the default book, kept when the text names none. See TParsedReference.
  TParsedReference ParseReference(std::string_view text, int position) const;

  // Font to the section of the folder name + "Font", Bookmarks to folder name + "BookMarks".
  // Throws EWriteError when the settings file cannot be written.
  void SaveSettings();

  // Cross references (BibleLinks.cpp). The verses that verse `index` refers to, or null when it
  // refers to none or the version has no cross references (NoLinks; LastLinks() is then left as
  // it was). Any other call frees LastLinks() first; the list returned is LastLinks(), valid until
  // the next call, so a caller that keeps it takes a copy. An entry with count 0 is an empty list,
  // not null. EFileOpenError when LinksP.bin, or Links.bin for a verse with an entry, cannot be
  // opened.
  const TVerseList* CrossReferences(int index) const;

  // Search filters (BibleFilters.cpp).
  //
  // The 1-based position of the first occurrence of `word` in `text` (bytes compared exactly)
  // that has no letter of the version's language right before or after it; 0 when there is none.
  int FindWholeWord(std::string_view word, std::string_view text) const;
  // Keeps the verses in which `words` (lower case) stand in this order (mode 1) or as a phrase
  // (mode 2), read from the lower-cased verse text; any other mode, or fewer than two words,
  // changes nothing. The search passes MarkedWords() here (WordSearch.h).
  void FilterByOrder(TVerseList& list, int mode, const std::vector<std::string>& words) const;
  // The test FilterByOrder makes of each verse: whether `lowerText` (a lower-cased verse text)
  // holds the words in this order (mode 1) or as a phrase (mode 2, any other mode). Needs at least
  // one word, none of them empty. When a list of words fails, every list that begins with it
  // fails too, and when it holds, every list it begins with holds.
  // A word ending in "*" stands for any word that begins with the letters before it
  // (FindSearchedWord).
  bool HoldsWords(std::string_view lowerText, int mode, std::span<const std::string> words) const;
  // Keeps the verses whose book has its flag set.
  void FilterByBooks(TVerseList& list, const TBookFlags& flags) const;

 private:
  void FindDataDir();
  void ReadTitles(TDataTextReader& titles);
  void ReadShifts();
  void ReadStructure();
  void ReadSettings();
  std::string Section(const char* suffix) const;
};

// The program-wide table of opened versions: twelve slots, each empty or owning that version's
// TBible from the first window that opens it until the program ends (or CloseAll).
class TOpenedVersions {
 public:
  // The version's object, or null when it is not open.
  TBible* Find(int versionNo) const;
  // The version's object, created on first use. Null when its data set is not found (nothing is
  // kept). Errors of a malformed data set pass to the caller and leave the slot empty.
  TBible* Open(int versionNo);
  // Frees the version's object, which writes its settings; ActiveBible no longer names it.
  void Close(int versionNo);
  // Frees every object; the program calls this before the settings go away.
  void CloseAll();

 private:
  std::array<std::unique_ptr<TBible>, VersionCount> slots_;
};

TOpenedVersions& OpenedVersions();

// TBible::FindWholeWord over any set of letters: the 1-based position of the first occurrence of
// `word` in `text` with no byte of `letters` right before or after it; 0 when there is none or
// `word` is empty.
int FindWholeWord(const TLanguage::TByteSet& letters, std::string_view word, std::string_view text);

// Where a searched word stands in `text`: 1-based Start (0 when it is not there) and the Length
// of what was found. A word that ends in "*" is a prefix: the first word of `text` (no letter
// right before it) that begins with the letters before the "*", found to its end; any other word
// as FindWholeWord finds it. A "*" alone finds nothing.
struct TWordSpan {
  int Start = 0;
  int Length = 0;
};
TWordSpan FindSearchedWord(const TLanguage::TByteSet& letters, std::string_view word,
                           std::string_view text);
// The end (0-based, one past) of the searched word when it stands at `at` of `text` and ends
// there as a whole word; npos when it does not.
size_t SearchedWordEndAt(const TLanguage::TByteSet& letters, std::string_view word,
                         std::string_view text, size_t at);

// The cross-reference list read last (TBible::CrossReferences); absent before the first read and
// after a read that found none. Program-wide, one copy, owned here; a read of any version replaces
// it.
const TVerseList& LastLinks();

// The font name for dialogs that show Cyrillic text: the Font of the first opened version (in
// version order) whose language is Bulgarian, Macedonian, Serbian or Russian; else "FontName" of
// the "<folder>\Font" section of the first Bulgarian version that has one; else empty.
std::string CyrillicFontName();
