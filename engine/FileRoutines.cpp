#include "FileRoutines.h"

#include <filesystem>
#include <system_error>

#include "EngineErrors.h"
#include "UserPrompts.h"

bool RegularFileExists(const std::string& fileName) {
  std::error_code error;
  return !fileName.empty() && std::filesystem::is_regular_file(fileName, error);
}

bool CheckFileExists(const std::string& fileName, bool fatal) {
  if (RegularFileExists(fileName)) return true;
  if (fatal) throw EFatalFileNotFound(fileName);
  UserPrompts().ShowMessage("File not found: " + fileName);
  return false;
}
