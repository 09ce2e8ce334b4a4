// SPDX-License-Identifier: GPL-2.0-or-later
#include "ImportModules.h"

#include <charconv>

#include "VersionTable.h"

namespace {

// Cuts at each `separator` until one more part would reach maxParts; the rest, separators
// included, is always the last part, so a text without a separator gives one part. With maxParts
// 6, "a\tb\tc\td\te\tf\tg" gives five one-letter fields and "f\tg" as the sixth.
std::vector<std::string_view> Split(std::string_view text, char separator, size_t maxParts) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < maxParts) {
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  parts.push_back(text);
  return parts;
}

// Only a lone "-" stands for an empty field; any other text, an empty one too, is kept as it is.
std::string Field(std::string_view field) {
  return field == "-" ? std::string() : std::string(field);
}

}  // namespace

std::vector<TSwordModule> ParseModuleList(std::string_view listOutput) {
  std::vector<TSwordModule> modules;
  // A newline at the end leaves an empty last part, which has too few fields and is skipped.
  for (std::string_view line : Split(listOutput, '\n', std::string_view::npos)) {
    // Drops the CR of a CR LF ending, so both kinds of line ending parse alike.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The description is the last field and may hold anything else.
    const std::vector<std::string_view> fields = Split(line, '\t', 6);
    // A name of "-" counts as no name.
    if (fields.size() < 6 || fields[1] != "bible" || Field(fields[0]).empty()) continue;
    TSwordModule module;
    module.Name = fields[0];
    module.Language = Field(fields[2]);
    module.Versification = Field(fields[3]);
    // Unknown version folders are dropped, so Versions can end up empty.
    if (fields[4] != "-")
      for (std::string_view folder : Split(fields[4], ',', std::string_view::npos))
        if (const std::optional<int> v = FindVersion(folder)) module.Versions.push_back(*v);
    module.Description = Field(fields[5]);
    modules.push_back(std::move(module));
  }
  return modules;
}

// `percent` and `what` are written only when the line is accepted.
bool ParseProgressLine(std::string_view line, int& percent, std::string& what) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  constexpr std::string_view prefix = "progress ";
  if (line.substr(0, prefix.size()) != prefix) return false;
  line.remove_prefix(prefix.size());
  int value = -1;
  // from_chars takes a leading minus but no plus or blank: "progress -5" fails the range check,
  // "progress +5" fails here.
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc() || value < 0 || value > 100) return false;
  const std::string_view rest(end, static_cast<size_t>(line.data() + line.size() - end));
  // The number must end the line or be followed by a blank: "progress 50% done" fails at the '%'.
  if (!rest.empty() && rest.front() != ' ') return false;
  percent = value;
  // Only the one separating blank is dropped: "progress 40 Copying" gives "Copying", and "progress
  // 40" gives an empty step.
  what = rest.empty() ? std::string() : std::string(rest.substr(1));
  return true;
}

int SuggestedVersion(const TSwordModule& module, const std::function<bool(int)>& hasDataSet) {
  // Versions is in best-first order, so this is the best version still free; when all hold data
  // sets, the best is offered anyway.
  for (int v : module.Versions)
    if (!hasDataSet(v)) return v;
  return module.Versions.empty() ? -1 : module.Versions.front();
}
