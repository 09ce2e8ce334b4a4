// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli compare: one verse in every installed version, over two numberings.

#include <gtest/gtest.h>

#include "CliRun.h"
#include "DataSetWriter.h"
#include "TestProgram.h"

namespace {

class CmdCompareTest : public ::testing::Test {
 protected:
  TCliResult Cli(std::vector<std::string> args) {
    // Every command runs with the test's program folder, so the versions written below are the
    // installed ones.
    args.insert(args.begin(), {"--program-dir", program.Dir()});
    return RunCliCaptured(args);
  }

  TTestProgram program;
  // Prompts are recorded here, so nothing the command does can open a dialog.
  TRecordingPrompts prompts;
};

}  // namespace

// Psalm 23 of a KJV-numbered version (ASV) is Psalm 22 of the standard numbering and of a
// Synodal-numbered one (ORT); Genesis has the same numbers in both; Exodus is ASV's alone.
TEST_F(CmdCompareTest, ShowsTheVerseInEveryVersionWithItsOwnReference) {
  TDataSet kjv;
  kjv.CodePage = TCodePage::Windows1252;
  kjv.Books = {{1, "Genesis", "Genesis", "Gen", {2}},
               {2, "Exodus", "Exodus", "Exod", {1}},
               {22, "Psalms", "Psalms", "Ps", std::vector<int>(23, 2)}};
  // There are 2 Genesis verses, 1 Exodus verse and 23 × 2 Psalm verses, 49 in all. Psalm 23:1 is
  // at index 3 + 22 × 2 = 47.
  kjv.Verses.assign(2 + 1 + 46, "");
  kjv.Verses[0] = "In the beginning";
  kjv.Verses[2] = "Now these";
  kjv.Verses[3 + 44] = "The LORD is my shepherd";
  kjv.Diff = "22 23 1 -1 0\r\n";
  WriteDataSet(program.Dir() + "ASV/", kjv);
  TDataSet synodal;
  synodal.Books = {{1, "Битие", "Битие", "Бит", {2}},
                   {22, "Псалми", "Псалми", "Пс", std::vector<int>(23, 2)}};
  // There are 2 Genesis verses and 23 × 2 Psalm verses. Psalm 22:1 is at index 2 + 21 × 2 = 44.
  synodal.Verses.assign(2 + 46, "");
  synodal.Verses[0] = "В началото";
  synodal.Verses[2 + 42] = "Господ е мой пастир";
  WriteDataSet(program.Dir() + "ORT/", synodal);

  struct TCase {
    std::vector<std::string> Args;
    std::string Out;
  };
  // Either version names the same verse and the output order is the same (ORT, then ASV). POSITION
  // counts a version's own books: ASV's Psalms is 3 and ORT's is 2. ORT has no Exodus, so it shows
  // "-" and empty text.
  const TCase cases[] = {
      {{"ASV", "3", "23", "1"},
       "ORT\tПсалми 22:1\tГоспод е мой пастир\nASV\tPsalms 23:1\tThe LORD is my shepherd\n"},
      {{"ORT", "2", "22", "1"},
       "ORT\tПсалми 22:1\tГоспод е мой пастир\nASV\tPsalms 23:1\tThe LORD is my shepherd\n"},
      {{"9", "1", "1", "1"}, "ORT\tБитие 1:1\tВ началото\nASV\tGenesis 1:1\tIn the beginning\n"},
      {{"ASV", "2", "1", "1"}, "ORT\t-\t\nASV\tExodus 1:1\tNow these\n"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args = {"compare"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TCliResult r = Cli(args);
    EXPECT_EQ(r.Code, ExitOk) << r.Err;
    EXPECT_EQ(r.Out, c.Out) << c.Args[0];
  }
  // ASV has three books, and each of its Psalms has two verses, which gives these two range
  // messages.
  EXPECT_EQ(Cli({"compare", "ASV", "4", "1", "1"}).Err,
            "orvella-cli compare: position 4 out of range 1 to 3\n");
  EXPECT_EQ(Cli({"compare", "ASV", "3", "23", "3"}).Err,
            "orvella-cli compare: verse 3 out of range 1 to 2\n");
  // A version with no folder is "not found". A missing chapter or verse argument is a usage error.
  EXPECT_EQ(Cli({"compare", "KJVSN", "1", "1", "1"}).Code, ExitNotFound);
  EXPECT_EQ(Cli({"compare", "ASV", "1", "1"}).Code, ExitUsage);
}
