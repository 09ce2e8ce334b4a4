// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "DataSetWriter.h"
#include "TestProgram.h"

namespace {

// A Bulgarian version with the shipped abbreviation table beside it.
class CmdRefTest : public ::testing::Test {
 protected:
  // Genesis gets two chapters of 3 verses and Matthew five chapters of 2, 2, 2, 2 and 4 verses.
  // The 18 verse texts fill every place, and the shipped abbreviation table is copied beside the
  // data set because the ref command needs it, as the missing-table test shows.
  void SetUp() override {
    TDataSet set;
    set.Books = {{1, "Битие", "Битие", "Бит", {3, 3}},
                 {51, "Матей", "Матей", "Мт", {2, 2, 2, 2, 4}}};
    set.Verses.assign(6 + 12, "x");
    WriteDataSet(program.Dir() + "ORT", set);
    std::filesystem::copy_file(std::string(ORVELLA_SOURCE_DIR) + "/data/Abrevs.txt",
                               program.Dir() + "Abrevs.txt");
  }
  TCliResult Ref(std::vector<std::string> args) {
    // The program folder and the subcommand are put first, so each case passes only the version
    // and the reference text.
    args.insert(args.begin(), {"--program-dir", program.Dir(), "ref"});
    return RunCliCaptured(args);
  }

  TTestProgram program;
  TRecordingPrompts prompts;
};

}  // namespace

TEST_F(CmdRefTest, PrintsThePlaceAndItsReference) {
  struct TCase {
    std::string Text, Out;
  };
  // Position is the book's place in this version (Genesis 1, Matthew 2, 0 for a book the version
  // lacks). The second line is the nearest existing place: Matt 5:9 prints 5:4 because chapter 5
  // has 4 verses, and 3:16 in Genesis, the default book with 2 chapters of 3 verses, prints 2:3.
  // Unparsable text still reports position 1, chapter 1, verse 1.
  const TCase cases[] = {
      {"мт5:3", "found=yes position=2 chapter=5 verse=3\nМатей 5:3\n"},
      {"Matt 5:9", "found=yes position=2 chapter=5 verse=9\nМатей 5:4\n"},  // verse 4 is the last
      {"Бити 2", "found=yes position=1 chapter=2 verse=1\nБитие 2:1\n"},
      {"3:16", "found=yes position=1 chapter=3 verse=16\nБитие 2:3\n"},  // the default book
      {"Лев 1:1", "found=yes position=0 chapter=1 verse=1\n"},           // not in the version
      {"xyz", "found=no position=1 chapter=1 verse=1\n"},
  };
  for (const TCase& c : cases) {
    TCliResult r = Ref({"ORT", c.Text});
    // Every case exits with ExitOk, including an absent book and found=no; only the printed lines
    // differ.
    EXPECT_EQ(r.Code, ExitOk) << r.Err;
    EXPECT_EQ(r.Out, c.Out) << c.Text;
  }
}

TEST_F(CmdRefTest, AMissingAbbreviationTableIsReported) {
  std::filesystem::remove(program.Dir() + "Abrevs.txt");
  TCliResult r = Ref({"ORT", "Мт 5:3"});
  // Without the table the command fails before printing anything, and the error names the full
  // path it looked for.
  EXPECT_EQ(r.Code, ExitNotFound);
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find("File not found: " + program.Dir() + "Abrevs.txt"), std::string::npos);
}

TEST_F(CmdRefTest, BadCommandLinesAndUnknownVersions) {
  EXPECT_EQ(Ref({"ORT"}).Code, ExitUsage);
  EXPECT_EQ(Ref({"ORT", "Мт", "5"}).Code, ExitUsage);
  EXPECT_EQ(Ref({"XYZ", "Мт 5:3"}).Code, ExitNotFound);
  // A well-formed version name without a data set folder fails like an unknown one.
  EXPECT_EQ(Ref({"KJVSN", "Mt 5:3"}).Code, ExitNotFound);  // no such data set here
}
