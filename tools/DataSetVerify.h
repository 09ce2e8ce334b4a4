// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Checks a Bible data set for damage and inconsistency (`orvella-cli verify`): the structure
// against the verse text, the word list's order and uniqueness, the concordance against the
// text, the pointer files and the cross references. It only reads.

#include <string>
#include <vector>

struct TVerifyReport {
  // One line per problem found; empty when the data set is sound. At most `MaxPerKind` lines of
  // one kind are kept; a last line of that kind says how many more there were.
  std::vector<std::string> Problems;
  int ProblemCount = 0;  // all problems found, listed or not
  int Books = 0;
  int Verses = 0;
  int AbsentVerses = 0;  // verses of the structure without text (not a problem)
  int Words = 0;
  int LinkedVerses = 0;

  static constexpr int MaxPerKind = 20;
};

// `versionNo` (0 to 11) gives the language, code page and whether Strong's numbers are words.
TVerifyReport VerifyDataSet(const std::string& dir, int versionNo);

// "N books, N verses (N without text), N words, N verses with cross references: no problems" (or
// "N problems").
std::string VerifySummary(const TVerifyReport& report);
