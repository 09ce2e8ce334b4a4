// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <bitset>

#include "CliRun.h"
#include "CodePages.h"
#include "RFileStream.h"
#include "SwordModuleFixture.h"
#include "TempDir.h"

namespace {

// A dictionary read back from its files as the format describes them: the letter set, the keys
// (the run of letter-set bytes at each offset, at most 32) and each key's entry.
struct TReadDictionary {
  // Bit c is set when byte c may appear in a headword; the constructor takes it from the first 32
  // bytes of the index file.
  std::bitset<256> Letters;
  std::vector<std::string> Keys;
  std::vector<std::vector<std::string>> Articles;  // by key, in entry order
  std::string Title;

  // Expects a path with a four-character extension such as ".ind". The .ibf and C.ibf files are
  // read through their pointer files .ibp and C.ibp.
  explicit TReadDictionary(const std::string& indexFile) {
    // For example "out/Nave.ind" gives "out/Nave", from which all four sibling names are built.
    const std::string base = indexFile.substr(0, indexFile.size() - 4);
    const std::string index = ReadFileBytes(indexFile);
    const std::string data = ReadFileBytes(base + ".ibf");
    // Bit c sits in byte c / 8 at bit c % 8; for '0' (48) that is bit 0 of byte 6.
    for (int c = 0; c < 256; ++c)
      Letters[static_cast<size_t>(c)] = (static_cast<uint8_t>(index[c / 8]) >> (c % 8)) & 1;
    TRFileStream articles(base + ".ibp", TOpenMode::Read, base + ".ibf");
    TRFileStream entries(base + "C.ibp", TOpenMode::Read, base + "C.ibf");
    // Record 0 of the article file holds the title, so article record numbers in entries start at
    // 1.
    Title = articles.ReadRecordText(0);
    // After the 32-byte letter map come 4-byte offsets into the .ibf data, one per key; a trailing
    // group shorter than 4 bytes is ignored.
    for (size_t at = 32; at + 4 <= index.size(); at += 4) {
      uint32_t offset = 0;
      // Built from the highest byte down, so the bytes are little-endian: 10 00 00 00 gives 16.
      for (int k = 3; k >= 0; --k)
        offset = (offset << 8) | static_cast<uint8_t>(index[at + static_cast<size_t>(k)]);
      std::string key;
      // A key ends at the first byte outside the letter set, at the end of the data, or after 32
      // bytes, whichever comes first.
      for (size_t k = offset; k < data.size() && key.size() < 32; ++k) {
        if (!Letters[static_cast<uint8_t>(data[k])]) break;
        key += data[k];
      }
      Keys.push_back(key);
      // Entry record k belongs to key k, so the index order and the entry order must match.
      const std::string entry = entries.ReadRecordText(static_cast<int>(Keys.size()) - 1);
      std::vector<std::string> texts;
      // An entry holds a little-endian 16-bit article count followed by that many 16-bit article
      // record numbers.
      const auto u16 = [&](size_t k) {
        return static_cast<uint8_t>(entry[k]) | (static_cast<uint8_t>(entry[k + 1]) << 8);
      };
      for (int j = 0; j < u16(0); ++j)
        texts.push_back(articles.ReadRecordText(u16(2 + 2 * static_cast<size_t>(j))));
      Articles.push_back(texts);
    }
  }
};

// Runs import-dict on a module in the given SWORD folder and writes to the given index path.
TCliResult ImportDict(const TTempDir& sword, const std::string& module, const std::string& out) {
  return RunCliCaptured(
      {"import-dict", "--module", module, "--sword-path", sword.Path(), "--out", out});
}

}  // namespace

TEST(ImportDictTest, StrongsHeadwordsAreTheNumbersAsTheBibleTextWritesThem) {
  TTempDir sword, out;
  const std::string hebrew =
      "$$$07225\n"
      "<entryFree n=\"7225\"><orth>beginning</orth><lb/><def>From <ref "
      "target=\"StrongsHebrew:7218\">H7218</ref>; the {first}</def></entryFree>\n"
      "$$$00430\n"
      "<entryFree n=\"430\"><def>God</def></entryFree>\n";
  const std::string greek =
      "$$$02316\n"
      "<entryFree n=\"02316\"><orth>\xCE\xB8\xCE\xB5\xCF\x8C\xCF\x82</orth><lb/><def>a deity "
      "(with <ref target=\"StrongsGreek:3588\">G3588</ref>)</def></entryFree>\n"
      "$$$00746\n"
      "<entryFree n=\"00746\"><def>beginning</def></entryFree>\n";
  if (!MakeSwordLexicon(sword.Path(), "TestHebrew", hebrew, "Feature=HebrewDef\n") ||
      !MakeSwordLexicon(sword.Path(), "TestGreek", greek, "Feature=GreekDef\n"))
    GTEST_SKIP() << "no imp2ld";

  TCliResult r = ImportDict(sword, "TestHebrew", out.File("Dictionaries/Hebrew.ind"));
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  TReadDictionary dict(out.File("Dictionaries/Hebrew.ind"));
  EXPECT_EQ(dict.Title, "TestHebrew test dictionary");
  // Hebrew headwords keep five digits with leading zeros and are sorted as text.
  EXPECT_EQ(dict.Keys, (std::vector<std::string>{"00430", "07225"}));
  // A dictionary of numbers has only the ten digits as letters, so blanks and letters end a key.
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(dict.Letters[static_cast<size_t>(c)], c >= '0' && c <= '9') << c;
  ASSERT_EQ(dict.Articles.size(), 2u);
  // The article is the key, the orth and the def, each on its own CRLF line. The ref H7218 is
  // padded to H07218, and the braces around "first" are dropped.
  EXPECT_EQ(dict.Articles[1],
            (std::vector<std::string>{"07225\r\nbeginning\r\nFrom H07218; the first"}));

  // The program's own reader finds the numbers as the Bible text writes them.
  EXPECT_EQ(RunCliCaptured({"dict", out.File("Dictionaries/Hebrew.ind"), "--find", "07225"}).Out,
            "found=yes position=1\n");
  // The unpadded number is not a key, so the lookup exits with ExitNotFound.
  EXPECT_EQ(RunCliCaptured({"dict", out.File("Dictionaries/Hebrew.ind"), "--find", "7225"}).Code,
            ExitNotFound);

  ASSERT_EQ(ImportDict(sword, "TestGreek", out.File("Greek.ind")).Code, ExitOk);
  TReadDictionary greekDict(out.File("Greek.ind"));
  // Greek headwords lose their leading zeros, so sorting as text puts "2316" before "746".
  EXPECT_EQ(greekDict.Keys, (std::vector<std::string>{"2316", "746"}));
  // Greek letters are transliterated into Windows-1251's Latin letters, accents dropped.
  EXPECT_EQ(greekDict.Articles[0],
            (std::vector<std::string>{"2316\r\ntheos\r\na deity (with G3588)"}));
}

TEST(ImportDictTest, TopicalHeadwordsAreCutToWordsSortedAndMerged) {
  TTempDir sword, out;
  const std::string nave =
      "$$$METEOROLOGY AND CELESTIAL PHENOMENA\n"
      "<entryFree><def>Clouds <ref osisRef=\"Job.37.11\">Job 37:11</ref></def></entryFree>\n"
      "$$$ABEL-MEHOLAH\n"
      "<entryFree><def><lb/>\xE2\x86\x92 A city <ref osisRef=\"Judg.7.22\">Jud 7:22</ref><list>"
      "<item>One</item><item>Two</item></list></def></entryFree>\n"
      "$$$ABEL\n"
      "<entryFree><def>Son of Adam</def></entryFree>\n"
      "$$$METEOROLOGY\n"
      "<entryFree><def>Weather</def></entryFree>\n";
  if (!MakeSwordLexicon(sword.Path(), "TestNave", nave)) GTEST_SKIP() << "no imp2ld";
  TCliResult r = ImportDict(sword, "TestNave", out.File("Nave.ind"));
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  // Four articles give three headwords because the long title is cut to METEOROLOGY and merged
  // with the existing METEOROLOGY entry.
  EXPECT_NE(r.Out.find("3 headwords, 4 articles"), std::string::npos) << r.Out;

  TReadDictionary dict(out.File("Nave.ind"));
  EXPECT_EQ(dict.Keys, (std::vector<std::string>{"ABEL", "ABEL-MEHOLAH", "METEOROLOGY"}));
  // Letters of either case and the hyphen; a blank ends a headword.
  for (char c : std::string("ABELMHOTRYabelmhotry-"))
    EXPECT_TRUE(dict.Letters[static_cast<uint8_t>(c)]) << c;
  // None of these bytes occurs in a headword, so none is a letter; the blank is what cuts the long
  // title.
  for (char c : std::string(" ZzC"))
    EXPECT_FALSE(dict.Letters[static_cast<uint8_t>(c)]) << c;
  // The arrow becomes "-", and each list item gets its own line.
  EXPECT_EQ(dict.Articles[1],
            (std::vector<std::string>{"ABEL-MEHOLAH\r\n- A city Jud 7:22\r\nOne\r\nTwo"}));
  // The program's own reader finds headwords typed in either case.
  EXPECT_EQ(RunCliCaptured({"dict", out.File("Nave.ind"), "--find", "abel-meholah"}).Out,
            "found=yes position=1\n");
  // Positions count from 0 in key order, so METEOROLOGY, the third key, is at 2.
  EXPECT_EQ(RunCliCaptured({"dict", out.File("Nave.ind"), "--find", "Meteorology"}).Out,
            "found=yes position=2\n");
  // Both METEOROLOGY articles under one headword in the module's order, the cut one keeping its
  // full title.
  EXPECT_EQ(dict.Articles[2],
            (std::vector<std::string>{
                "METEOROLOGY\r\nWeather",
                "METEOROLOGY\r\nMETEOROLOGY AND CELESTIAL PHENOMENA\r\nClouds Job 37:11"}));
}

TEST(ImportDictTest, BibleModulesAndMissingModulesAreRefused) {
  TTempDir sword, out;
  if (!MakeSwordBible(sword.Path(), "TestBible", "KJV", "$$$Gen 1:1\nIn the beginning\n"))
    GTEST_SKIP() << "no imp2vs";
  // A Bible module is refused with the same code as a missing one, and neither run leaves an index
  // file.
  EXPECT_EQ(ImportDict(sword, "TestBible", out.File("x.ind")).Code, ExitNotFound);
  EXPECT_EQ(ImportDict(sword, "Nothing", out.File("x.ind")).Code, ExitNotFound);
  EXPECT_FALSE(FileExists(out.File("x.ind")));
  // Without --module the command line is a usage error.
  EXPECT_EQ(RunCliCaptured({"import-dict", "--out", out.File("x.ind")}).Code, ExitUsage);
}
