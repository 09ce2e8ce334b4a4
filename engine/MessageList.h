// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The message list of an interface language: "Messages.txt", lines of key "=" text in
// Windows-1251. Keys compare without regard to case (Cyrillic included), so a key written
// "options" finds "Options"; the text is everything after the first "=". Version folder names
// such as "ORT\" are keys like any other.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TMessageList {
 public:
  TMessageList() = default;

  // Replaces the list by the lines of `text` (CR LF, LF or CR). A line without "=" is not a message
  // and is passed over; of two lines with the same key the first wins.
  void SetText(std::string_view text);
  // Reads the file whole. Returns false (and leaves the list empty) when it cannot be read.
  bool LoadFromFile(const std::string& fileName);

  // The text of `key`, or an empty text when the list lacks it.
  std::string Text(std::string_view key) const;
  bool Contains(std::string_view key) const;
  size_t Count() const { return entries_.size(); }

 private:
  // Sorted by the lower-cased key; the original order decides between equal keys.
  std::vector<std::pair<std::string, std::string>> entries_;
  const std::pair<std::string, std::string>* Find(std::string_view key) const;
};

// The program-wide message list of the current interface language, reached from every layer.
//
// The text of a message key in the current interface language (Windows-1251); keys compare
// without regard to case. Until a language has been loaded there is no message list and the key
// itself is the text; afterwards a key the list lacks gives an empty text.
std::string MessageText(std::string_view key);
// Whether a message list has been loaded.
bool MessageListLoaded();
// Replaces the message list by the "Messages.txt" of `folder`. A file that cannot be read leaves
// the new list empty (every text then is empty) and tells the user which file is missing.
void LoadMessageList(const std::string& folder);
// Drops the message list: texts are keys again, as before the first language was loaded.
void FreeMessageList();
