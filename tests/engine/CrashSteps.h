// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The writes of the crash test, step by step: both the writer (the child that is killed) and the
// test that checks what a kill left know what each step writes. Step k, from 1, writes in this
// order: the settings (one batch: "Step", ten keys and a list, all naming k), record k mod
// CrashRecords of the pair (growing, shrinking, now and then deleted), and the link tree file.

#include <string>
#include <vector>

inline constexpr int CrashRecords = 8;
inline constexpr const char* CrashSection = "Crash";
inline constexpr const char* CrashSettingsFile = "Orvella.ini";
inline constexpr const char* CrashPairBase = "Notes";
inline constexpr const char* CrashLinkTreeFile = "LinkTree.txt";

// One operation of a step; the writer reports each one done as "<letter> <step>\n".
enum class TCrashOp : char { Settings = 'S', Record = 'R', LinkTree = 'L' };

inline std::vector<std::string> CrashListItems(int step) {
  std::vector<std::string> items;
  for (int j = 0; j < step % 5; ++j)
    items.push_back("[mark " + std::to_string(step) + "." + std::to_string(j) + "]");
  return items;
}

// Empty: the step deletes the record.
inline std::string CrashRecordText(int step) {
  if (step % 9 == 0) return {};
  const size_t length = step % 13 == 0 ? 30000 : 1 + static_cast<size_t>(step) * 7919 % 997;
  std::string text = "step " + std::to_string(step) + ":";
  for (size_t i = 0; text.size() < length; ++i)
    text += static_cast<char>('a' + (static_cast<size_t>(step) + i) % 26);
  text.resize(length);
  return text;
}

inline std::string CrashLinkTreeText(int step) {
  std::string text;
  for (int j = 0; j <= step % 40; ++j)
    text += "link " + std::to_string(step) + "." + std::to_string(j) + "=1 1 " + std::to_string(j) +
            "\r\n";
  return text;
}
