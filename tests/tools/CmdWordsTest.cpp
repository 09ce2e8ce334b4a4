// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdio>

#include "CliRun.h"
#include "DataSetWriter.h"
#include "TestProgram.h"

namespace {

class CmdWordsTest : public ::testing::Test {
 protected:
  // Verses 1 to 3 are Genesis 1:1 to 1:3, verse 4 is Psalms 1:1, and 5 and 6 are Psalms 2:1 and
  // 2:2. "ъгъл" lists no verses, and "юг" lists 7, which the version lacks.
  void SetUp() override {
    TDataSet set;
    set.Books = {{1, "Битие", "Битие", "Бит", {3}}, {22, "Псалми", "Псалми", "Пс", {1, 2}}};
    set.Verses = {"а", "б", "в", "г", "д", "е"};
    // Verse 7 lies past the version's six verses: damage that prints as the number.
    set.Words =
        std::vector<TWordEntry>{{"Бог", {1, 5}}, {"вяра", {4}}, {"ъгъл", {}}, {"юг", {6, 7}}};
    WriteDataSet(program.Dir() + "ORT", set);
  }
  TCliResult Run(std::vector<std::string> args) {
    // Only the program folder is put first; each case supplies its own subcommand.
    args.insert(args.begin(), {"--program-dir", program.Dir()});
    return RunCliCaptured(args);
  }

  TTestProgram program;
  TRecordingPrompts prompts;
};

}  // namespace

TEST_F(CmdWordsTest, WordsListsItemsWithVerseCountsFromAWordOn) {
  TCliResult all = Run({"words", "ORT"});
  EXPECT_EQ(all.Code, ExitOk) << all.Err;
  // Each line is a word and the number of verses listed for it; "юг" counts 2 even though verse 7
  // does not exist.
  EXPECT_EQ(all.Out, "Бог 2\nвяра 1\nъгъл 0\nюг 2\n");

  // --from starts at the first word not before the given one ("в" starts at "вяра") and ignores
  // case. A word before all of them starts at the first, a word after all of them prints nothing,
  // and --count 0 prints nothing. Index 0 names the same version as ORT.
  EXPECT_EQ(Run({"words", "0", "--from", "в", "--count", "2"}).Out, "вяра 1\nъгъл 0\n");
  EXPECT_EQ(Run({"words", "ORT", "--from", "ВЯРА"}).Out, "вяра 1\nъгъл 0\nюг 2\n");
  EXPECT_EQ(Run({"words", "ORT", "--from", "а", "--count", "1"}).Out, "Бог 2\n");
  EXPECT_EQ(Run({"words", "ORT", "--from", "я"}).Out, "");
  EXPECT_EQ(Run({"words", "ORT", "--count", "0"}).Out, "");
  EXPECT_EQ(
      Run({"words", "--raw", "ORT", "--from", Utf8ToCodePage("юг", TCodePage::Windows1251)}).Out,
      Utf8ToCodePage("юг 2\n", TCodePage::Windows1251));
}

TEST_F(CmdWordsTest, FindPrintsTheIndexAndTheVersesReferences) {
  TCliResult god = Run({"find", "ORT", "бог"});
  EXPECT_EQ(god.Code, ExitOk) << god.Err;
  // Lookup ignores case. Verses 1 and 5 print as Битие 1:1 and Псалми 2:1.
  EXPECT_EQ(god.Out, "index=0 found=yes\nБитие 1:1\nПсалми 2:1\n");

  TCliResult none = Run({"find", "ORT", "ъгъл"});
  EXPECT_EQ(none.Code, ExitOk);
  // A found word with no verses prints only the index line.
  EXPECT_EQ(none.Out, "index=2 found=yes\n");

  // Verse 7 has no place in the version, so it prints as its bare number.
  EXPECT_EQ(Run({"find", "ORT", "юг"}).Out, "index=3 found=yes\nПсалми 2:2\n7\n");

  TCliResult missing = Run({"find", "ORT", "вяр"});
  EXPECT_EQ(missing.Code, ExitNotFound);
  // A missing word exits with ExitNotFound and still prints an index. Here "вяр" gives 1, "я"
  // gives 4 (the number of words), and "а", before every word, gives -1 rather than 0.
  EXPECT_EQ(missing.Out, "index=1 found=no\n");
  EXPECT_EQ(Run({"find", "ORT", "я"}).Out, "index=4 found=no\n");
  EXPECT_EQ(Run({"find", "ORT", "а"}).Out, "index=-1 found=no\n");

  TCliResult raw = Run({"find", "--raw", "ORT", Utf8ToCodePage("Вяра", TCodePage::Windows1251)});
  EXPECT_EQ(raw.Out,
            "index=1 found=yes\n" + Utf8ToCodePage("Псалми 1:1", TCodePage::Windows1251) + "\n");
}

TEST_F(CmdWordsTest, SearchPrintsAVerseTheVersionLacksAsItsNumberAsFindDoes) {
  // Search prints the missing verse 7 the same way, and with --excerpts only the verse that exists
  // gets its text.
  EXPECT_EQ(Run({"search", "ORT", "юг"}).Out, "юг | 2\nПсалми 2:2\n7\n");
  EXPECT_EQ(Run({"search", "ORT", "--excerpts", "юг"}).Out, "юг | 2\nПсалми 2:2 е\n7\n");
}

TEST_F(CmdWordsTest, ErrorsAndUsage) {
  const std::vector<std::vector<std::string>> usage = {
      {"words"},
      {"words", "ORT", "extra"},
      {"words", "ORT", "--count"},
      {"words", "ORT", "--count", "-1"},
      {"words", "ORT", "--count", "x"},
      {"words", "ORT", "--from"},
      {"find", "ORT"},
      {"find", "ORT", "a", "b"},
  };
  for (const auto& args : usage)
    EXPECT_EQ(Run(args).Code, ExitUsage) << args.size();

  EXPECT_EQ(Run({"words", "XYZ"}).Code, ExitNotFound);
  EXPECT_EQ(Run({"find", "KJVSN", "God"}).Code, ExitNotFound);  // no such data set

  // With the concordance file gone, find prints nothing, exits with ExitNotFound and names the
  // file in the error.
  std::remove((program.Dir() + "ORT/Conc.bin").c_str());
  TCliResult broken = Run({"find", "ORT", "бог"});
  EXPECT_EQ(broken.Code, ExitNotFound);
  EXPECT_EQ(broken.Out, "");
  EXPECT_NE(broken.Err.find("Conc.bin"), std::string::npos);
}
