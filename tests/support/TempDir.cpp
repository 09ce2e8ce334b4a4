// SPDX-License-Identifier: GPL-2.0-or-later
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TTempDir::TTempDir() {
  std::string pattern = (fs::temp_directory_path() / "orvella-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place in pattern's buffer, so afterwards pattern holds the name
  // of the folder it created; a failure throws.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // The trailing '/' lets File() and callers append a name directly.
  path_ = pattern + "/";
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(path_, ec);
}

std::string TTempDir::File(std::string_view name) const {
  return path_ + std::string(name);
}

void WriteFileBytes(const std::string& fileName, std::string_view bytes) {
  // The file is truncated, so writing again replaces its content instead of extending it.
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + fileName);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + fileName);
  // The whole file is read, zero bytes included; an empty file gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool FileExists(const std::string& fileName) {
  return fs::exists(fileName);
}
