// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "CliRun.h"
#include "DataSetWriter.h"
#include "TestProgram.h"

namespace {

class CmdShowTest : public ::testing::Test {
 protected:
  // Genesis has one chapter of 3 verses, and Psalms, at position 2, has chapters of 1 and 2
  // verses. The six texts fill these places in that order.
  void SetUp() override {
    TDataSet set;
    set.Books = {{1, "Битие", "Битие", "Бит", {3}}, {22, "Псалми", "Псалми", "Пс", {1, 2}}};
    set.Verses = {"В начало", "Земята", "Светлина", "Блажен", "Господ е", "пастир мой"};
    WriteDataSet(program.Dir() + "ORT", set);
  }
  TCliResult Show(std::vector<std::string> args) {
    args.insert(args.begin(), {"--program-dir", program.Dir(), "show"});
    return RunCliCaptured(args);
  }

  TTestProgram program;
  TRecordingPrompts prompts;
};

}  // namespace

TEST_F(CmdShowTest, ChapterAndVersePrintAsReferenceTabTextInUtf8) {
  // Two numbers after the version print a whole chapter. Here position 2, chapter 2 gives the last
  // two texts.
  TCliResult chapter = Show({"ORT", "2", "2"});
  EXPECT_EQ(chapter.Code, ExitOk) << chapter.Err;
  EXPECT_EQ(chapter.Out, "Псалми 2:1\tГоспод е\nПсалми 2:2\tпастир мой\n");

  // A version can be named by its index, 0 here, or by its folder name in any case and with a
  // trailing backslash; all three give the same line.
  TCliResult verse = Show({"0", "1", "1", "2"});
  EXPECT_EQ(verse.Code, ExitOk) << verse.Err;
  EXPECT_EQ(verse.Out, "Битие 1:2\tЗемята\n");
  EXPECT_EQ(Show({"ort\\", "1", "1", "2"}).Out, verse.Out);
}

TEST_F(CmdShowTest, RawPrintsTheVersionsOwnBytes) {
  TCliResult raw = Show({"--raw", "ORT", "1", "1", "3"});
  EXPECT_EQ(raw.Code, ExitOk) << raw.Err;
  // The expected bytes are the Windows-1251 encoding, so that is the code page in which this data
  // set's text is stored and printed.
  EXPECT_EQ(raw.Out, Utf8ToCodePage("Битие 1:3\tСветлина\n", TCodePage::Windows1251));
}

TEST_F(CmdShowTest, UnknownVersionsAndOutOfRangePlacesExitWithOne) {
  // Bad places: position 3 or 0, chapter 3 of Psalms (which has 2), chapter 0, and verse 4 of
  // Genesis 1 (which has 3). Index 12 is a version number with no data set.
  const std::vector<std::vector<std::string>> notFound = {
      {"XYZ", "1", "1"}, {"12", "1", "1"},       {"KJVSN", "1", "1"},  // no KJVSN data set
      {"ORT", "3", "1"}, {"ORT", "0", "1"},      {"ORT", "2", "3"},
      {"ORT", "1", "0"}, {"ORT", "1", "1", "4"},
  };
  for (const auto& args : notFound) {
    TCliResult r = Show(args);
    EXPECT_EQ(r.Code, ExitNotFound) << args[0] << " " << args[1] << " " << args[2];
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err, "");
  }
  // The message gives the valid range of the value that failed.
  EXPECT_NE(Show({"ORT", "2", "3"}).Err.find("chapter 3 out of range 1 to 2"), std::string::npos);
}

TEST_F(CmdShowTest, MalformedCommandLinesAreUsageErrors) {
  // Wrong argument counts and numbers that are not plain digits are rejected before any version is
  // opened.
  const std::vector<std::vector<std::string>> usage = {
      {},
      {"ORT"},
      {"ORT", "1"},
      {"ORT", "1", "1", "1", "1"},
      {"ORT", "one", "1"},
      {"ORT", "1", "1x"},
      {"ORT", "1", "1", "-1"},  // numbers on the command line are whole numbers from 0
  };
  for (const auto& args : usage)
    EXPECT_EQ(Show(args).Code, ExitUsage) << args.size();
}
