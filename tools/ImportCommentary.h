// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// `orvella-cli import-commentary`: a SWORD commentary to a commentary of the program's own
// (docs/formats/commentary.md, docs/import.md): its entries by verse in its own versification,
// each verse also placed in the standard numbering, the text plain UTF-8.

#include <string>
#include <vector>

class TImportProgress;

struct TCommentaryImportOptions {
  std::string Module;
  std::string SwordPath;  // empty: the modules of the usual places
  std::string OutDir;     // the folder to write the two files into (a staging folder)
};

struct TCommentaryImportSummary {
  std::string Title;
  int Books = 0;                   // books of the commentary's numbering
  int Verses = 0;                  // verses with an entry
  int Entries = 0;                 // entries written; a linked run of verses counts once
  int LinkedVerses = 0;            // verses that share the entry of the verse before
  int Unreadable = 0;              // entries libsword could not read: skipped
  int LeftOut = 0;                 // entries of books without a standard number
  int Unplaced = 0;                // verses without a place in the standard numbering
  std::string DriverRepaired;      // "zCom4 -> zCom" when the module was read with another driver
  std::vector<std::string> Notes;  // the first skipped and left-out entries
};

// Reads the module and writes Commentary.idx and Commentary.txt into options.OutDir. Progress
// goes to `progress` from 0 to 80. Throws ESwordError (module), ERangeError (a module without any
// book of the standard numbering), EWriteError, EImportCancelled.
TCommentaryImportSummary ImportCommentary(const TCommentaryImportOptions& options,
                                          TImportProgress& progress);
