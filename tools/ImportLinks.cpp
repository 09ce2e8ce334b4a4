#include "ImportLinks.h"

#include <algorithm>
#include <fstream>

#include "DataSetFiles.h"
#include "EngineErrors.h"
#include "OsisRef.h"

namespace {

constexpr size_t MaxNotes = 25;

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

TLinksImportSummary ImportLinks(const std::string& dataDir, const std::string& linksFile) {
  const TDataSetShape shape = ReadDataSetShape(dataDir);
  std::ifstream in(linksFile, std::ios::binary);
  if (!in) throw EFileOpenError(linksFile);

  TLinksImportSummary summary;
  std::vector<std::string> readProblems;
  std::vector<std::vector<uint16_t>> links = ReadLinkFiles(dataDir, shape.VerseCount, readProblems);
  for (const std::string& problem : readProblems)
    if (summary.Notes.size() < MaxNotes) summary.Notes.push_back("existing " + problem);
  std::vector<std::vector<uint16_t>> added(links.size());

  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    ++summary.Lines;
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
    for (uint16_t f : from)
      for (uint16_t t : to)
        if (t != f) added[static_cast<size_t>(f) - 1].push_back(t);
  }

  for (size_t k = 0; k < links.size(); ++k) {
    auto& list = links[k];
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    const size_t before = list.size();
    list.insert(list.end(), added[k].begin(), added[k].end());
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    summary.Added += static_cast<int>(list.size() - before);
    if (!list.empty()) ++summary.LinkedVerses;
  }
  // A version without references keeps having none: LinksP.bin alone would offer the command.
  if (summary.LinkedVerses > 0) WriteLinkFiles(dataDir, links);
  return summary;
}
