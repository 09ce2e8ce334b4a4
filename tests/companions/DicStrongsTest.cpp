// SPDX-License-Identifier: GPL-2.0-or-later
// Strong's numbers of an English text explained from the Strong's dictionaries, all three made by
// orvella-cli from SWORD modules as the sample program folder's are (docs/import.md).

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BibleUnit.h"
#include "Cli.h"
#include "Dic_Form.h"
#include "LargeListBox.h"
#include "Settings.h"
#include "StandardStructure.h"
#include "SwordModuleFixture.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// Runs one command-line invocation with string streams. A nonzero exit fails the test and prints
// the error stream. The returned code is not used by the callers.
int Cli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::istringstream in;
  const int code = RunCli(args, out, err, in);
  EXPECT_EQ(code, 0) << err.str();
  return code;
}

// The Strong's numbers of a verse text: the digits between "<" and ">".
std::vector<std::string> StrongsNumbers(const std::string& text) {
  // Checks each "<" against the next ">". The text between them counts only if it is nonempty and
  // all digits, so markup such as "<w lemma=...>" is skipped. For "a<07225>b<x>" the result is
  // {"07225"}. An unmatched "<" ends the scan.
  std::vector<std::string> numbers;
  for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
    const size_t close = text.find('>', open);
    if (close == std::string::npos) break;
    const std::string inside = text.substr(open + 1, close - open - 1);
    if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos)
      numbers.push_back(inside);
  }
  return numbers;
}

}  // namespace

// The Hebrew lexicon also has 00746 and the Greek one has 07225. A number looked up in the wrong
// lexicon would show "Arkite" or "no such" instead of the expected explanation.
TEST(DicStrongsTest, HebrewAndGreekNumbersOfTheTextOpenTheirEntriesAndTopicsTheirWords) {
  TTestProgram program;
  TTempDir sword;
  const bool made =
      MakeSwordBible(sword.Path(), "TestKJV", "KJV",
                     "$$$Gen 1:1\nIn the <w lemma=\"strong:H7225\">beginning</w> <w "
                     "lemma=\"strong:H0430\">God</w> created the heaven.\n"
                     "$$$John 1:1\nIn the <w lemma=\"strong:G0746\">beginning</w> was the "
                     "<w lemma=\"strong:G3056\">Word</w>.\n",
                     "Feature=StrongsNumbers\n") &&
      MakeSwordLexicon(sword.Path(), "StrongsHebrew",
                       "$$$00430\n<entryFree n=\"430\"><def>God</def></entryFree>\n"
                       "$$$07225\n<entryFree n=\"7225\"><def>the first</def></entryFree>\n"
                       // A Hebrew number with the digits of a Greek one.
                       "$$$00746\n<entryFree n=\"746\"><def>Arkite</def></entryFree>\n",
                       "Feature=HebrewDef\n") &&
      MakeSwordLexicon(sword.Path(), "StrongsGreek",
                       "$$$00746\n<entryFree n=\"746\"><def>commencement</def></entryFree>\n"
                       "$$$03056\n<entryFree n=\"3056\"><def>something said</def></entryFree>\n"
                       "$$$07225\n<entryFree n=\"7225\"><def>no such</def></entryFree>\n",
                       "Feature=GreekDef\n") &&
      MakeSwordLexicon(sword.Path(), "Nave",
                       "$$$BEGINNING\n<entryFree>Of creation</entryFree>\n"
                       "$$$WORD\n<entryFree>Of God</entryFree>\n");
  // The test is skipped, not failed, when any module cannot be built.
  if (!made) GTEST_SKIP() << "no imp2vs or imp2ld";

  // The import is given the structure file from the source tree so it can number the module's
  // verses.
  std::filesystem::copy_file(std::string(ORVELLA_SOURCE_DIR) + "/data/BibleStructure.txt",
                             program.Dir() + "BibleStructure.txt");
  // The Bible is imported as version 8 into KJVSN. Each dictionary goes to
  // Dictionaries/<module>.ind.
  Cli({"--program-dir", program.Dir(), "import", "--module", "TestKJV", "--sword-path",
       sword.Path(), "--version", "8", "--out", program.Dir() + "KJVSN"});
  for (const std::string module : {"StrongsHebrew", "StrongsGreek", "Nave"})
    Cli({"import-dict", "--module", module, "--sword-path", sword.Path(), "--out",
         program.Dir() + "Dictionaries/" + module + ".ind"});

  // Each command of orvella-cli ends with the settings it made; the program's own come back.
  TSettingsOptions options;
  options.ProgramDir = program.Dir();
  options.RunningFromCd = false;
  // Settings are recreated for the test's program folder, not a disc, before the standard
  // structure is loaded and the Bible opened.
  CreateSettings(options);
  LoadStandardStructure();
  TBible kjv(8);
  ASSERT_TRUE(kjv.Found());
  const std::vector<std::string> hebrew = StrongsNumbers(kjv.VerseTextAt(1, 1, 1));
  const std::vector<std::string> greek = StrongsNumbers(kjv.VerseTextAt(2, 1, 1));
  // Hebrew numbers keep leading zeros while Greek ones do not. The form must still open the Greek
  // 746, not the Hebrew 00746.
  ASSERT_EQ(hebrew, (std::vector<std::string>{"07225", "00430"}));
  ASSERT_EQ(greek, (std::vector<std::string>{"746", "3056"}));

  TDic_Form1 form;
  struct TCase {
    std::string Number, Dictionary, Explanation;
  };
  // Cases alternate Hebrew and Greek, then end with a topical word, so each lookup has to switch
  // dictionaries.
  const std::vector<TCase> cases = {
      {hebrew[0], "StrongsHebrew test dictionary", "the first"},
      {greek[0], "StrongsGreek test dictionary", "commencement"},
      {hebrew[1], "StrongsHebrew test dictionary", "God"},
      {greek[1], "StrongsGreek test dictionary", "something said"},
      {"beginning", "Nave test dictionary", "Of creation"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Number);
    EXPECT_TRUE(form.FindWordInDictionaries(c.Number));
    form.ExplainWord(c.Number);
    EXPECT_EQ(form.windowTitle().toStdString(), c.Dictionary);
    // The shown text must begin with the word chosen in the list box, followed by CRLF.
    EXPECT_EQ(form.ViewText().rfind(form.LargeListBox1->Text() + "\r\n", 0), 0u);
    EXPECT_NE(form.ViewText().find(c.Explanation), std::string::npos) << form.ViewText();
  }
}
