// SPDX-License-Identifier: GPL-2.0-or-later
#include "ProgramFolders.h"

#include "AtomicFile.h"
#include "FileRoutines.h"

std::string UserFile(std::string_view name) {
  // The name is appended with no separator added between them.
  return UserDataDir() + std::string(name);
}

std::vector<std::string> DataFolders() {
  std::vector<std::string> folders{UserDataDir()};
  // The user folder comes first, so FindInDataFolders prefers its copy, and one folder is never
  // searched twice.
  if (ProgramDir() != UserDataDir()) folders.push_back(ProgramDir());
  return folders;
}

std::string FindInDataFolders(std::string_view name) {
  for (const std::string& folder : DataFolders()) {
    std::string candidate = folder + std::string(name);
    if (RegularFileExists(candidate)) return candidate;
  }
  return "";
}

void ClearStaleTemporaryFiles() {
  // Nothing is removed when running from CD.
  if (RunningFromCd()) return;
  RemoveStaleTemporaryFiles(UserDataDir(), 1);
  if (UserConfigDir() != UserDataDir()) RemoveStaleTemporaryFiles(UserConfigDir(), 0);
}
