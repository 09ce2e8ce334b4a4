// SPDX-License-Identifier: GPL-2.0-or-later
#include "AudioNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(AudioNamesTest, BothNamesOfAChapter) {
  struct TCase {
    int Position, Chapter;
    const char *Folder, *File, *WebFile;
  };
  // Psalm chapters take three digits and the others two; the single-chapter book at position 31
  // has a file name without a number, while its web name still ends in 1.
  const TCase cases[] = {
      {1, 1, "01 - Bitie", "Bitie 01.mp3", "genesis1.mp3"},
      {1, 50, "01 - Bitie", "Bitie 50.mp3", "genesis50.mp3"},
      {19, 5, "19 - Psalmi", "Psalom 005.mp3", "psalms5.mp3"},
      {19, 119, "19 - Psalmi", "Psalom 119.mp3", "psalms119.mp3"},
      {31, 1, "31 - Avdii", "Avdii.mp3", "obadiah1.mp3"},
      {22, 3, "22 - Pesen na Pesnite", "Pesen na Pesnite 03.mp3", "songofsolomon3.mp3"},
      {66, 22, "66 - Otkrovenie", "Otkrovenie 22.mp3", "revelation22.mp3"},
  };
  for (const TCase& c : cases) {
    const std::optional<TAudioFileNames> names = AudioFileNames(c.Position, c.Chapter);
    ASSERT_TRUE(names) << c.Position;
    EXPECT_EQ(names->Folder, c.Folder);
    EXPECT_EQ(names->File, c.File);
    // The folder-and-file path joins the two names with "/".
    EXPECT_EQ(names->FolderFile(), std::string(c.Folder) + "/" + c.File);
    EXPECT_EQ(names->WebFile, c.WebFile);
  }
  // Positions outside 1 to 66 and chapter 0 give no names.
  EXPECT_FALSE(AudioFileNames(0, 1));
  EXPECT_FALSE(AudioFileNames(67, 1));
  EXPECT_FALSE(AudioFileNames(1, 0));
}
