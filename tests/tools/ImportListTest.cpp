// orvella-cli import --list over a SWORD folder made in the test: every Bible, commentary and
// lexicon module on a line of its own, with the versions a Bible suits by its language.

#include <gtest/gtest.h>

#include "CliRun.h"
#include "SwordModuleFixture.h"
#include "TempDir.h"

namespace {

const char* const kImp = "$$$Gen 1:1\nIn the beginning.\n";

}  // namespace

TEST(ImportListTest, ListsEachModuleWithTheVersionsABibleSuits) {
  TTempDir sword;
  struct TBibleCase {
    const char* Name;
    const char* Versification;
    const char* Conf;
    const char* Versions;
  };
  const TBibleCase bibles[] = {
      {"BulGeneric", "Synodal", "Lang=bg\n", "ORT,bgnew,Veren,38,Tzrg"},
      {"BulVeren", "Synodal", "Lang=bg\n", "Veren,ORT,bgnew,38,Tzrg"},
      {"BulCarigradska", "KJV", "Lang=bg\n", "Tzrg,ORT,bgnew,Veren,38"},
      {"RusSynodal", "Synodal", "Lang=ru\n", "RU"},
      {"SrKaradzic", "KJV", "Lang=sr-Cyrl\n", "Srb"},
      {"RomCornilescu", "KJV", "Lang=ro\n", "ROM"},
      {"EngStrongs", "KJV", "Lang=en\nFeature=StrongsNumbers\n", "KJVSN"},
      {"EngFiltered", "KJV", "Lang=en\nGlobalOptionFilter=OSISStrongs\n", "KJVSN"},
      {"EngPlain", "KJV", "Lang=en\n", "ASV"},
      {"GrcText", "KJV", "Lang=grc\n", "Gr"},
      {"LatVulgate", "Vulg", "Lang=la\n", "VUL"},
      {"DeuLuther", "Luther", "Lang=de\n", "-"},
  };
  for (const TBibleCase& b : bibles)
    if (!MakeSwordBible(sword.Path(), b.Name, b.Versification, kImp, b.Conf))
      GTEST_SKIP() << "no imp2vs";
  ASSERT_TRUE(MakeSwordCommentary(sword.Path(), "NotesComm", "KJV", kImp, "Lang=en\n"));
  ASSERT_TRUE(MakeSwordLexicon(sword.Path(), "WordsDict", "$$$word\nA word.\n", "Lang=bg\n"));

  const TCliResult r = RunCliCaptured({"import", "--list", "--sword-path", sword.Path()});
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  std::string expected;
  std::vector<std::string> lines;
  for (const TBibleCase& b : bibles) {
    std::string language(b.Conf + 5, std::string_view(b.Conf + 5).find('\n'));
    lines.push_back(std::string(b.Name) + "\tbible\t" + language + "\t" + b.Versification + "\t" +
                    b.Versions + "\t" + b.Name + " test text");
  }
  lines.push_back("NotesComm\tcommentary\ten\tKJV\t-\tNotesComm test commentary");
  lines.push_back("WordsDict\tlexicon\tbg\t-\t-\tWordsDict test dictionary");
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines)
    expected += line + "\n";
  EXPECT_EQ(r.Out, expected);
}

TEST(ImportListTest, AMissingFolderOrAnOptionBesideTheListFails) {
  TTempDir sword;
  EXPECT_EQ(RunCliCaptured({"import", "--list", "--sword-path", sword.File("none")}).Code,
            ExitNotFound);
  const TCliResult empty = RunCliCaptured({"import", "--list", "--sword-path", sword.Path()});
  EXPECT_EQ(empty.Code, ExitOk);
  EXPECT_EQ(empty.Out, "");
  EXPECT_EQ(
      RunCliCaptured({"import", "--list", "--sword-path", sword.Path(), "--version", "8"}).Code,
      ExitUsage);
  EXPECT_EQ(RunCliCaptured({"import", "--list", "extra"}).Code, ExitUsage);
}
