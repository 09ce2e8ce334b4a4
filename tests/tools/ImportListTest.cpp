// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli import --list over a SWORD folder made in the test: every Bible, commentary and
// lexicon module on a line of its own, with the versions a Bible suits by its language.

#include <gtest/gtest.h>

#include <algorithm>

#include "CliRun.h"
#include "SwordModuleFixture.h"
#include "TempDir.h"

namespace {

// One verse in the imp text format, enough for the fixture to build each module from.
const char* const kImp = "$$$Gen 1:1\nIn the beginning.\n";

}  // namespace

TEST(ImportListTest, ListsEachModuleWithTheVersionsABibleSuits) {
  TTempDir sword;
  struct TBibleCase {
    const char* Name;
    const char* Versification;
    const char* Language;
    const char* ConfExtra;
    const char* Versions;
  };
  // The last column is the suggested versions as the list prints them: comma-separated, best fit
  // first, and '-' when none suits. All Bulgarian modules get the same five versions, ordered by
  // what their name or versification fits. An English module gets KJVSN when its conf declares
  // Strong's numbers, by feature or by filter, and ASV otherwise.
  const TBibleCase bibles[] = {
      {"BulGeneric", "Synodal", "bg", "", "ORT,bgnew,Veren,38,Tzrg"},
      {"BulVeren", "Synodal", "bg", "", "Veren,ORT,bgnew,38,Tzrg"},
      {"BulCarigradska", "KJV", "bg", "", "Tzrg,ORT,bgnew,Veren,38"},
      {"RusSynodal", "Synodal", "ru", "", "RU"},
      {"SrKaradzic", "KJV", "sr-Cyrl", "", "Srb"},
      {"RomCornilescu", "KJV", "ro", "", "ROM"},
      {"EngStrongs", "KJV", "en", "Feature=StrongsNumbers\n", "KJVSN"},
      {"EngFiltered", "KJV", "en", "GlobalOptionFilter=OSISStrongs\n", "KJVSN"},
      {"EngPlain", "KJV", "en", "", "ASV"},
      {"GrcText", "KJV", "grc", "", "Gr"},
      {"LatVulgate", "Vulg", "la", "", "VUL"},
      {"DeuLuther", "Luther", "de", "", "-"},
  };
  std::vector<std::string> lines;
  for (const TBibleCase& b : bibles) {
    // Building a module needs the SWORD tool imp2vs; without it the test is skipped rather than
    // failed.
    if (!MakeSwordBible(sword.Path(), b.Name, b.Versification, kImp,
                        std::string("Lang=") + b.Language + "\n" + b.ConfExtra))
      GTEST_SKIP() << "no imp2vs";
    // Each line holds the name, kind, language, versification, versions and the module's
    // description, separated by tabs.
    lines.push_back(std::string(b.Name) + "\tbible\t" + b.Language + "\t" + b.Versification + "\t" +
                    b.Versions + "\t" + b.Name + " test text");
  }
  ASSERT_TRUE(MakeSwordCommentary(sword.Path(), "NotesComm", "KJV", kImp, "Lang=en\n"));
  lines.push_back("NotesComm\tcommentary\ten\tKJV\t-\tNotesComm test commentary");
  // A lexicon has no versification, so that column is '-' as well.
  ASSERT_TRUE(MakeSwordLexicon(sword.Path(), "WordsDict", "$$$word\nA word.\n", "Lang=bg\n"));
  lines.push_back("WordsDict\tlexicon\tbg\t-\t-\tWordsDict test dictionary");

  const TCliResult r = RunCliCaptured({"import", "--list", "--sword-path", sword.Path()});
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  std::sort(lines.begin(), lines.end());  // by name, as the list is
  std::string expected;
  for (const std::string& line : lines)
    expected += line + "\n";
  EXPECT_EQ(r.Out, expected);
}

TEST(ImportListTest, AMissingFolderOrAnOptionBesideTheListFails) {
  TTempDir sword;
  EXPECT_EQ(RunCliCaptured({"import", "--list", "--sword-path", sword.File("none")}).Code,
            ExitNotFound);
  // An existing but empty folder is not an error: the list is simply empty.
  const TCliResult empty = RunCliCaptured({"import", "--list", "--sword-path", sword.Path()});
  EXPECT_EQ(empty.Code, ExitOk);
  EXPECT_EQ(empty.Out, "");
  // --list takes only --sword-path beside it; a version or an extra word is a usage error.
  EXPECT_EQ(
      RunCliCaptured({"import", "--list", "--sword-path", sword.Path(), "--version", "8"}).Code,
      ExitUsage);
  EXPECT_EQ(RunCliCaptured({"import", "--list", "extra"}).Code, ExitUsage);
}
