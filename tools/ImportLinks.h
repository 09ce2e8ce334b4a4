// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// `orvella-cli import-links`: cross references from a plain text file added to a data set.
// Each line is "from<TAB>to" with OSIS references in the version's own numbering ("Gen.1.1",
// ranges "Gen.1.1-Gen.1.3"; several in `to` separated by blanks or ';'); empty lines and lines
// starting with '#' are skipped. Every verse of `from` gets every verse of `to` (a verse never
// refers to itself). References already in the data set stay.

#include <cstdint>
#include <string>
#include <vector>

struct TLinksImportSummary {
  int Lines = 0;                   // lines with references
  int Rejected = 0;                // lines that named no verse of the version
  int LinkedVerses = 0;            // verses with cross references afterwards
  int Added = 0;                   // references that were not there before
  std::vector<std::string> Notes;  // the rejected lines and why (the first few)
};

// Throws EFileOpenError / EInputError for the data set's structure files or the input file,
// EWriteError when the link files cannot be written.
TLinksImportSummary ImportLinks(const std::string& dataDir, const std::string& linksFile);

struct TLinksMerge {
  int Added = 0;                      // references that were not there before
  int LinkedVerses = 0;               // verses with cross references afterwards
  std::vector<std::string> Problems;  // entries of the existing files that could not be read
};

// Adds added[k] to the cross references of the verse with version index k + 1 and writes the
// link files (unless no verse has any); the lists stay sorted without repetitions. EWriteError
// when the files cannot be written.
TLinksMerge MergeLinks(const std::string& dataDir, int verseCount,
                       const std::vector<std::vector<uint16_t>>& added);
