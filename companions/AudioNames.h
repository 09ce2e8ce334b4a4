// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The file names of the audio Bible's recordings: one MP3 file per chapter, named after the book's
// position in the audio version (1 to 66).

#include <optional>
#include <string>

inline constexpr int AudioBookCount = 66;

struct TAudioFileNames {
  // Name 1: a folder per book and a file in it, such as "01 - Bitie" and "Bitie 01.mp3";
  // "Psalom" and three digits for the Psalms ("19 - Psalmi", "Psalom 119.mp3"); the book's name
  // alone for Obadiah, which has one chapter ("Avdii.mp3").
  std::string Folder;
  std::string File;
  // Name 2, directly in the audio folder, also the name on the web site: "genesis1.mp3".
  std::string WebFile;

  // Name 1 as a path below the audio folder.
  std::string FolderFile() const { return Folder + "/" + File; }
  bool operator==(const TAudioFileNames&) const = default;
};

// The names of chapter `chapter` of the book at `position`; nothing for a position outside 1 to 66
// or a chapter below 1.
std::optional<TAudioFileNames> AudioFileNames(int position, int chapter);
