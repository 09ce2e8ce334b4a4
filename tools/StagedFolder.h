// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A folder replaced whole: the new contents are written into a staging folder beside it
// (".NAME.import-XXXXXX" in the same parent, so that moving is a rename) and swapped into its
// place in one step, so the folder holds the old contents or the new ones, never a mixture.

#include <functional>
#include <string>

class TStagedFolder {
 public:
  // Creates the staging folder beside `target` (and the parent folders). EWriteError when that
  // fails.
  explicit TStagedFolder(const std::string& target);
  // Removes the staging folder (and whatever was written into it) unless committed.
  ~TStagedFolder();
  TStagedFolder(const TStagedFolder&) = delete;
  TStagedFolder& operator=(const TStagedFolder&) = delete;

  const std::string& Path() const { return staging_; }
  const std::string& Target() const { return target_; }

  // Puts the staging folder in the target's place. Entries of an existing target that the new
  // contents do not replace (`replaces` is false for their names, and the staging folder lacks
  // them) are copied over first, so that they stay. The written files are flushed to disk before
  // the swap; the old contents are removed after it. EWriteError when the target is not a folder
  // or the swap fails (the target is then left as it was).
  void Commit(const std::function<bool(const std::string& name)>& replaces);

 private:
  std::string target_;
  std::string staging_;
  bool committed_ = false;
};
