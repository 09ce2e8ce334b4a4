// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "CliRun.h"
#include "DataSetWriter.h"
#include "TempDir.h"

namespace {

// Packs each value as two bytes, low byte first, so expected file contents can be written as
// numbers; Le16s({3}) gives the bytes 3 and 0.
std::string Le16s(std::initializer_list<uint16_t> values) {
  std::string bytes;
  for (uint16_t v : values) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  }
  return bytes;
}

// The same packing for 32-bit values, four bytes from lowest to highest; a negative value goes
// through uint32_t, so -1 becomes four 0xFF bytes.
std::string Le32s(std::initializer_list<int32_t> values) {
  std::string bytes;
  for (int32_t v : values)
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xFF);
  return bytes;
}

// Genesis 1:1-3 and Psalm 1:1-2 as verses 1 to 5 of version 9.
class ImportLinksTest : public ::testing::Test {
 protected:
  // Builds a five-verse data set for each test, numbered in order: Genesis 1:1-3 are verses 1 to 3
  // and Psalm 1:1-2 are verses 4 and 5, the numbers the expected link files below are written in.
  void SetUp() override {
    TDataSet set;
    set.CodePage = TCodePage::Windows1252;
    set.Books = {{1, "Genesis", "Genesis", "Gen", {3}}, {22, "Psalms", "Psalms", "Ps", {2}}};
    set.Verses = {"a", "b", "c", "d", "e"};
    WriteDataSet(dir.Path(), set);
  }
  // Each call overwrites links.txt and imports it into the same folder, so a second call adds to
  // the links of the first.
  TCliResult Links(const std::string& lines) {
    WriteFileBytes(dir.File("links.txt"), lines);
    return RunCliCaptured(
        {"import-links", "--version", "9", "--data", dir.Path(), dir.File("links.txt")});
  }
  TTempDir dir;
};

}  // namespace

TEST_F(ImportLinksTest, ReferencesBecomeSortedVerseListsAndBadLinesAreNamed) {
  TCliResult r = Links(
      "# from\tto\n"
      "Gen.1.1\tPs.1.1-Ps.1.2\n"
      "\n"
      "Gen.1.2\tGen.1.2 Gen.1.3\r\n"  // a verse never refers to itself
      "Gen.1.3\tRev.1.1\n"            // a book the version lacks
      "Gen.1.1\tGen.1.3; Ps.1.1\n"    // merged with the first line
      "no tab here\n"
      "Gen.1.9\tGen.1.1\n");  // a verse outside the structure
  // Any rejected line makes the exit code ExitNotFound, although the good lines are still written.
  EXPECT_EQ(r.Code, ExitNotFound);
  // The comment line and the empty line are not counted. Gen 1:1 gets Ps 1:1-2 and then Gen 1:3
  // and Ps 1:1, merged into 3, 4, 5 without repeating 4; Gen 1:2 keeps only 3. That makes 4
  // references over 2 verses.
  EXPECT_EQ(r.Out,
            "import-links: ASV: 6 lines, 3 rejected, 4 references added, 2 verses with cross "
            "references\n");
  EXPECT_NE(r.Err.find("links.txt:5: 'Rev.1.1' lies outside the version"), std::string::npos)
      << r.Err;
  EXPECT_NE(r.Err.find("links.txt:7: no tab"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("links.txt:8: 'Gen.1.9' lies outside the version"), std::string::npos)
      << r.Err;
  // One pointer per verse, counted in 16-bit units of Links.bin, with -1 for a verse without
  // links. Each list is its count followed by the sorted verses: verse 1 at unit 0 holds 3 then 3,
  // 4, 5, and verse 2 at unit 4 holds 1 then 3.
  EXPECT_EQ(ReadFileBytes(dir.File("LinksP.bin")), Le32s({0, 4, -1, -1, -1}));
  EXPECT_EQ(ReadFileBytes(dir.File("Links.bin")), Le16s({3, 3, 4, 5, 1, 3}));

  // A second file adds to what is there.
  r = Links("Ps.1.2\tGen.1.1\nGen.1.2\tGen.1.3\n");
  EXPECT_EQ(r.Code, ExitOk) << r.Err;
  // Verse 5 gets the new list 1, 1 appended at unit 6. Gen 1:2 to Gen 1:3 is already there, so
  // verse 2's list stays as it was.
  EXPECT_EQ(ReadFileBytes(dir.File("LinksP.bin")), Le32s({0, 4, -1, -1, 6}));
  EXPECT_EQ(ReadFileBytes(dir.File("Links.bin")), Le16s({3, 3, 4, 5, 1, 3, 1, 1}));
}

// A self reference and a book outside the version leave no usable link, so neither file is
// created.
TEST_F(ImportLinksTest, NothingUsableLeavesAVersionWithoutCrossReferences) {
  EXPECT_EQ(Links("Gen.1.1\tGen.1.1\nExod.1.1\tGen.1.1\n").Code, ExitNotFound);
  EXPECT_FALSE(FileExists(dir.File("LinksP.bin")));
  EXPECT_FALSE(FileExists(dir.File("Links.bin")));
}

// A missing links file or data folder gives ExitNotFound; a missing --version, or no source of
// links at all, gives ExitUsage.
TEST_F(ImportLinksTest, MissingFilesAndBadCommandLinesFail) {
  EXPECT_EQ(
      RunCliCaptured({"import-links", "--version", "9", "--data", dir.Path(), dir.File("none.txt")})
          .Code,
      ExitNotFound);
  EXPECT_EQ(RunCliCaptured({"import-links", "--version", "9", "--data", dir.File("nothing"),
                            dir.File("none.txt")})
                .Code,
            ExitNotFound);
  EXPECT_EQ(RunCliCaptured({"import-links", "--data", dir.Path(), "x"}).Code, ExitUsage);
  EXPECT_EQ(RunCliCaptured({"import-links", "--version", "9", "--data", dir.Path()}).Code,
            ExitUsage);
}
