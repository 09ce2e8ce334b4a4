// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The twelve Bible versions the program knows, indexed by version number 0 to 11.

#include <optional>
#include <string>
#include <string_view>

#include "CodePages.h"

inline constexpr int VersionCount = 12;

struct TVersionInfo {
  // The data-set folder name with its trailing backslash ("ORT\"): the key of the version's
  // display name among the interface messages and the prefix of its settings sections
  // ("ORT\BookMarks", "ORT\Font").
  std::string_view Directory;
  std::string_view HelpTopic;  // empty when the version has no description page
  // Printed before a chapter number and before a psalm number; bytes in the version's code page,
  // spaces included.
  std::string_view ChapterWord;
  std::string_view PsalmWord;
  int HelpContext;
  bool ParagraphLayout;  // verses run on; a verse beginning with 0xB6 starts a paragraph
  bool StrongNumbers;    // the text carries Strong's numbers and codes
  int Language;          // language number (0 Bulgarian ... 7 Latin)
};

// Throws std::out_of_range outside 0 to 11.
const TVersionInfo& VersionInfo(int versionNo);

// The folder of the data set on disk: Directory without its backslash ("ORT").
std::string VersionFolder(int versionNo);

TCodePage VersionCodePage(int versionNo);

// A version named by its number ("8") or its folder name, in any case, with or without the
// backslash ("KJVSN", "kjvsn\"); nothing when no version matches.
std::optional<int> FindVersion(std::string_view name);
