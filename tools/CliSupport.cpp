// SPDX-License-Identifier: GPL-2.0-or-later
#include "CliSupport.h"

#include <charconv>
#include <ostream>

#include "BibleUnit.h"
#include "ProgramFolders.h"
#include "VersionTable.h"

// The first character must be a digit, so empty text and a leading sign or space are refused here;
// from_chars alone would take a minus sign. An out-of-range value such as "99999999999" makes
// from_chars report an error, and so gives nothing.
std::optional<int> ParseCliNumber(std::string_view text) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters: "12a" is not taken as 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool ParseCliNumber(std::string_view text, int& number) {
  const std::optional<int> value = ParseCliNumber(text);
  if (value) number = *value;
  return value.has_value();
}

std::optional<std::string> ParseCliNumbers(const std::vector<std::string>& args, size_t first,
                                           std::span<int> numbers) {
  // args.at throws when args has fewer than first + numbers.size() entries, so callers check the
  // argument count first. Numbers before the first bad one are already written.
  for (size_t k = 0; k < numbers.size(); ++k)
    if (!ParseCliNumber(args.at(first + k), numbers[k])) return args[first + k];
  return std::nullopt;
}

bool TakeFlag(std::vector<std::string>& args, std::string_view flag) {
  // std::erase removes every equal entry, so "--raw --raw" is taken once and leaves neither
  // behind.
  const auto removed = std::erase(args, flag);
  return removed > 0;
}

std::unique_ptr<TBible> OpenCliVersion(TCliContext& ctx, std::string_view command,
                                       const std::string& name) {
  // FindVersion has no result for an unknown name. A known version whose folder is absent passes
  // here and is caught by Found below, which lists each data folder searched.
  std::optional<int> versionNo = FindVersion(name);
  if (!versionNo) {
    ctx.Err << "orvella-cli " << command << ": no version named '" << name
            << "' (a number 0 to 11 or a folder name such as KJVSN)\n";
    return nullptr;
  }
  auto bible = std::make_unique<TBible>(*versionNo);
  if (!bible->Found()) {
    ctx.Err << "orvella-cli " << command << ": version " << VersionFolder(*versionNo)
            << " not found in";
    for (const std::string& folder : DataFolders())
      ctx.Err << ' ' << folder;
    ctx.Err << '\n';
    return nullptr;
  }
  return bible;
}

std::string CliVerseName(const TBible& bible, int index, bool abbreviated) {
  std::string reference = bible.ReferenceText(index, abbreviated);
  // An empty reference means the version has no such verse. Index 40000 then prints as "40000".
  return reference.empty() ? std::to_string(index) : reference;
}
