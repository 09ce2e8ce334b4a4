// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

// Runs the records command with the given arguments and stdin. Each test gets a fresh folder in
// which the pair of files starts out absent.
class RecordsCliTest : public ::testing::Test {
 protected:
  TCliResult Records(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin(), "records");
    return RunCliCaptured(args, input);
  }
  TTempDir dir;
  TPairFiles files{dir.File("notes")};
};

}  // namespace

// The caller numbers the records, not the order of creation: 0 then 3, with nothing in between.
TEST_F(RecordsCliTest, PutListGetDeleteAndCheckWorkTogether) {
  EXPECT_EQ(Records({"put", files.Base, "0"}, "hello").Code, ExitOk);
  WriteFileBytes(dir.File("two"), "ab");
  EXPECT_EQ(Records({"put", files.Base, "3", dir.File("two")}).Code, ExitOk);

  TCliResult list = Records({"list", files.Base});
  EXPECT_EQ(list.Code, ExitOk);
  // One line per record in record-number order: the number, a position and the length, which is 5
  // for hello and 2 for ab.
  EXPECT_EQ(list.Out, "0 4 5\n3 11 2\n");

  TCliResult get = Records({"get", files.Base + ".ibf", "3"});  // the extension is replaced
  EXPECT_EQ(get.Code, ExitOk);
  EXPECT_EQ(get.Out, "ab");

  // Bytes such as NUL, CR LF and 0xFF must pass through put and get unchanged, so the input is
  // taken as raw bytes.
  const std::string binary("a\0b\r\n\xFF", 6);
  EXPECT_EQ(Records({"put", files.Base, "1"}, binary).Code, ExitOk);
  EXPECT_EQ(Records({"get", files.Base, "1"}).Out, binary);

  EXPECT_EQ(Records({"delete", files.Base, "0"}).Code, ExitOk);
  EXPECT_EQ(Records({"put", files.Base, "3"}, "").Code, ExitOk);  // empty input deletes
  // With 0 and 3 gone, only record 1 is left, and it stays at the position it was first written
  // to.
  EXPECT_EQ(Records({"list", files.Base}).Out, "1 17 6\n");

  TCliResult check = Records({"check", files.Base});
  EXPECT_EQ(check.Code, ExitOk);
  EXPECT_EQ(check.Out, "ok\n");
}

// A record that was never put fails the same way for get and for delete, and nothing is printed on
// stdout.
TEST_F(RecordsCliTest, AbsentRecordsAreNotFound) {
  Records({"put", files.Base, "0"}, "x");
  for (const char* sub : {"get", "delete"}) {
    TCliResult r = Records({sub, files.Base, "5"});
    EXPECT_EQ(r.Code, ExitNotFound) << sub;
    EXPECT_NE(r.Err.find("record 5 does not exist"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
  // The failed delete leaves the pointer file as the first put wrote it: one entry, pointing to 4.
  EXPECT_EQ(files.PointerBytes(), Le32s({4}));
}

// Commands that only read or delete need the pair to exist, and they must not create it.
TEST_F(RecordsCliTest, AMissingPairIsNotFoundAndNotCreated) {
  for (std::vector<std::string> args :
       std::vector<std::vector<std::string>>{{"list", files.Base},
                                             {"get", files.Base, "0"},
                                             {"delete", files.Base, "0"},
                                             {"check", files.Base}}) {
    TCliResult r = Records(args);
    EXPECT_EQ(r.Code, ExitNotFound) << args[0];
    EXPECT_NE(r.Err.find("cannot open " + files.Pointers), std::string::npos) << r.Err;
  }
  EXPECT_FALSE(FileExists(files.Pointers));
  EXPECT_FALSE(FileExists(files.Data));

  // With a pointer file but no data file, the error names the data file.
  WriteFileBytes(files.Pointers, "");
  TCliResult r = Records({"list", files.Base});
  EXPECT_EQ(r.Code, ExitNotFound);
  EXPECT_NE(r.Err.find("cannot open " + files.Data), std::string::npos) << r.Err;

  // put creates a missing pair but not missing folders, and a missing input file is reported as
  // unreadable.
  r = Records({"put", dir.File("no/such/folder/pair"), "0"}, "x");
  EXPECT_EQ(r.Code, ExitNotFound);
  EXPECT_NE(r.Err.find("cannot open"), std::string::npos) << r.Err;

  r = Records({"put", files.Base, "0", dir.File("no-such-input")});
  EXPECT_EQ(r.Code, ExitNotFound);
  EXPECT_NE(r.Err.find("cannot read"), std::string::npos) << r.Err;
}

// Each case is a wrong number of arguments, an unknown subcommand, or a record number that is not
// a plain non-negative integer in range: get refuses 2147483648 and put refuses 16777216.
TEST_F(RecordsCliTest, BadArgumentsAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate", files.Base},
      {"list"},
      {"list", files.Base, "extra"},
      {"get", files.Base},
      {"get", files.Base, "x"},
      {"get", files.Base, "-1"},
      {"get", files.Base, "1.5"},
      {"get", files.Base, "2147483648"},
      {"put", files.Base, "16777216"},
      {"get", files.Base, ""},
      {"delete", files.Base, "0", "extra"},
      {"put", files.Base, "0", "file", "extra"},
      {"check", ""},
  };
  for (const auto& args : cases) {
    TCliResult r = Records(args);
    EXPECT_EQ(r.Code, ExitUsage) << testing::PrintToString(args);
    EXPECT_NE(r.Err.find("usage"), std::string::npos) << r.Err;
  }
  // The message quotes the bad number, and no usage error creates a file.
  TCliResult r = Records({"get", files.Base, "x"});
  EXPECT_NE(r.Err.find("'x' is not a record number"), std::string::npos) << r.Err;
  EXPECT_FALSE(FileExists(files.Pointers));
}

// A record holds at most 65535 bytes: 65536 is refused before anything is written, while 65535 is
// stored and read back whole.
TEST_F(RecordsCliTest, InputOver65535BytesIsRefusedAndNothingIsWritten) {
  TCliResult r = Records({"put", files.Base, "0"}, std::string(65536, 'x'));
  EXPECT_EQ(r.Code, ExitUsage);
  EXPECT_NE(r.Err.find("65535"), std::string::npos) << r.Err;
  EXPECT_FALSE(FileExists(files.Pointers));

  EXPECT_EQ(Records({"put", files.Base, "0"}, std::string(65535, 'x')).Code, ExitOk);
  EXPECT_EQ(Records({"get", files.Base, "0"}).Out.size(), 65535u);
}

TEST_F(RecordsCliTest, DamageIsListedAndRepairsAreReported) {
  // Both pointers name the same block, which gives the overlap, and the free blocks link to each
  // other, which gives the loop.
  files.Write(Le32s({4, 4}), Le32(10) + UsedBlock("AAAA") + FreeBlock(4, 16) + FreeBlock(4, 10) +
                                 UsedBlock("ZZZZ"));
  TCliResult check = Records({"check", files.Base});
  // check lists each problem on stdout, writes 'damaged' on stderr and exits with ExitNotFound.
  EXPECT_EQ(check.Code, ExitNotFound);
  EXPECT_NE(check.Out.find("loops"), std::string::npos) << check.Out;
  EXPECT_NE(check.Out.find("overlap"), std::string::npos) << check.Out;
  EXPECT_NE(check.Err.find("damaged"), std::string::npos) << check.Err;

  // Writing walks the looping chain: the repair is reported and the write succeeds.
  TCliResult put = Records({"put", files.Base, "7"}, "too long for a free block");
  EXPECT_EQ(put.Code, ExitOk);
  EXPECT_NE(put.Err.find("Free space list error"), std::string::npos) << put.Err;
  EXPECT_EQ(Records({"get", files.Base, "7"}).Out, "too long for a free block");
}
