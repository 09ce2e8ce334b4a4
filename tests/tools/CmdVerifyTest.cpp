// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "CliRun.h"
#include "DataSetWriter.h"
#include "TempDir.h"
#include "WordListFixture.h"

namespace {

// Writes the low byte first, for example 5 becomes the bytes 05 00.
std::string Le16(uint16_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string Le32(int32_t v) {
  // Casting to unsigned first makes -1 come out as four 0xFF bytes, the form of the empty slots in
  // LinksP below.
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
          static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

// A sound English data set (version 9, ASV): Genesis 1:1-3 and Psalm 1:1-2, its word list with
// the verses of each word, and cross references from verse 1 to verses 2 and 5.
struct TSoundSet {
  TDataSet Set;
  std::vector<TWordEntry> Words;
  // The damage cases below rewrite the third value to 6 to make an out-of-range reference.
  std::string Links = Le16(2) + Le16(2) + Le16(5);
  // One 4-byte slot for each of the 5 verses. Only verse 1 has a slot other than -1, which is why
  // the clean run reports 1 verse with cross references, and bytes 8 to 11 are the slot of verse
  // 3.
  std::string LinksP = Le32(0) + Le32(-1) + Le32(-1) + Le32(-1) + Le32(-1);

  TSoundSet() {
    Set.CodePage = TCodePage::Windows1252;
    Set.Books = {{1, "Genesis", "Genesis", "Gen", {3}}, {22, "Psalms", "Psalms", "Ps", {2}}};
    Set.Verses = {"In the beginning God.", "God saw light.", "And light was. {a note}",
                  "Praise ye.", "the light"};
    // The list is strictly ascending when case is ignored ("And" before "beginning"). Each word
    // lists exactly the verses that contain it. The braced note in verse 3 adds no words to the
    // list, and the clean set still passes.
    Words = {{"And", {3}},         {"beginning", {1}}, {"God", {1, 2}}, {"In", {1}},
             {"light", {2, 3, 5}}, {"Praise", {4}},    {"saw", {2}},    {"the", {1, 5}},
             {"was", {3}},         {"ye", {4}}};
  }

  // Writes every file verify checks into one folder. The word list uses the set's code page, so
  // its bytes match the verse text.
  void Write(const std::string& dir) const {
    WriteDataSet(dir, Set);
    WriteWordListFiles(dir, Words, Set.CodePage);
    WriteFileBytes(dir + "Links.bin", Links);
    WriteFileBytes(dir + "LinksP.bin", LinksP);
  }
};

TCliResult Verify(const std::string& dir) {
  // --version is given explicitly, so the temporary folder's name does not matter. Without it the
  // folder name must be a known version, as the last test shows.
  return RunCliCaptured({"verify", "--version", "9", dir});
}

}  // namespace

TEST(CmdVerifyTest, SoundDataSetHasNoProblems) {
  TTempDir dir;
  TSoundSet().Write(dir.Path());
  TCliResult r = Verify(dir.Path());
  EXPECT_EQ(r.Code, ExitOk) << r.Out;
  // 2 books, 5 verses, 10 words and 1 verse with cross references all come from TSoundSet.
  EXPECT_EQ(r.Out,
            "verify: 2 books, 5 verses (0 without text), 10 words, 1 verses with cross "
            "references: no problems\n");
}

TEST(CmdVerifyTest, EveryKindOfPlantedDamageIsReported) {
  struct TCase {
    const char* Name;
    std::function<void(TSoundSet&)> Damage;              // on the tables, before writing
    std::function<void(const std::string&)> Afterwards;  // on the written files
    const char* Expected;
  };
  // Each case damages one thing. Damage edits the tables before they are written, Afterwards edits
  // the bytes on disk, and only a substring of the report is checked.
  const std::vector<TCase> cases = {
      {"words out of order", [](TSoundSet& s) { std::swap(s.Words[0], s.Words[1]); }, nullptr,
       "'And': does not sort after 'beginning'"},
      {"word listed twice",
       [](TSoundSet& s) {
         // Inserted at index 3, "god" lands right after "God". Equal words when case is ignored
         // count as out of order, so a repeated word is reported as a sort error.
         s.Words.insert(s.Words.begin() + 3, {"god", {1, 2}});
       },
       nullptr, "'god': does not sort after 'God'"},
      {"a verse word missing from the list",
       [](TSoundSet& s) { s.Set.Verses[3] = "Praise ye Lord."; }, nullptr,
       "Ps 1:1 (verse 4): 'Lord' is not in the word list"},
      {"a concordance entry lacks a verse",
       [](TSoundSet& s) {
         // Verse 5 ("the light") still contains the word, but its entry no longer lists it.
         s.Words[4].Verses = {2, 3};
       },
       nullptr, "Ps 1:2 (verse 5) has 'light' but its concordance entry lacks the verse"},
      {"a concordance entry lists a verse without the word",
       [](TSoundSet& s) {
         s.Words[9].Verses = {2, 4};
       },
       nullptr, "the concordance entry of 'ye' lists Gen 1:2 (verse 2), which lacks the word"},
      {"a concordance verse out of range",
       [](TSoundSet& s) {
         // Only 5 verses exist, so 9 is out of range.
         s.Words[8].Verses = {3, 9};
       },
       nullptr, "concordance of 'was': verse 9 out of range"},
      {"concordance verses not ascending",
       [](TSoundSet& s) {
         // The report names the first verse that breaks the ascending order, here 1.
         s.Words[7].Verses = {5, 1};
       },
       nullptr, "concordance of 'the': verses not ascending at 1"},
      {"a concordance slot outside Conc.bin", nullptr,
       [](const std::string& dir) {
         std::string slots = ReadFileBytes(dir + "ConcP.bin");
         // ConcP.bin holds one 4-byte slot per word, so byte offset 12 is slot 3, the word "In",
         // the fourth in the list.
         slots.replace(12, 4, Le32(0x7FFFFFFF));
         WriteFileBytes(dir + "ConcP.bin", slots);
       },
       "concordance of 'In': ConcP.bin slot 2147483647 lies outside Conc.bin"},
      {"a word pointer off its line", nullptr,
       [](const std::string& dir) {
         std::string slots = ReadFileBytes(dir + "WordPoint.bin");
         // Offset 8 is slot 2, the word "God". Byte 15 is not where that word's line starts, so
         // the pointer no longer leads to the word.
         slots.replace(8, 4, Le32(15));
         WriteFileBytes(dir + "WordPoint.bin", slots);
       },
       "WordPoint.bin slot 2 does not point at word 2"},
      {"more verses in the structure than in the text",
       [](TSoundSet& s) {
         // Psalms now has chapters of 2 and 1 verses, so the structure counts 3 + 3 = 6 verses
         // against 5 texts.
         s.Set.Books[1].ChapterSizes = {2, 1};
       },
       nullptr, "CompactPoint.bin has 5 slots but the structure has 6 verses"},
      {"a verse record past the end of the data file", nullptr,
       [](const std::string& dir) {
         std::string slots = ReadFileBytes(dir + "CompactPoint.bin");
         // The second verse slot now points far past the data file. Only the file-pair prefix of
         // the message is checked.
         slots.replace(4, 4, Le32(100000));
         WriteFileBytes(dir + "CompactPoint.bin", slots);
       },
       "CompactText.bin/CompactPoint.bin: "},
      {"a cross-reference slot outside Links.bin",
       [](TSoundSet& s) { s.LinksP.replace(8, 4, Le32(40)); }, nullptr,
       "cross references of Gen 1:3 (verse 3): slot 40 lies outside Links.bin"},
      {"a cross reference out of range",
       [](TSoundSet& s) { s.Links = Le16(2) + Le16(2) + Le16(6); }, nullptr,
       "cross references of Gen 1:1 (verse 1): verse 6 out of range"},
      {"more cross-reference slots than verses", [](TSoundSet& s) { s.LinksP += Le32(-1); },
       nullptr, "LinksP.bin has 6 slots for 5 verses"},
      {"cross-reference slots without entries", nullptr,
       [](const std::string& dir) { std::remove((dir + "Links.bin").c_str()); },
       "Links.bin is missing"},
      {"a shift for a book the version lacks", [](TSoundSet& s) { s.Set.Diff = "2 1 1 0 1\r\n"; },
       nullptr, "_Diff_.txt line 1: book 2 is not in the version"},
      {"a shift beyond the standard structure",
       [](TSoundSet& s) { s.Set.Diff = "22 1 1 0 100\r\n"; }, nullptr,
       "_Diff_.txt line 1: shifted to 1:101, which the standard structure does not have"},
      {"a malformed structure file", [](TSoundSet& s) { s.Set.Books[0].ChapterSizes = {300}; },
       nullptr, "BibleStructure.csv"},
      {"word list lines ending in LF alone", nullptr,
       [](const std::string& dir) {
         std::string list = ReadFileBytes(dir + "WordList.txt");
         // Removes every CR, so each line ends in LF alone.
         std::erase(list, '\r');
         WriteFileBytes(dir + "WordList.txt", list);
       },
       "the line ends with LF alone, not CR LF"},
      // Slot files padded to 2 GB (sparse: no disk space) are reported from their size alone.
      {"a padded word index", nullptr,
       [](const std::string& dir) {
         // 2^31 bytes divided into 4-byte slots gives 536870912 slots, and the size alone is
         // enough to report it.
         std::filesystem::resize_file(dir + "WordPoint.bin", int64_t{1} << 31);
       },
       "WordPoint.bin has 536870912 slots for 10 words"},
      {"a padded concordance index", nullptr,
       [](const std::string& dir) {
         std::filesystem::resize_file(dir + "ConcP.bin", int64_t{1} << 31);
       },
       "ConcP.bin has 536870912 slots for 10 words"},
      {"a padded cross-reference index", nullptr,
       [](const std::string& dir) {
         std::filesystem::resize_file(dir + "LinksP.bin", int64_t{1} << 31);
       },
       "LinksP.bin has 536870912 slots for 5 verses"},
      {"a padded verse index", nullptr,
       [](const std::string& dir) {
         std::filesystem::resize_file(dir + "CompactPoint.bin", int64_t{1} << 31);
       },
       "CompactPoint.bin has 536870912 slots, more than a version can have verses"},
  };
  // Every case starts from a fresh folder and a fresh sound set, so damage never carries over from
  // one case to the next.
  for (const TCase& c : cases) {
    TTempDir dir;
    TSoundSet set;
    if (c.Damage) c.Damage(set);
    set.Write(dir.Path());
    if (c.Afterwards) c.Afterwards(dir.Path());
    TCliResult r = Verify(dir.Path());
    // Any problem found makes verify exit with ExitNotFound, and the report goes to standard
    // output.
    EXPECT_EQ(r.Code, ExitNotFound) << c.Name;
    EXPECT_NE(r.Out.find(c.Expected), std::string::npos) << c.Name << ":\n" << r.Out;
  }
}

TEST(CmdVerifyTest, ManyProblemsOfOneKindAreCountedNotAllListed) {
  TTempDir dir;
  TSoundSet set;
  std::string text;
  // Builds 30 distinct words none of which is in the list: k % 26 picks the third letter and k /
  // 26 the fourth, so k = 0 gives "zzaa" and k = 26 gives "zzab".
  for (int k = 0; k < 30; ++k)
    text += "zz" + std::string(1, static_cast<char>('a' + k % 26)) +
            std::string(1, static_cast<char>('a' + k / 26)) + " ";
  set.Set.Verses[3] = "Praise ye " + text;
  set.Write(dir.Path());
  TCliResult r = Verify(dir.Path());
  EXPECT_EQ(r.Code, ExitNotFound);
  // 30 problems with 10 "more" means the first 20 are listed one by one and the rest only counted.
  EXPECT_NE(r.Out.find("text words: 10 more problems of this kind"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find(": 30 problems\n"), std::string::npos) << r.Out;
}

TEST(CmdVerifyTest, VersionComesFromTheFolderNameUnlessGiven) {
  TTempDir dir;
  TSoundSet().Write(dir.File("ASV/"));
  // The folder name ASV is taken as the version. "other" is not a version, so it needs --version;
  // a missing folder is ExitNotFound and no folder at all is a usage error.
  EXPECT_EQ(RunCliCaptured({"verify", dir.File("ASV")}).Code, ExitOk);
  TSoundSet().Write(dir.File("other/"));
  EXPECT_EQ(RunCliCaptured({"verify", dir.File("other")}).Code, ExitUsage);
  EXPECT_EQ(RunCliCaptured({"verify", "--version", "ASV", dir.File("other")}).Code, ExitOk);
  EXPECT_EQ(RunCliCaptured({"verify", dir.File("missing")}).Code, ExitNotFound);
  EXPECT_EQ(RunCliCaptured({"verify"}).Code, ExitUsage);
}
