// SPDX-License-Identifier: GPL-2.0-or-later
// The whole King James Version with Strong's numbers, as Debian's sword-text-kjv installs it
// (module engKJV2006eb), and the cross references of the Scofield Reference Notes
// (sword-comm-scofield). Skipped when the modules are not installed; CI installs them.

#include <gtest/gtest.h>

#include <filesystem>

#include "BibleUnit.h"
#include "CliRun.h"
#include "RFileStream.h"
#include "Settings.h"
#include "StringRoutines.h"
#include "SwordModuleFixture.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// The verses whose text (footnotes and Strong's numbers left out) has `word` as a whole word in
// any letter case, by a plain scan.
std::vector<uint16_t> ScanForWord(const TBible& bible, const std::string& word) {
  std::vector<uint16_t> verses;
  for (int v = 1; v <= bible.VerseCount; ++v) {
    std::string text;
    int depth = 0;
    for (char c : StripMarkup(bible.VerseText(v))) {
      if (c == '{') ++depth;
      if (depth == 0) text += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      if (c == '}' && depth > 0) --depth;
    }
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      const auto letter = [&](size_t k) { return text[k] >= 'a' && text[k] <= 'z'; };
      if ((at == 0 || !letter(at - 1)) &&
          (at + word.size() == text.size() || !letter(at + word.size()))) {
        verses.push_back(static_cast<uint16_t>(v));
        break;
      }
    }
  }
  return verses;
}

// The version's program folder with the standard structure, and KJVSN imported into it.
TCliResult ImportKjv(const TTestProgram& program) {
  std::filesystem::copy_file(std::string(ORVELLA_SOURCE_DIR) + "/data/BibleStructure.txt",
                             program.Dir() + "BibleStructure.txt");
  return RunCliCaptured({"--program-dir", program.Dir(), "import", "--module", "engKJV2006eb",
                         "--version", "8", "--out", program.Dir() + "KJVSN"});
}

void CreateProgramSettings(const TTestProgram& program) {
  TSettingsOptions options;
  options.ProgramDir = program.Dir();
  options.RunningFromCd = false;
  CreateSettings(options);
}

}  // namespace

TEST(ImportKjvTest, InstalledKjvImportsWholeWithStrongsNumbersAndVerifiesClean) {
  if (!SystemSwordModuleInstalled("engKJV2006eb.conf")) GTEST_SKIP() << "sword-text-kjv missing";
  TTestProgram program;
  TRecordingPrompts prompts;
  TCliResult r = ImportKjv(program);
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_NE(r.Out.find("66 books, 31102 verses (0 without text)"), std::string::npos) << r.Out;

  TCliResult verify = RunCliCaptured({"verify", program.Dir() + "KJVSN"});
  EXPECT_EQ(verify.Code, ExitOk) << verify.Out;

  CreateProgramSettings(program);
  TBible bible(8);
  ASSERT_TRUE(bible.Found());
  EXPECT_EQ(bible.BookCount, 66);
  EXPECT_EQ(bible.VerseCount, 31102);
  EXPECT_EQ(bible.Books[1].Name, "Genesis");
  EXPECT_EQ(bible.Books[77].Name, "Revelation");
  EXPECT_EQ(bible.VerseText(1),
            "In the beginning <07225> God <00430> created <01254> the heaven <08064> and <00853> "
            "the earth <00776>.");
  EXPECT_EQ(bible.ReferenceText(31102, false), "Revelation 22:21");

  // Looking a common word up in the word list and concordance (orvella-cli find, the engine's
  // FindWord and WordVerses) gives exactly the verses whose text has it.
  std::string listed;
  for (uint16_t v : ScanForWord(bible, "light"))
    listed += bible.ReferenceText(v, false) + "\n";
  TCliResult light = RunCliCaptured({"--program-dir", program.Dir(), "find", "KJVSN", "light"});
  ASSERT_EQ(light.Code, ExitOk) << light.Err;
  const size_t firstLine = light.Out.find('\n');
  EXPECT_NE(light.Out.substr(0, firstLine).find(" found=yes"), std::string::npos) << light.Out;
  EXPECT_EQ(light.Out.substr(firstLine + 1), listed);
  EXPECT_GT(std::count(listed.begin(), listed.end(), '\n'), 200);

  // A Strong's number is a word of the list too.
  TCliResult number = RunCliCaptured({"--program-dir", program.Dir(), "find", "KJVSN", "07225"});
  ASSERT_EQ(number.Code, ExitOk) << number.Err;
  EXPECT_NE(number.Out.find("\nGenesis 1:1\n"), std::string::npos);
}

TEST(ImportKjvTest, ScofieldNotesGiveJohn316TheVersesItsNoteNames) {
  if (!SystemSwordModuleInstalled("engKJV2006eb.conf")) GTEST_SKIP() << "sword-text-kjv missing";
  if (!SystemSwordModuleInstalled("scofield.conf")) GTEST_SKIP() << "sword-comm-scofield missing";
  TTestProgram program;
  TRecordingPrompts prompts;
  ASSERT_EQ(ImportKjv(program).Code, ExitOk);
  const TCliResult r = RunCliCaptured({"import-links", "--module", "Scofield", "--version", "8",
                                       "--data", program.Dir() + "KJVSN"});
  ASSERT_EQ(r.Code, ExitOk) << r.Err;

  CreateProgramSettings(program);
  TBible bible(8);
  ASSERT_TRUE(bible.Found());
  const TVerseList* links = bible.CrossReferences(bible.VerseIndex(43, 3, 16));
  ASSERT_NE(links, nullptr);
  std::vector<std::string> names;
  for (uint16_t v : links->Verses())
    names.push_back(bible.ReferenceText(v, false));
  // "perish ... Mark 2:22, ... Matthew 10:6; 15:24; 18:11; Luke 15:4,6,32" and "world (See
  // Scofield "Matthew 4:8")".
  EXPECT_EQ(names, (std::vector<std::string>{"Matthew 4:8", "Matthew 10:6", "Matthew 15:24",
                                             "Matthew 18:11", "Mark 2:22", "Luke 15:4", "Luke 15:6",
                                             "Luke 15:32"}));
  EXPECT_EQ(RunCliCaptured({"verify", program.Dir() + "KJVSN"}).Code, ExitOk);
}
