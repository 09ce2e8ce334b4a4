// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli import-commentary and comment: a commentary made in the test (and the installed
// Scofield notes) imported into a program folder and read back by verse.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "CommentaryFiles.h"
#include "SwordModuleFixture.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// KJV versification: a single entry, one for a run of verses (Genesis 1:3-5), Greek in OSIS
// markup, and John 3:18, which lies in the block the test damages.
const char* const kNotesImp =
    "$$$Gen 1:1\n"
    "First <hi type=\"bold\">note</hi>.\n"
    "$$$Gen 1:3-5\n"
    "A note for <reference osisRef=\"ge 1:3-ge 1:5\">three verses</reference>.\n"
    "$$$John 3:16\n"
    "<hi type=\"bold\">perish</hi> <div eID=\"a\" type=\"x-p\"/> <div sID=\"b\" type=\"x-p\"/> "
    "(Greek - <w lemma=\"strong:G622\">\xE1\xBC\x80\xCF\x80\xCF\x8C\xCE\xBB\xCE\xBB\xCF\x85"
    "\xCE\xBC\xCE\xB9</w>,\" trans) &amp; more.<milestone type=\"line\"/>\n"
    "$$$John 3:18\n"
    "Lost with its block.\n";

// Expected text for John 3:16: the bold and w markup is reduced to its content, the div pair
// becomes one line break, &amp; becomes &, and the Greek bytes pass through unchanged.
const std::string kPerish =
    "perish\n(Greek - \xE1\xBC\x80\xCF\x80\xCF\x8C\xCE\xBB\xCE\xBB\xCF\x85\xCE\xBC\xCE\xB9,\" "
    "trans) & more.\n";

// The sword folder holds the module built by each test, and the program folder receives the import
// that comment then reads.
class CommentaryCliTest : public ::testing::Test {
 protected:
  TCliResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--program-dir", program.Dir()});
    return RunCliCaptured(args);
  }
  // Import reads the module from the given SWORD path into the program folder.
  TCliResult Import(const std::string& module, const std::string& swordPath) {
    return Cli({"import-commentary", "--module", module, "--sword-path", swordPath});
  }

  TTempDir sword;
  TTestProgram program;
  TRecordingPrompts prompts;
};

}  // namespace

TEST_F(CommentaryCliTest, EntriesAreReadByVerseLinkedRunsOnceUnreadableEntriesSkipped) {
  if (!MakeSwordZCommentary(sword.Path(), "TestNotes", "KJV", kNotesImp))
    GTEST_SKIP() << "no imp2vs";
  // The New Testament's second block (John 3:18) is cut off its block index.
  std::filesystem::resize_file(sword.Path() + "modules/comments/zcom/testnotes/nt.vzs", 12);

  // The import still succeeds with one block damaged; the unreadable entry is skipped and
  // reported.
  const TCliResult import = Import("TestNotes", sword.Path());
  ASSERT_EQ(import.Code, ExitOk) << import.Err;
  // Gen 1:1, 1:3, 1:4, 1:5 and John 3:16 make 5 verses, but 1:4 and 1:5 reuse the run's entry, so
  // only 3 entries are stored.
  EXPECT_NE(import.Out.find("5 verses with entries, 3 entries (2 verses share the entry "
                            "before), 1 unreadable entries skipped"),
            std::string::npos)
      << import.Out;
  EXPECT_NE(import.Err.find("import-commentary: John 3:18: skipped, libsword could not read it"),
            std::string::npos)
      << import.Err;
  // Progress goes to standard error and ends with "progress 100 done".
  EXPECT_NE(import.Err.find("progress 100 done"), std::string::npos);
  // The note for the run is stored once.
  const std::string text =
      ReadFileBytes(program.Dir() + "Commentaries/TestNotes/" + CommentaryTextName);
  // The first and last occurrences coincide, so the run's text is not stored once for each of its
  // verses.
  EXPECT_EQ(text.find("three verses"), text.rfind("three verses"));

  struct TCase {
    std::vector<std::string> Place;
    int Code;
    std::string Out, Err;
  };
  // Each of the run's three verses returns the same note. A verse without an entry and the skipped
  // John 3:18 fail the same way, and the range messages follow KJV versification: 66 books, 50
  // chapters in Genesis and 31 verses in Genesis 1.
  const TCase cases[] = {
      {{"1", "1", "1"}, ExitOk, "First note.\n", ""},
      {{"1", "1", "3"}, ExitOk, "A note for three verses.\n", ""},
      {{"1", "1", "4"}, ExitOk, "A note for three verses.\n", ""},
      {{"1", "1", "5"}, ExitOk, "A note for three verses.\n", ""},
      {{"43", "3", "16"}, ExitOk, kPerish, ""},
      {{"1", "1", "2"},
       ExitNotFound,
       "",
       "orvella-cli comment: TestNotes has no entry for Gen 1:2\n"},
      {{"43", "3", "18"},
       ExitNotFound,
       "",
       "orvella-cli comment: TestNotes has no entry for John 3:18\n"},
      {{"67", "1", "1"},
       ExitNotFound,
       "",
       "orvella-cli comment: position 67 out of range 1 to 66\n"},
      {{"1", "51", "1"},
       ExitNotFound,
       "",
       "orvella-cli comment: chapter 51 out of range 1 to 50\n"},
      {{"1", "1", "32"}, ExitNotFound, "", "orvella-cli comment: verse 32 out of range 1 to 31\n"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args = {"comment", "TestNotes"};
    args.insert(args.end(), c.Place.begin(), c.Place.end());
    const TCliResult r = Cli(args);
    EXPECT_EQ(r.Code, c.Code) << c.Place[0] << " " << c.Place[1] << ":" << c.Place[2];
    EXPECT_EQ(r.Out, c.Out);
    EXPECT_EQ(r.Err, c.Err);
  }
}

// The conf names zCom4 but the files were built for zCom; the import notes the switch on standard
// error. John 3:18 is intact here, so the counts are 6 verses and 4 entries.
TEST_F(CommentaryCliTest, AModuleWhoseConfNamesTheWrongDriverIsReadWithTheOneItsFilesFit) {
  if (!MakeSwordZCommentary(sword.Path(), "WrongDriver", "KJV", kNotesImp, "zCom4"))
    GTEST_SKIP() << "no imp2vs";
  const TCliResult import = Import("WrongDriver", sword.Path());
  ASSERT_EQ(import.Code, ExitOk) << import.Err;
  EXPECT_NE(import.Err.find("read as zCom4 -> zCom"), std::string::npos) << import.Err;
  EXPECT_NE(import.Out.find("6 verses with entries, 4 entries"), std::string::npos) << import.Out;
  EXPECT_EQ(Cli({"comment", "WrongDriver", "43", "3", "16"}).Out, kPerish);
}

TEST_F(CommentaryCliTest, BadCommandLinesAndMissingCommentariesFail) {
  struct TCase {
    std::vector<std::string> Args;
    int Code;
    std::string Err;
  };
  // Argument-count, number and name errors are usage errors. An unknown commentary or SWORD module
  // is ExitNotFound.
  const TCase cases[] = {
      {{"comment", "X", "1", "1"}, ExitUsage, "wrong number of arguments"},
      {{"comment", "X", "1", "a", "1"}, ExitUsage, "'a' is not a number"},
      {{"comment", "../X", "1", "1", "1"}, ExitUsage, "no commentary can be named '../X'"},
      {{"comment", "X", "1", "1", "1"}, ExitNotFound, "no commentary named 'X' in"},
      {{"import-commentary"}, ExitUsage, "--module is needed"},
      {{"import-commentary", "--module", "X", "extra"}, ExitUsage, "unexpected extra"},
      {{"import-commentary", "--module", "Missing", "--sword-path", sword.Path()},
       ExitNotFound,
       "no SWORD module 'Missing'"},
  };
  for (const TCase& c : cases) {
    const TCliResult r = Cli(c.Args);
    EXPECT_EQ(r.Code, c.Code) << c.Err;
    EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
  }
  // A failed import leaves no commentary folder behind.
  EXPECT_FALSE(std::filesystem::exists(program.Dir() + "Commentaries/Missing"));
  // A damaged commentary is named, not read.
  std::filesystem::create_directories(program.Dir() + "Commentaries/Bad");
  // An index holding arbitrary bytes makes comment report damage instead of reading an entry.
  WriteFileBytes(program.Dir() + "Commentaries/Bad/" + CommentaryIndexName, "damaged");
  WriteFileBytes(program.Dir() + "Commentaries/Bad/" + CommentaryTextName, "");
  const TCliResult bad = Cli({"comment", "Bad", "1", "1", "1"});
  EXPECT_EQ(bad.Code, ExitNotFound);
  EXPECT_NE(bad.Err.find("damaged commentary index"), std::string::npos) << bad.Err;
}

TEST_F(CommentaryCliTest, ScofieldsJohn316KeepsItsGreekWord) {
  // Needs the commentary module installed on the system; the test is skipped when it is absent.
  if (!SystemSwordModuleInstalled("scofield.conf")) GTEST_SKIP() << "no sword-comm-scofield";
  const TCliResult import = Import("Scofield", "/usr/share/sword/");
  ASSERT_EQ(import.Code, ExitOk) << import.Err;
  const TCliResult r = Cli({"comment", "Scofield", "43", "3", "16"});
  EXPECT_EQ(r.Code, ExitOk) << r.Err;
  // rfind with position 0 only matches at the start, so this checks that the output begins with
  // the word and its Greek.
  EXPECT_EQ(r.Out.rfind("perish\n(Greek - \xE1\xBC\x80\xCF\x80\xCF\x8C\xCE\xBB\xCE\xBB\xCF\x85"
                        "\xCE\xBC\xCE\xB9,\" trans)",
                        0),
            0u)
      << r.Out;
}
