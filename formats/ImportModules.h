// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The plain part of the import dialog (shell/ImportForm.h): reading what `orvella-cli import`
// prints (the module list of `import --list`, the progress lines of an import) and choosing the
// version a module goes to. The lines come from another process: anything malformed is skipped,
// never trusted (docs/import.md, "Driving orvella-cli from another program").

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A Bible module of `import --list`.
struct TSwordModule {
  std::string Name;
  std::string Language;       // "bg", "sr-Cyrl"; empty when the list says "-"
  std::string Versification;  // "KJV", "Synodal"; empty likewise
  std::vector<int> Versions;  // the version numbers that suit it, best first
  std::string Description;    // UTF-8
  bool operator==(const TSwordModule&) const = default;
};

// The Bible modules of the list's lines (six tab-separated fields: NAME KIND LANGUAGE
// VERSIFICATION VERSIONS DESCRIPTION), in list order. Lines of other kinds, lines with fewer
// fields or without a name, and version names the program does not know are left out.
std::vector<TSwordModule> ParseModuleList(std::string_view listOutput);

// A line "progress PERCENT WHAT" of an import's standard error: true with the percentage (0 to
// 100) and the step; false for any other line, and for a percentage that is no whole number in
// that range.
bool ParseProgressLine(std::string_view line, int& percent, std::string& what);

// The version a module is offered for: of the versions that suit it, the first that holds no
// data set yet (`hasDataSet`), else the first; -1 when none suits it.
int SuggestedVersion(const TSwordModule& module, const std::function<bool(int)>& hasDataSet);
