// SPDX-License-Identifier: GPL-2.0-or-later
// The plain reading of orvella-cli's lines for the import dialog: its module list and its progress.
#include "ImportModules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VersionTable.h"

TEST(ImportModulesTest, TheBibleModulesOfTheListAreReadAndMalformedLinesSkipped) {
  const std::string list =
      "BulVeren\tbible\tbg\tSynodal\tVeren,ORT,bgnew\tБиблия, Верен превод\r\n"
      "Notes\tcommentary\ten\tKJV\t-\tNotes\n"
      "EngPlain\tbible\ten\tKJV\tASV,NOSUCH\tA text\twith a tab\n"
      "Short\tbible\tbg\n"
      "\tbible\tbg\tKJV\tORT\tno name\n"
      "DeuLuther\tbible\tde\tLuther\t-\t-";
  // Only lines of kind "bible" with all six tab-separated fields and a nonempty name are kept;
  // tabs after the sixth field stay in the description, "-" means none, and unknown version names
  // such as NOSUCH are dropped.
  const std::vector<TSwordModule> modules = ParseModuleList(list);
  ASSERT_EQ(modules.size(), 3u);
  EXPECT_EQ(modules[0],
            (TSwordModule{"BulVeren", "bg", "Synodal", {2, 0, 1}, "Библия, Верен превод"}));
  EXPECT_EQ(modules[1].Versions, std::vector<int>{*FindVersion("ASV")});
  EXPECT_EQ(modules[1].Description, "A text\twith a tab");
  EXPECT_EQ(modules[2], (TSwordModule{"DeuLuther", "de", "Luther", {}, ""}));

  // The first version without a data set, else the first.
  EXPECT_EQ(SuggestedVersion(modules[0], [](int v) { return v == 2; }), 0);
  EXPECT_EQ(SuggestedVersion(modules[0], [](int) { return true; }), 2);
  // A module without versions suggests -1.
  EXPECT_EQ(SuggestedVersion(modules[2], [](int) { return false; }), -1);
}

TEST(ImportModulesTest, ProgressLines) {
  const struct {
    const char* Line;
    bool Ok;
    int Percent;
    const char* What;
  } cases[] = {
      {"progress 0 reading Gen", true, 0, "reading Gen"},
      {"progress 97 replacing /a b/ORT\r", true, 97, "replacing /a b/ORT"},
      {"progress 100", true, 100, ""},
      {"progress 101 too far", false, 0, ""},
      {"progress -1 back", false, 0, ""},
      {"progress 5x", false, 0, ""},
      {"progress ", false, 0, ""},
      {"import: a note", false, 0, ""},
      {"progress 99999999999999 big", false, 0, ""},
  };
  for (const auto& c : cases) {
    int percent = 0;
    std::string what;
    // A failing line leaves percent and what at their starting 0 and empty text; a trailing CR is
    // cut from the text, and a number that is not an integer within 0 to 100 fails the line.
    EXPECT_EQ(ParseProgressLine(c.Line, percent, what), c.Ok) << c.Line;
    EXPECT_EQ(percent, c.Percent) << c.Line;
    EXPECT_EQ(what, c.What) << c.Line;
  }
}
