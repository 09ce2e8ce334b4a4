// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli import-links --module: the references of a commentary made in the test become the
// cross references of a small data set, read back the way the program reads them.

#include <gtest/gtest.h>

#include "BibleUnit.h"
#include "CliRun.h"
#include "DataSetWriter.h"
#include "LinksFixture.h"
#include "Settings.h"
#include "SwordModuleFixture.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// In the KJV versification: a range, a psalm (numbered one verse later in the standard
// numbering), a reference through a work's name, a book and a chapter the version lacks, a
// reference to the verse itself, one that names no verse, a list, an OSIS reference to part of a
// verse, Judges written "jud", an entry for a verse the version lacks and an entry without
// references.
const char* const kNotesImp =
    "$$$Gen 1:1\n"
    "<reference osisRef=\"ge 1:2-ge 1:4\">Genesis 1:2-4</reference>; "
    "<reference osisRef=\"ps 3:1\">Psalm 3:1</reference>; "
    "<hi type=\"italic\">(See <reference osisRef=\"TestNotes:Ps 23:1\">Psalm "
    "23:1</reference>)</hi> "
    "<reference osisRef=\"mt 5:3\">Matthew 5:3</reference> "
    "<reference osisRef=\"ge 1:1\">here</reference> <reference osisRef=\"xyz 9:9\">?</reference>\n"
    "$$$Gen 2:2\n"
    "<reference osisRef=\"ge 2:1 ge 2:3\">Genesis 2:1,3</reference> "
    "<reference osisRef=\"Gen.2.4!a\">Genesis 2:4a</reference> "
    "<reference osisRef=\"jud 6:22\">Judges 6:22</reference> "
    "<reference osisRef=\"ge 3:5\">Genesis 3:5</reference>\n"
    "$$$Gen 3:1\n"
    "<reference osisRef=\"ge 1:1\">Genesis 1:1</reference>\n"
    "$$$Ps 23:1\n"
    "A psalm. <reference osisRef=\"joh 3:16 joh 3:18\">John 3:16, 18</reference>\n"
    "$$$John 3:16\n"
    "No references, only <hi type=\"bold\">text</hi>.\n";

// Version 9: Genesis 1-2, Judges 1-6, Psalms 1-23 and John 1-3. Psalm 3 is numbered as the KJV
// numbers it (a shift record puts its verses one later in the standard numbering), the other
// psalms as the standard does.
class ImportCommentaryLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TDataSet set;
    set.CodePage = TCodePage::Windows1252;
    set.Books = {{1, "Genesis", "Genesis", "Gen", {31, 25}},
                 {7, "Judges", "Judges", "Judg", std::vector<int>(6, 40)},
                 {22, "Psalms", "Psalms", "Ps", std::vector<int>(23, 10)},
                 {54, "John", "John", "John", {51, 25, 36}}};
    int verses = 0;
    for (const TDataSetBook& book : set.Books)
      for (int size : book.ChapterSizes)
        verses += size;
    set.Verses.assign(static_cast<size_t>(verses), "v");
    set.Diff = "22 3 1 0 1\r\n";
    WriteDataSet(dir(), set);
    // A reference already there: John 3:16 to Genesis 1:1.
    TLinksTable links(static_cast<size_t>(verses));
    links[static_cast<size_t>(verses) - 36 + 15] = std::vector<uint16_t>{1};
    WriteLinksFiles(dir(), links);
  }

  std::string dir() const { return program.Dir() + "ASV/"; }

  TCliResult Links() {
    TCliResult r = RunCliCaptured({"import-links", "--module", "TestNotes", "--sword-path",
                                   sword.Path(), "--version", "9", "--data", dir()});
    TSettingsOptions options;
    options.ProgramDir = program.Dir();
    options.RunningFromCd = false;
    CreateSettings(options);
    return r;
  }

  // The cross references of a verse as the program lists them.
  static std::vector<std::string> References(const TBible& bible, int position, int chapter,
                                             int verse) {
    std::vector<std::string> names;
    if (const TVerseList* list = bible.CrossReferences(bible.VerseIndex(position, chapter, verse)))
      for (uint16_t v : list->Verses())
        names.push_back(bible.ReferenceText(v, false));
    return names;
  }

  TTestProgram program;
  TRecordingPrompts prompts;
  TTempDir sword;
};

using TNames = std::vector<std::string>;

}  // namespace

TEST_F(ImportCommentaryLinksTest, EntriesReferencesBecomeCrossReferencesInTheVersionsNumbering) {
  if (!MakeSwordCommentary(sword.Path(), "TestNotes", "KJV", kNotesImp))
    GTEST_SKIP() << "no imp2vs";
  TCliResult r = Links();
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_EQ(r.Out,
            "import-links: ASV: 4 entries with references, 14 references, 3 dropped (verses the "
            "version lacks), 1 unreadable, 11 references added, 4 verses with cross references\n");
  for (const char* note : {"Gen 1:1 -> Matt 5:3: the version has no verse for Matt 5:3",
                           "Gen 2:2 -> Gen 3:5: the version has no verse for Gen 3:5",
                           "Gen 3:1 -> Gen 1:1: the version has no verse for Gen 3:1",
                           "Gen 1:1: 'xyz 9:9' names no verse of KJV"})
    EXPECT_NE(r.Err.find(note), std::string::npos) << note << "\n" << r.Err;

  TBible bible(9);
  ASSERT_TRUE(bible.Found());
  EXPECT_EQ(References(bible, 1, 1, 1),
            (TNames{"Genesis 1:2", "Genesis 1:3", "Genesis 1:4", "Psalms 3:1", "Psalms 22:1"}));
  EXPECT_EQ(References(bible, 1, 2, 2),
            (TNames{"Genesis 2:1", "Genesis 2:3", "Genesis 2:4", "Judges 6:22"}));
  EXPECT_EQ(References(bible, 3, 22, 1), (TNames{"John 3:16", "John 3:18"}));
  EXPECT_EQ(References(bible, 4, 3, 16), (TNames{"Genesis 1:1"}));
  EXPECT_EQ(References(bible, 3, 23, 1), TNames{});  // not where the KJV's Psalm 23 would be

  // Importing again changes nothing.
  r = Links();
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_NE(r.Out.find(" 0 references added, 4 verses with cross references"), std::string::npos)
      << r.Out;
}

TEST_F(ImportCommentaryLinksTest, MissingModulesDataSetsAndBadCommandLinesFail) {
  EXPECT_EQ(Links().Code, ExitNotFound);  // no such module
  if (!MakeSwordCommentary(sword.Path(), "TestNotes", "KJV", kNotesImp))
    GTEST_SKIP() << "no imp2vs";
  EXPECT_EQ(RunCliCaptured({"import-links", "--module", "TestNotes", "--sword-path", sword.Path(),
                            "--version", "9", "--data", program.Dir() + "none"})
                .Code,
            ExitNotFound);
  const std::vector<std::vector<std::string>> usage = {
      {"import-links", "--module", "TestNotes", "--version", "9", "--data", dir(), "file.txt"},
      {"import-links", "--sword-path", sword.Path(), "--version", "9", "--data", dir(), "f.txt"},
      {"import-links", "--module", "TestNotes", "--data", dir()},
  };
  for (const auto& args : usage)
    EXPECT_EQ(RunCliCaptured(args).Code, ExitUsage) << args[1] << " " << args.back();
}
