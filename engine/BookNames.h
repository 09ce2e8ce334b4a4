// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Book names as users type them in verse references («1 Цар 3:5», «битие 1», «Мт5:3»): the fixed
// letter classes, the normal form every name is compared in, and the abbreviation table read from
// "Abrevs.txt". Text is Windows-1251 throughout.

#include <string>
#include <string_view>
#include <vector>

// Book letters: A-Z, a-z, А-я (0xC0-0xFF) and Ѓ ѓ Љ љ Њ њ Ќ ќ Џ џ Ј ј Ѕ ѕ. Fixed, whatever the
// version's language.
bool IsBookLetter(char c);
// The book letters and the digits 0-9.
bool IsBookAlphanumeric(char c);

// Brings a typed reference or book name to the form names are compared in: one blank between
// alphanumerics where the text had any, a blank at every letter-digit boundary, no other blanks,
// everything lower case except the first book letter. «1цар3:5» becomes «1 Цар 3:5».
void NormalizeBookName(std::string& s);

// The leading book-name part of a normalised text: everything before the first digit after the
// first character, without trailing blanks. A name has at most one leading digit, so «12 Цар»
// gives «1».
std::string SplitBookName(std::string_view s);

// What a typed reference says (TBible::ParseReference). Chapter and verse are 1 unless the text
// gives them; they are not checked against the version. Found: the text named a book, or gave a
// lone number (a chapter after a book, else a verse), or a chapter and a verse and nothing more.
struct TParsedReference {
  bool Found = false;
  int Position = 0;  // the book's position; the default when the text names no book
  int Chapter = 1;
  int Verse = 1;
  bool operator==(const TParsedReference&) const = default;
};

// A sorted name=value table whose names are compared without regard to case (their ToLower1251
// forms). Values stay text until they are looked up, so a damaged entry only fails the lookups
// that reach it.
class TAbbreviations {
 public:
  struct TEntry {
    std::string Name;
    std::string Value;
  };

  // Reads lines name=value (ended by CR LF, LF or CR). Lines without "=" or with an empty name
  // are skipped; of two entries with the same name the earlier line wins. Throws
  // EFatalFileNotFound when the file does not exist and EFileOpenError when it cannot be read.
  static TAbbreviations LoadFromFile(const std::string& fileName);
  static TAbbreviations FromText(std::string_view text);

  // The book number of name, or -1 when the table has no such name or its number lies outside
  // 1..87 (a damaged entry then names no book rather than an index out of range). Throws
  // EConvertError when the entry's value is not an integer.
  int Book(std::string_view name) const;

  // The entries sorted by their lower-case names.
  const std::vector<TEntry>& Entries() const { return entries_; }

 private:
  std::vector<TEntry> entries_;
  std::vector<std::string> keys_;  // ToLower1251 of each entry's name, same order
};

// The file the program-wide table is read from, in the program folder.
inline constexpr const char* AbbreviationsFileName = "Abrevs.txt";

// `Abbreviations`, the program-wide table: empty until the program's start loads it (or a test
// sets it), then read-only. Only the user-interface thread uses it.
const TAbbreviations& Abbreviations();
void SetAbbreviations(TAbbreviations table);
// Loads fileName (ProgramDir + AbbreviationsFileName at start) into the program-wide table; the
// errors of TAbbreviations::LoadFromFile pass to the caller, which ends the program on
// EFatalFileNotFound after showing "File not found: <path>".
void LoadAbbreviations(const std::string& fileName);

// Abbreviations().Book(name).
int AbbreviationBook(std::string_view name);
