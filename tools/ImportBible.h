// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// `orvella-cli import`: a SWORD Bible module to the data set of one version (docs/import.md).

#include <cstddef>
#include <string>
#include <vector>

class TImportProgress;

struct TBibleImportOptions {
  std::string Module;
  std::string SwordPath;  // empty: the system's modules
  int VersionNo = 0;
  std::string OutDir;
  std::string NamesFile;  // empty: the book-name table of the version's language
};

struct TBibleImportSummary {
  int Books = 0;
  int Verses = 0;
  int AbsentVerses = 0;  // verses of the versification the module has no text for
  int Words = 0;
  size_t Approximated = 0;  // characters the code page lacks
  size_t Unknown = 0;       // of those, written as '?'
  int ShiftRecords = 0;
  int MappingProblems = 0;
  int LinkedVerses = 0;
  int LinkProblems = 0;
  // Everything worth a reader's attention, one line each (left-out books, missing names, mapping
  // problems, unreadable cross references); long lists are cut with a count.
  std::vector<std::string> Notes;
};

// Percent of the whole import done when the data set is written (the command verifies and moves
// it into place after that).
inline constexpr int ImportWrittenPercent = 85;

// Writes the data set into OutDir (created when missing), replacing the files of an earlier
// import there. Progress goes to `progress` (reading 0 to 50 %, converting to 80 %, writing to
// ImportWrittenPercent), which may cancel at any step (EImportCancelled; files already written
// stay). Throws ESwordError (module), EFileOpenError / EInputError (book-name table, standard
// structure), EWriteError, or ERangeError when the module has more verses than a version can
// hold.
TBibleImportSummary ImportBible(const TBibleImportOptions& options, TImportProgress& progress);
