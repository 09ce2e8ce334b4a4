#pragma once

// `orvella-cli import-links`: cross references from a plain text file added to a data set.
// Each line is "from<TAB>to" with OSIS references in the version's own numbering ("Gen.1.1",
// ranges "Gen.1.1-Gen.1.3"; several in `to` separated by blanks or ';'); empty lines and lines
// starting with '#' are skipped. Every verse of `from` gets every verse of `to` (a verse never
// refers to itself). References already in the data set stay.

#include <iosfwd>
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
