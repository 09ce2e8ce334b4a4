#include "MessageList.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "CaseFunctions.h"
#include "FileRoutines.h"

void TMessageList::SetText(std::string_view text) {
  entries_.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    entries_.emplace_back(ToLower1251(line.substr(0, eq)), std::string(line.substr(eq + 1)));
  }
  // A stable sort keeps the first of equal keys in front, where Find looks.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool TMessageList::LoadFromFile(const std::string& fileName) {
  entries_.clear();
  // A folder opens as a stream on Linux and then fails to read: ask for a file first.
  if (!RegularFileExists(fileName)) return false;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  SetText(text);
  return true;
}

const std::pair<std::string, std::string>* TMessageList::Find(std::string_view key) const {
  const std::string wanted = ToLower1251(key);
  auto it =
      std::lower_bound(entries_.begin(), entries_.end(), wanted,
                       [](const auto& entry, const std::string& k) { return entry.first < k; });
  if (it == entries_.end() || it->first != wanted) return nullptr;
  return &*it;
}

std::string TMessageList::Text(std::string_view key) const {
  const auto* entry = Find(key);
  return entry != nullptr ? entry->second : std::string();
}

bool TMessageList::Contains(std::string_view key) const {
  return Find(key) != nullptr;
}
