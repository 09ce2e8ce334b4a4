// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "CliRun.h"
#include "LinksFixture.h"
#include "SearchDataSets.h"
#include "TestProgram.h"

namespace {

class CmdSearchTest : public ::testing::Test {
 protected:
  // AlphaBetaSet supplies the verses, and the links give cross references only to the first two
  // verses of Genesis 1.
  void SetUp() override {
    WriteDataSet(program.Dir() + "ORT", AlphaBetaSet());
    // Битие 1:1 refers to Битие 1:4 and Матей 1:2; 1:2 has an empty entry; 1:3 none.
    WriteLinksFiles(program.Dir() + "ORT/",
                    {std::vector<uint16_t>{4, 10}, std::vector<uint16_t>{}, std::nullopt});
  }
  // The subcommand is a parameter, so one fixture serves both search and xref.
  TCliResult Run(const char* command, std::vector<std::string> args) {
    args.insert(args.begin(), {"--program-dir", program.Dir(), command});
    return RunCliCaptured(args);
  }

  TTestProgram program;
  TRecordingPrompts prompts;
};

}  // namespace

TEST_F(CmdSearchTest, PrintsTheDescriptionCountAndOneReferenceAVerse) {
  // The header echoes the expression as typed, then the number of matching verses, 3 here,
  // followed by one reference line for each match.
  TCliResult r = Run("search", {"ORT", "делта гама/алфа"});
  EXPECT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_EQ(r.Out, "делта гама/алфа | 3\nБитие 1:3\nБитие 1:5\nБитие 1:7\n");
  // Words may also come as separate arguments.
  EXPECT_EQ(Run("search", {"ORT", "делта", "гама/алфа"}).Out, r.Out);
}

TEST_F(CmdSearchTest, OptionsChooseOrderBooksExcerptsAndAbbreviations) {
  // Options may come before or after the version name. --books nt keeps only Matthew, --abbrev
  // prints its short name Мт, and the range list 2-50,52 leaves out both books of the set, so the
  // count is 0. --excerpts adds the verse text after the reference.
  EXPECT_EQ(Run("search", {"ORT", "--order", "2", "алфа бета"}).Out,
            "алфа бета | 5\nБитие 1:1\nБитие 1:3\nБитие 1:5\nБитие 1:7\nМатей 1:1\n");
  EXPECT_EQ(Run("search", {"--books", "nt", "ORT", "--abbrev", "гама"}).Out,
            "гама | 2\nМт 1:2\nМт 1:3\n");
  EXPECT_EQ(Run("search", {"ORT", "--books", "2-50,52", "гама"}).Out, "гама | 0\n");
  EXPECT_EQ(Run("search", {"ORT", "--books", "ot", "--excerpts", "делта_алфа"}).Out,
            "делта_алфа | 1\nБитие 1:4 бета делта\n");
}

TEST_F(CmdSearchTest, TextWithoutAnExpressionPrintsOneEmptyLine) {
  // Text made only of separators gives no expression, so the output is one empty line with no
  // count. An unknown word still prints the header with a count of 0, and both exit with ExitOk.
  TCliResult r = Run("search", {"ORT", ", ;"});
  EXPECT_EQ(r.Code, ExitOk);
  EXPECT_EQ(r.Out, "\n");
  TCliResult none = Run("search", {"ORT", "непозната"});
  EXPECT_EQ(none.Code, ExitOk);
  EXPECT_EQ(none.Out, "непозната | 0\n");
}

TEST_F(CmdSearchTest, RawTakesAndPrintsTheVersionsOwnBytes) {
  // With --raw the argument is taken as Windows-1251 bytes and the output is written in those
  // bytes. The capitalised word still matches, and the header echoes it as it was given.
  TCliResult r =
      Run("search", {"--raw", "ORT", Utf8ToCodePage("Делта_алфа", TCodePage::Windows1251)});
  EXPECT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_EQ(r.Out, Utf8ToCodePage("Делта_алфа | 1\nБитие 1:4\n", TCodePage::Windows1251));
}

TEST_F(CmdSearchTest, BadOptionsAreUsageErrorsAndMissingVersionsNotFound) {
  // Each case has a bad --order or --books value: 3, a word, book 0, a reversed range, an empty
  // item, 88, or --books with nothing after it.
  const std::vector<std::vector<std::string>> usage = {
      {"ORT"},
      {"ORT", "--order", "3", "алфа"},
      {"ORT", "--order", "алфа"},
      {"ORT", "--books", "0-5", "алфа"},
      {"ORT", "--books", "5-1", "алфа"},
      {"ORT", "--books", "1,,2", "алфа"},
      {"ORT", "--books", "88", "алфа"},
      {"ORT", "алфа", "--books"},
  };
  for (const auto& args : usage)
    EXPECT_EQ(Run("search", args).Code, ExitUsage) << args.back();
  // Version names with no data set folder fail with ExitNotFound, not with a usage error.
  EXPECT_EQ(Run("search", {"KJVSN", "god"}).Code, ExitNotFound);
  EXPECT_EQ(Run("search", {"XYZ", "god"}).Code, ExitNotFound);
}

TEST_F(CmdSearchTest, XrefPrintsTheReferencesOfTheVerse) {
  // The arguments are version, book position, chapter and verse. The stored link values 4 and 10
  // are whole-version verse numbers: Genesis 1 has 8 verses, since verse 9 is not found below, so
  // 10 is the second verse of Matthew.
  TCliResult r = Run("xref", {"ORT", "1", "1", "1"});
  EXPECT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_EQ(r.Out, "Битие 1:4\nМатей 1:2\n");
  // Verse 8 exists in the text but lies past the end of LinksP.bin, so, like an empty entry or a
  // -1 slot, it prints nothing and still succeeds.
  for (const char* verse : {"2", "3", "8"}) {  // empty entry, slot -1, past LinksP.bin
    TCliResult none = Run("xref", {"ORT", "1", "1", verse});
    EXPECT_EQ(none.Code, ExitOk) << verse;
    EXPECT_EQ(none.Out, "") << verse;
  }
  EXPECT_EQ(Run("xref", {"ORT", "1", "1", "9"}).Code, ExitNotFound);
  // Book position 3 is not in this two-book set.
  EXPECT_EQ(Run("xref", {"ORT", "3", "1", "1"}).Code, ExitNotFound);
  EXPECT_EQ(Run("xref", {"ORT", "1", "1"}).Code, ExitUsage);
  EXPECT_EQ(Run("xref", {"ORT", "1", "x", "1"}).Code, ExitUsage);
}
