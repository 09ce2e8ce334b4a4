// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// `orvella-cli import-dict`: a SWORD lexicon or dictionary module to a dictionary of the program
// (the article pair, the word-entry pair and the key index; docs/import.md).

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

struct TDictImportOptions {
  std::string Module;
  std::string SwordPath;  // empty: the system's modules
  std::string IndexFile;  // DIR/BASE.ind; the pairs are named from it
};

struct TDictImportSummary {
  std::string Title;  // record 0, Windows-1251
  int Keys = 0;       // index entries
  int Articles = 0;
  bool StrongsNumbers = false;  // headwords are Strong's numbers as the Bible text writes them
  size_t Approximated = 0;
  size_t Unknown = 0;
  std::vector<std::string> Notes;  // entries left out, cut or merged
};

// Replaces the dictionary's files. Throws ESwordError (module) and EWriteError.
TDictImportSummary ImportDictionary(const TDictImportOptions& options, std::ostream& progress);
