// SPDX-License-Identifier: GPL-2.0-or-later
#include "ImportLinks.h"

#include <algorithm>
#include <fstream>

#include "DataSetFiles.h"
#include "EngineErrors.h"
#include "OsisRef.h"

namespace {

// Caps only the stored notes. Rejected still counts every bad line, so it can exceed the number of
// notes.
constexpr size_t MaxNotes = 25;

// Strips blanks, tabs and CR from both ends, so CRLF files read with getline lose their CR. A line
// made only of these characters becomes empty.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

TLinksMerge MergeLinks(const std::string& dataDir, int verseCount,
                       const std::vector<std::vector<uint16_t>>& added) {
  TLinksMerge merge;
  // Problems found in the existing files go straight into merge.Problems; the lists that could be
  // read are merged anyway.
  std::vector<std::vector<uint16_t>> links = ReadLinkFiles(dataDir, verseCount, merge.Problems);
  for (size_t k = 0; k < links.size(); ++k) {
    auto& list = links[k];
    // The existing list is deduplicated before `before` is taken, so Added counts only new
    // references. For example, existing {5,3,5} plus added {3,7} gives before 2 and {3,5,7} after,
    // so Added is 1.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    const size_t before = list.size();
    // `added` may be shorter than the verse count; verses past its end keep their existing list
    // only.
    if (k < added.size()) list.insert(list.end(), added[k].begin(), added[k].end());
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    merge.Added += static_cast<int>(list.size() - before);
    if (!list.empty()) ++merge.LinkedVerses;
  }
  // A version without references keeps having none: LinksP.bin alone would offer the command.
  if (merge.LinkedVerses > 0) WriteLinkFiles(dataDir, links);
  return merge;
}

TLinksImportSummary ImportLinks(const std::string& dataDir, const std::string& linksFile) {
  const TDataSetShape shape = ReadDataSetShape(dataDir);
  std::ifstream in(linksFile, std::ios::binary);
  if (!in) throw EFileOpenError(linksFile);

  TLinksImportSummary summary;
  // Slot k holds the targets for version index k + 1; they are sorted and deduplicated later in
  // MergeLinks.
  std::vector<std::vector<uint16_t>> added(static_cast<size_t>(shape.VerseCount));
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    ++summary.Lines;
    // Counts the line as rejected and keeps a note with file, line number and reason until
    // MaxNotes notes exist.
    const auto reject = [&](const std::string& why) {
      ++summary.Rejected;
      if (summary.Notes.size() < MaxNotes)
        summary.Notes.push_back(linksFile + ":" + std::to_string(lineNo) + ": " + why);
    };
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      reject("no tab between the two references");
      continue;
    }
    std::string problem;
    // `problem` is shared by both resolutions; it is read only right after the call that left
    // `from` or `to` empty.
    const std::vector<uint16_t> from = ResolveOsisRef(Trim(line.substr(0, tab)), shape, problem);
    if (from.empty()) {
      reject(problem);
      continue;
    }
    const std::vector<uint16_t> to = ResolveOsisRef(Trim(line.substr(tab + 1)), shape, problem);
    if (to.empty()) {
      reject(problem);
      continue;
    }
    // Every verse of `from` is paired with every verse of `to`. Two verses to three give up to six
    // references, minus any pair of a verse with itself.
    for (uint16_t f : from)
      for (uint16_t t : to)
        if (t != f) added[static_cast<size_t>(f) - 1].push_back(t);
  }

  // Existing references are merged in only after the whole file is read, so rejected lines never
  // stop the valid ones from being written.
  const TLinksMerge merge = MergeLinks(dataDir, shape.VerseCount, added);
  for (const std::string& problem : merge.Problems)
    if (summary.Notes.size() < MaxNotes) summary.Notes.push_back("existing " + problem);
  summary.Added = merge.Added;
  summary.LinkedVerses = merge.LinkedVerses;
  return summary;
}
