// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Book-name tables: the titles, names and abbreviations of the books in one language, from which
// the importer writes BibleTitles.txt. They are UTF-8 text files in data/BookNames/ (one per
// language, named after it: "English.txt"), described in data/README.md.

#include <map>
#include <string>

struct TBookNames {
  std::string Title, Name, Abbreviation;  // UTF-8
};

// Book number -> names. Lines are "number<TAB>title<TAB>name<TAB>abbreviation"; empty lines and
// lines starting with '#' are skipped. Throws EFileOpenError for a missing file and EInputError
// (naming the file and line) for a malformed line or a book number outside 1 to 87 or repeated.
std::map<int, TBookNames> ReadBookNameTable(const std::string& fileName);

// The table's file name for a language number ("English.txt"); empty for a language without a
// table (Macedonian, German).
std::string BookNameTableName(int languageNo);

// Where the table of a language is found: the program folder's BookNames/, else the source tree's
// data/BookNames/ (for runs from a build folder). Empty when neither has it.
std::string FindBookNameTable(int languageNo);

// The same search for the standard structure BibleStructure.txt.
std::string FindStandardStructureFile();
