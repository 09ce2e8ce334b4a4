// SPDX-License-Identifier: GPL-2.0-or-later
#include "MessageList.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "CaseFunctions.h"
#include "FileRoutines.h"
#include "StringRoutines.h"
#include "UserPrompts.h"

void TMessageList::SetText(std::string_view text) {
  entries_.clear();
  for (std::string_view line : SplitLines(text)) {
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
  const std::optional<std::string> text = ReadWholeFile(fileName);
  if (!text) return false;
  SetText(*text);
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

namespace {

// The message list of the current interface language; none until the first language is loaded.
std::unique_ptr<TMessageList> ProgramMessages;

}  // namespace

std::string MessageText(std::string_view key) {
  if (!ProgramMessages) return std::string(key);
  return ProgramMessages->Text(key);
}

bool MessageListLoaded() {
  return ProgramMessages != nullptr;
}

void LoadMessageList(const std::string& folder) {
  auto list = std::make_unique<TMessageList>();
  const std::string fileName = folder + "/Messages.txt";
  const bool loaded = list->LoadFromFile(fileName);
  ProgramMessages = std::move(list);
  // Without its message list the program shows empty texts everywhere; the user must learn why.
  if (!loaded) UserPrompts().ShowMessage("File not found: " + fileName);
}

void FreeMessageList() {
  ProgramMessages.reset();
}
