// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away.

#include <string>
#include <string_view>

class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  // The folder, ending in '/'.
  const std::string& Path() const { return path_; }
  // Path() + name.
  std::string File(std::string_view name) const;

 private:
  std::string path_;
};

// Whole-file helpers for fixtures and assertions.
void WriteFileBytes(const std::string& fileName, std::string_view bytes);
std::string ReadFileBytes(const std::string& fileName);
bool FileExists(const std::string& fileName);
