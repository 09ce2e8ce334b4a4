// SPDX-License-Identifier: GPL-2.0-or-later
#include "VersionTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(VersionTableTest, RowsHoldTheWordsWithTheirSpacesInTheVersionsCodePage) {
  struct Row {
    const char* Directory;
    const char* HelpTopic;
    const char* ChapterWord;  // UTF-8
    const char* PsalmWord;    // UTF-8
    int HelpContext;
    bool Paragraphs, Strong;
    int Language;
  };
  // The rows are in version-number order, so row no describes VersionInfo(no).
  const Row rows[VersionCount] = {
      {"ORT\\", "Synod", "Глава ", "  Псалом ", 24, false, false, 0},
      {"bgnew\\", "", "Глава ", "  Псалом ", 53, false, false, 0},
      {"Veren\\", "Veren", "Глава ", "  Псалом ", 24, false, false, 0},
      {"38\\", "bg38", "Глава ", "  Псалом ", 25, false, false, 0},
      {"Tzrg\\", "bg14", "Глава ", "  ПСАЛОМ ", 26, false, false, 0},
      {"Srb\\", "Srb", "Голова ", "Псалом ", 27, false, false, 2},
      {"RU\\", "Rus", "Голова ", "Псалом ", 27, true, false, 3},
      {"ROM\\", "Rom", "Capitolul ", "Psalmul ", 48, true, false, 4},
      {"KJVSN\\", "KJVSn", "Chapter ", "Psalm ", 28, false, true, 5},
      {"ASV\\", "ASV", "Chapter ", "Psalm ", 29, false, false, 5},
      {"Gr\\", "GrNt", "", "", 30, false, true, 6},
      {"VUL\\", "Vulg", "Caput ", "Psalmus ", 31, false, false, 7},
  };
  // Compares each field of each of the twelve versions with its row.
  for (int no = 0; no < VersionCount; ++no) {
    const TVersionInfo& info = VersionInfo(no);
    const Row& row = rows[no];
    SCOPED_TRACE(row.Directory);
    EXPECT_EQ(info.Directory, row.Directory);
    EXPECT_EQ(info.HelpTopic, row.HelpTopic);
    // The words are written here in UTF-8 and turned into the version's own code page before
    // comparing, so their leading and trailing spaces must match exactly.
    EXPECT_EQ(info.ChapterWord, Utf8ToCodePage(row.ChapterWord, VersionCodePage(no)));
    EXPECT_EQ(info.PsalmWord, Utf8ToCodePage(row.PsalmWord, VersionCodePage(no)));
    EXPECT_EQ(info.HelpContext, row.HelpContext);
    EXPECT_EQ(info.ParagraphLayout, row.Paragraphs);
    EXPECT_EQ(info.StrongNumbers, row.Strong);
    EXPECT_EQ(info.Language, row.Language);
  }
  // VersionFolder gives the directory without its trailing backslash.
  EXPECT_EQ(VersionFolder(0), "ORT");
  // Numbers outside 0 to 11 are rejected with std::out_of_range.
  EXPECT_THROW(VersionInfo(12), std::out_of_range);
  EXPECT_THROW(VersionInfo(-1), std::out_of_range);
}

TEST(VersionTableTest, VersionsAreFoundByNumberOrFolderNameInAnyCase) {
  // A version is found by its number or by its folder name, in any case and with or without the
  // trailing backslash. A name that is only a prefix, a number out of range, an empty text and a
  // lone backslash find nothing.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"8", 8},
      {"0", 0},
      {"11", 11},
      {"KJVSN", 8},
      {"kjvsn", 8},
      {"KjvSn\\", 8},
      {"ort\\", 0},
      {"38", 3},
      {"38\\", 3},
      {"gr", 10},
      {"12", std::nullopt},
      {"KJV", std::nullopt},
      {"", std::nullopt},
      {"\\", std::nullopt},
      {"-1", std::nullopt},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(FindVersion(name), expected) << name;
}
