// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "IndexFixture.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

// Windows-1251 articles; the command reads and prints UTF-8.
const std::string Ad = "\xE0\xE4";             // ад
const std::string Bog = "\xE1\xEE\xE3";        // бог
const std::string Vyara = "\xE2\xFF\xF0\xE0";  // вяра

class DictCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three articles in headword order; the third separates headword and text with CR LF, which
    // the article test expects back unchanged.
    files.Write(ByteRange(0xE0, 0xFF), {Ad + ", n. hell", Bog + " n. god", Vyara + "\r\nfaith"});
  }
  TCliResult Dict(std::vector<std::string> args) {
    args.insert(args.begin(), "dict");
    return RunCliCaptured(args);
  }

  TTempDir dir;
  // dir is declared before files, so it is constructed first and its path exists when files is
  // built from it.
  TDictionaryFiles files{dir.File("dic")};
};

}  // namespace

// --list starts at the first headword not before the given word and stops after --count lines.
// Options may come in any order, and --raw takes and prints the articles' own Windows-1251 bytes.
TEST_F(DictCliTest, ListPrintsTheHeadwordsFromTheFirstOrFromWhereAWordStands) {
  struct {
    std::vector<std::string> Args;
    std::string Out;
  } cases[] = {
      {{"--list"}, "ад\nбог\nвяра\n"},
      {{"--list", "ба"}, "бог\nвяра\n"},
      {{"--list", "бог", "--count", "1"}, "бог\n"},
      {{"--count", "2", "--list"}, "ад\nбог\n"},
      {{"--list", "я"}, ""},
      {{"--list", "--count", "0"}, ""},
      {{"--list", "--raw", "--count", "1"}, Ad + "\n"},
      {{"--raw", "--list", Vyara}, Vyara + "\n"},
  };
  for (const auto& c : cases) {
    // The dictionary is named here by its index file; the other tests name it by its base path or
    // with ".txt" added.
    std::vector<std::string> args = {files.Index};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    TCliResult r = Dict(args);
    EXPECT_EQ(r.Code, ExitOk) << c.Out << r.Err;
    EXPECT_EQ(r.Out, c.Out);
  }
}

// The position is where the word stands or would stand: "ба" would come before бог at 1, and "я"
// after the last headword at 3. An empty word is found at 0, and a miss exits with ExitNotFound.
TEST_F(DictCliTest, FindPrintsOneLineAndFailsWhenTheWordIsMissing) {
  struct {
    std::vector<std::string> Args;
    std::string Out;
    int Code;
  } cases[] = {
      {{"--find", "бог"}, "found=yes position=1\n", ExitOk},
      {{"--find", "ВЯРА"}, "found=no position=0\n", ExitNotFound},  // capitals are not letters
      {{"--find", "вЯРА"}, "found=yes position=2\n", ExitOk},
      {{"--find", "ба"}, "found=no position=1\n", ExitNotFound},
      {{"--find", "я"}, "found=no position=3\n", ExitNotFound},
      {{"--find", ""}, "found=yes position=0\n", ExitOk},
      {{"--find", Bog, "--raw"}, "found=yes position=1\n", ExitOk},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {files.Base};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    TCliResult r = Dict(args);
    EXPECT_EQ(r.Code, c.Code) << c.Out;
    EXPECT_EQ(r.Out, c.Out);
  }
}

TEST_F(DictCliTest, ArticlePrintsTheRecordConvertedOrRaw) {
  // Article 2 is the third record, converted to UTF-8 with its CR LF kept.
  TCliResult r = Dict({files.Base + ".txt", "--article", "2"});
  EXPECT_EQ(r.Code, ExitOk);
  EXPECT_EQ(r.Out, "вяра\r\nfaith");
  EXPECT_EQ(Dict({files.Base, "--article", "0", "--raw"}).Out, Ad + ", n. hell");

  // Articles are numbered from 0, so with three records 3 does not exist.
  TCliResult absent = Dict({files.Base, "--article", "3"});
  EXPECT_EQ(absent.Code, ExitNotFound);
  EXPECT_EQ(absent.Out, "");
  EXPECT_NE(absent.Err.find("article 3 does not exist"), std::string::npos) << absent.Err;

  std::filesystem::remove(files.Index);  // articles need only the pair
  EXPECT_EQ(Dict({files.Base, "--article", "1", "--raw"}).Out, Bog + " n. god");
}

TEST_F(DictCliTest, MissingAndDamagedFilesAreReported) {
  // With this damaged index, list prints the first headword and an empty line, then fails and
  // counts the empty key in its error.
  WriteFileBytes(files.Index, IndexFileBytes(ByteRange(0xE0, 0xFF), {6, 1000}));
  TCliResult damaged = Dict({files.Base, "--list"});
  EXPECT_EQ(damaged.Code, ExitNotFound);
  EXPECT_EQ(damaged.Out, "ад\n\n");
  EXPECT_NE(damaged.Err.find("1 empty key"), std::string::npos) << damaged.Err;

  // An index of only 31 bytes is reported as damaged, even for a lookup.
  WriteFileBytes(files.Index, std::string(31, '\0'));
  TCliResult truncated = Dict({files.Base, "--find", "ад"});
  EXPECT_EQ(truncated.Code, ExitNotFound);
  EXPECT_NE(truncated.Err.find("dic.ind is damaged"), std::string::npos) << truncated.Err;

  // SetUp rewrites all three files before each one is removed in turn, and the error names the
  // missing file.
  for (const std::string& name : {files.Index, files.Pointers, files.Data}) {
    SetUp();
    std::filesystem::remove(name);
    TCliResult missing = Dict({files.Base, "--list"});
    EXPECT_EQ(missing.Code, ExitNotFound);
    EXPECT_NE(missing.Err.find("cannot open " + name), std::string::npos) << missing.Err;
  }
  // The data file removed in the last pass is still absent, so listing does not create files.
  EXPECT_FALSE(FileExists(files.Data));  // nothing is created
}

TEST_F(DictCliTest, BadArgumentsAreUsageErrors) {
  // Each case is a missing or extra argument, a bad number, or two modes at once. Every one prints
  // the dict usage line to standard error and nothing to standard output.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {files.Base},
      {files.Base, "--find"},
      {files.Base, "--article", "x"},
      {files.Base, "--article", "-1"},
      {files.Base, "--list", "--count"},
      {files.Base, "--list", "--count", "many"},
      {files.Base, "--find", "ад", "--count", "2"},
      {files.Base, "--list", "--find", "ад"},
      {files.Base, "--list", "ад", "extra"},
      {"", "--list"},
  };
  for (const auto& args : cases) {
    TCliResult r = Dict(args);
    EXPECT_EQ(r.Code, ExitUsage) << (args.empty() ? "" : args.back());
    EXPECT_NE(r.Err.find("usage: orvella-cli dict"), std::string::npos);
    EXPECT_EQ(r.Out, "");
  }
}
