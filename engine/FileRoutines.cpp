// SPDX-License-Identifier: GPL-2.0-or-later
#include "FileRoutines.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "EngineErrors.h"
#include "UserPrompts.h"

bool RegularFileExists(const std::string& fileName) {
  std::error_code error;
  return !fileName.empty() && std::filesystem::is_regular_file(fileName, error);
}

std::optional<std::string> ReadWholeFile(const std::string& fileName) {
  // A folder opens as a stream on Linux and only fails when read: ask for a file first.
  if (!RegularFileExists(fileName)) return std::nullopt;
  std::ifstream in(fileName, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

bool CheckFileExists(const std::string& fileName, bool fatal) {
  if (RegularFileExists(fileName)) return true;
  if (fatal) throw EFatalFileNotFound(fileName);
  UserPrompts().ShowMessage("File not found: " + fileName);
  return false;
}
