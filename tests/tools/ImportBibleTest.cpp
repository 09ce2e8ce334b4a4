// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "BibleUnit.h"
#include "CliRun.h"
#include "CodePages.h"
#include "Languages.h"
#include "RFileStream.h"
#include "Settings.h"
#include "StandardStructure.h"
#include "SwordModuleFixture.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// An English text in the KJV versification: Strong's numbers with a morphology code, an added
// word, a footnote with its reference label, a paragraph, a cross-reference note, a psalm title
// with the divine name, the text's own parentheses, and Psalm 10, which the Synodal numbering
// counts as the second half of Psalm 9.
const char* const kEnglishImp =
    "$$$Gen 1:1\n"
    "In the <w lemma=\"strong:H7225\">beginning</w> <w lemma=\"strong:H0430\" "
    "morph=\"strongMorph:TH8804\">God</w> created (the heaven).<note placement=\"foot\">"
    "<reference type=\"annotateRef\">1.1 </reference>Heb. the heavens</note>\n"
    "$$$Gen 1:2\n"
    "<div type=\"x-p\" sID=\"p1\"/>And the earth <transChange type=\"added\">was</transChange> "
    "void;<note type=\"crossReference\"><reference osisRef=\"Ps.3.1\">Ps 3:1</reference>; "
    "<reference osisRef=\"Gen.1.1-Gen.1.3\">Gen 1:1-3</reference></note>\n"
    "$$$Gen 1:3\n"
    "And God said, Let there be light: and there was light. GOD is God.\n"
    "$$$Ps 3:1\n"
    "<title canonical=\"true\" type=\"psalm\">A Psalm of David.</title> "
    "<divineName>Lord</divineName>, how are they increased!\n"
    "$$$Ps 3:2\n"
    "Many there be.\n"
    "$$$Ps 10:1\n"
    "Why standest thou afar off, O Lord?\n"
    "$$$John 1:1\n"
    "In the <w lemma=\"strong:G0746\">beginning</w> was the Word.\n";

// A Bulgarian text in the Synodal versification (the standard numbering itself), with a letter
// Windows-1251 lacks (the accented и) and words that differ only in case.
const char* const kBulgarianImp =
    "$$$Gen 1:1\n"
    "В начало Бог сътвори небето и земята.\n"
    "$$$Gen 1:2\n"
    "А земята беше (безвидна) и пуста, и бог ѝ беше Бог.\n"
    "$$$Ps 22:1\n"
    "Господ е мой пастир.\n";

std::string Utf8(const std::string& bytes, TCodePage codePage) {
  return CodePageToUtf8(bytes, codePage);
}

// Standard error of an import that raises SIGTERM when the import reports the first progress step
// named `step` ("progress 50 converting Gen"): a cancel arriving at that moment.
class TCancelAtStep : public std::streambuf {
 public:
  explicit TCancelAtStep(std::string step) : step_(std::move(step)) {}
  std::string Text;

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    Text += static_cast<char>(c);
    if (c != '\n' || raised_) return c;
    const size_t start = Text.rfind('\n', Text.size() - 2);
    std::istringstream line(Text.substr(start == std::string::npos ? 0 : start + 1));
    std::string word, percent, what;
    line >> word >> percent >> what;
    if (word == "progress" && what == step_) {
      raised_ = true;
      std::raise(SIGTERM);
    }
    return c;
  }

 private:
  std::string step_;
  bool raised_ = false;
};

// The regular files of a folder and their bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  return files;
}

std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

class ImportBibleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(ORVELLA_SOURCE_DIR) + "/data/BibleStructure.txt",
                               program.Dir() + "BibleStructure.txt");
  }

  // Standard error goes to `err` instead of the result when given.
  TCliResult Import(const std::string& module, const std::string& version,
                    const std::string& folder, std::ostream* err = nullptr) {
    const std::vector<std::string> args = {
        "--program-dir",       program.Dir(), "import",    "--module", module,
        "--sword-path",        sword.Path(),  "--version", version,    "--out",
        program.Dir() + folder};
    TCliResult r;
    if (err != nullptr) {
      std::ostringstream out;
      std::istringstream in;
      r.Code = RunCli(args, out, *err, in);
      r.Out = out.str();
    } else {
      r = RunCliCaptured(args);
    }
    // The command ends with the program-wide settings gone; the checks below need them.
    TSettingsOptions options;
    options.ProgramDir = program.Dir();
    options.RunningFromCd = false;
    CreateSettings(options);
    return r;
  }

  std::string Verse(const std::string& folder, int index) {
    TRFileStream pair(program.Dir() + folder + "/CompactPoint.bin", TOpenMode::Read,
                      program.Dir() + folder + "/CompactText.bin");
    return pair.ReadRecordText(index - 1);
  }

  std::vector<std::string> Words(const std::string& folder) {
    std::vector<std::string> words;
    TRFileStream list(program.Dir() + folder + "/WordPoint.bin", TOpenMode::Read,
                      program.Dir() + folder + "/WordList.txt");
    for (int k = 0; k < list.RecordCount(); ++k)
      words.push_back(list.ReadLine(k));
    return words;
  }

  // The concordance entry of word number k, read from the two files as the format gives them.
  std::vector<uint16_t> Entry(const std::string& folder, int k) {
    const std::string slots = ReadFileBytes(program.Dir() + folder + "/ConcP.bin");
    const std::string conc = ReadFileBytes(program.Dir() + folder + "/Conc.bin");
    auto u8 = [](const std::string& s, size_t at) { return static_cast<uint8_t>(s[at]); };
    const size_t slot = u8(slots, 4 * k) | (u8(slots, 4 * k + 1) << 8) |
                        (u8(slots, 4 * k + 2) << 16) | (size_t{u8(slots, 4 * k + 3)} << 24);
    const size_t count = u8(conc, 2 * slot) | (u8(conc, 2 * slot + 1) << 8);
    std::vector<uint16_t> verses;
    for (size_t j = 0; j < count; ++j)
      verses.push_back(static_cast<uint16_t>(u8(conc, 2 * slot + 2 + 2 * j) |
                                             (u8(conc, 2 * slot + 3 + 2 * j) << 8)));
    return verses;
  }

  std::vector<uint16_t> EntryOf(const std::string& folder, const std::string& word) {
    const std::vector<std::string> words = Words(folder);
    for (size_t k = 0; k < words.size(); ++k)
      if (words[k] == word) return Entry(folder, static_cast<int>(k));
    ADD_FAILURE() << "no word " << word;
    return {};
  }

  TTestProgram program;
  TRecordingPrompts prompts;
  TTempDir sword;
};

}  // namespace

TEST_F(ImportBibleTest, EnglishStrongsModuleGivesTitlesStructureMarksAndWordList) {
  if (!MakeSwordBible(sword.Path(), "TestEn", "KJV", kEnglishImp)) GTEST_SKIP() << "no imp2vs";
  TCliResult r = Import("TestEn", "8", "KJVSN");
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_NE(r.Out.find("3 books"), std::string::npos) << r.Out;

  TBible bible(8);
  ASSERT_TRUE(bible.Found());
  ASSERT_EQ(bible.BookCount, 3);
  EXPECT_EQ(bible.BookOrder[1], 1);
  EXPECT_EQ(bible.BookOrder[2], 22);
  EXPECT_EQ(bible.BookOrder[3], 54);
  EXPECT_EQ(bible.Books[1].Title, "The First Book of Moses, called Genesis");
  EXPECT_EQ(bible.Books[22].Name, "Psalms");
  EXPECT_EQ(bible.Books[54].Abbreviation, "John");
  // The whole books of the versification, whatever the module fills.
  EXPECT_EQ(bible.Books[1].ChapterSizes.size(), 50u);
  EXPECT_EQ(bible.Books[22].ChapterSizes.size(), 150u);
  EXPECT_EQ(bible.VerseCount, 1533 + 2461 + 879);

  const int genesis = bible.VerseIndex(1, 1, 1);
  EXPECT_EQ(bible.VerseText(genesis),
            "In the beginning <07225> God <00430> (8804) created [the heaven]. {Heb. the heavens}");
  EXPECT_EQ(bible.VerseText(genesis + 1),
            "\xB6"
            "And the earth |was| void;");
  EXPECT_EQ(bible.VerseTextAt(2, 3, 1), "\\A Psalm of David.\\ LORD, how are they increased!");
  EXPECT_EQ(bible.VerseTextAt(3, 1, 1), "In the beginning <746> was the Word.");
  EXPECT_EQ(bible.VerseTextAt(2, 3, 3), "");  // a verse the module lacks

  // The word list: sorted by the language's order, each word once, numbers included; a word is
  // listed in lower case when it occurs so anywhere, else in its most frequent form (of equally
  // frequent ones the one with fewer capitals).
  const std::vector<std::string> words = Words("KJVSN");
  const TLanguage english(LangEnglish);
  for (size_t k = 1; k < words.size(); ++k)
    EXPECT_LT(english.Compare(words[k - 1], words[k]), 0) << words[k - 1] << " " << words[k];
  for (const char* expected :
       {"00430", "07225", "746", "God", "Lord", "light", "beginning", "Psalm"})
    EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << expected;
  for (const char* absent : {"god", "GOD", "LORD", "Heb", "heavens", "8804"})
    EXPECT_EQ(std::find(words.begin(), words.end(), absent), words.end()) << absent;
  EXPECT_EQ(EntryOf("KJVSN", "God"), (std::vector<uint16_t>{1, 3}));
  EXPECT_EQ(EntryOf("KJVSN", "beginning"),
            (std::vector<uint16_t>{1, static_cast<uint16_t>(bible.VerseIndex(3, 1, 1))}));
  EXPECT_EQ(EntryOf("KJVSN", "07225"), (std::vector<uint16_t>{1}));
  EXPECT_EQ(EntryOf("KJVSN", "Lord"),
            (std::vector<uint16_t>{static_cast<uint16_t>(bible.VerseIndex(2, 3, 1)),
                                   static_cast<uint16_t>(bible.VerseIndex(2, 10, 1))}));

  // The cross-reference note of Genesis 1:2: Psalm 3:1 and Genesis 1:1 to 1:3 but itself.
  EXPECT_FALSE(bible.NoLinks);
  const std::string slots = ReadFileBytes(program.Dir() + "KJVSN/LinksP.bin");
  ASSERT_EQ(slots.size(), 4u * bible.VerseCount);
  EXPECT_EQ(slots.substr(0, 4), std::string("\xFF\xFF\xFF\xFF"));
  const uint16_t psalm = static_cast<uint16_t>(bible.VerseIndex(2, 3, 1));
  std::string expected = std::string("\x03\x00\x01\x00\x03\x00", 6);
  expected += static_cast<char>(psalm & 0xFF);
  expected += static_cast<char>(psalm >> 8);
  EXPECT_EQ(slots.substr(4, 4), std::string("\x00\x00\x00\x00", 4));
  EXPECT_EQ(ReadFileBytes(program.Dir() + "KJVSN/Links.bin"), expected);

  EXPECT_EQ(RunCliCaptured({"verify", program.Dir() + "KJVSN"}).Code, ExitOk);
}

TEST_F(ImportBibleTest, PsalmNumberingFollowsLibswordsMappingInBothDirections) {
  if (!MakeSwordBible(sword.Path(), "TestEn", "KJV", kEnglishImp)) GTEST_SKIP() << "no imp2vs";
  ASSERT_EQ(Import("TestEn", "8", "KJVSN").Code, ExitOk);
  LoadStandardStructure(program.Dir() + "BibleStructure.txt");
  TBible bible(8);
  ASSERT_TRUE(bible.Found());
  ASSERT_TRUE(FileExists(program.Dir() + "KJVSN/_Diff_.txt"));

  struct TCase {
    int Chapter, Verse;                  // KJV
    int StandardChapter, StandardVerse;  // Synodal
  };
  const TCase cases[] = {
      {3, 1, 3, 2},     // the psalm's title is verse 1 in the Synodal numbering
      {3, 8, 3, 9},     //
      {10, 1, 9, 22},   // Psalm 10 is the second half of Psalm 9
      {10, 18, 9, 39},  //
      {23, 1, 22, 1},   // from here on one psalm behind
      {1, 1, 1, 1},     // unshifted
  };
  for (const TCase& c : cases) {
    const int standard = StandardIndex(22, c.StandardChapter, c.StandardVerse);
    EXPECT_EQ(bible.ToStandardIndex(22, c.Chapter, c.Verse), standard)
        << "Ps " << c.Chapter << ":" << c.Verse;
    EXPECT_EQ(bible.FromStandardIndex(standard), bible.VerseIndex(2, c.Chapter, c.Verse))
        << "Ps " << c.Chapter << ":" << c.Verse;
  }
  EXPECT_EQ(bible.ToStandardIndex(1, 1, 1), 1);
}

TEST_F(ImportBibleTest, BulgarianModuleIsWrittenInWindows1251InBulgarianOrder) {
  if (!MakeSwordBible(sword.Path(), "TestBg", "Synodal", kBulgarianImp))
    GTEST_SKIP() << "no imp2vs";
  TCliResult r = Import("TestBg", "ORT", "ORT");
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_NE(r.Out.find("1 characters approximated (0 unknown)"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("0 mapping problems"), std::string::npos) << r.Out;

  TBible bible(0);
  ASSERT_TRUE(bible.Found());
  ASSERT_EQ(bible.BookCount, 2);
  EXPECT_EQ(Utf8(bible.Books[1].Name, TCodePage::Windows1251), "Битие");
  EXPECT_EQ(Utf8(bible.Books[22].Abbreviation, TCodePage::Windows1251), "Пс");
  EXPECT_EQ(bible.Books[22].ChapterSizes.size(), 151u);
  // The standard numbering itself: no shifts at all.
  EXPECT_FALSE(FileExists(program.Dir() + "ORT/_Diff_.txt"));
  // Parentheses stay in a version without Strong's numbers; ѝ becomes и.
  EXPECT_EQ(bible.VerseText(2),
            Utf8ToCodePage("А земята беше (безвидна) и пуста, и бог и беше Бог.",
                           TCodePage::Windows1251));
  EXPECT_EQ(Utf8(bible.VerseTextAt(2, 22, 1), TCodePage::Windows1251), "Господ е мой пастир.");

  std::vector<std::string> words;
  for (const std::string& w : Words("ORT"))
    words.push_back(Utf8(w, TCodePage::Windows1251));
  // "А" and "В" only begin sentences; "бог" also occurs in lower case.
  const std::vector<std::string> expected = {"А",      "безвидна", "беше",   "бог",   "В",
                                             "Господ", "е",        "земята", "и",     "мой",
                                             "начало", "небето",   "пастир", "пуста", "сътвори"};
  EXPECT_EQ(words, expected);
  EXPECT_EQ(EntryOf("ORT", Utf8ToCodePage("бог", TCodePage::Windows1251)),
            (std::vector<uint16_t>{1, 2}));
  EXPECT_EQ(RunCliCaptured({"verify", program.Dir() + "ORT"}).Code, ExitOk);
}

TEST_F(ImportBibleTest, MissingModulesAndBadCommandLinesFail) {
  EXPECT_EQ(Import("NoSuchModule", "8", "KJVSN").Code, ExitNotFound);
  EXPECT_FALSE(FileExists(program.Dir() + "KJVSN/BibleTitles.txt"));
  const std::vector<std::vector<std::string>> usage = {
      {"import"},
      {"import", "--version", "8", "--out", "d"},
      {"import", "--module", "X", "--version", "12", "--out", "d"},
      {"import", "--module", "X", "--version", "8", "--out", "d", "--frob", "1"},
      {"import", "--module"},
  };
  for (const auto& args : usage)
    EXPECT_EQ(RunCliCaptured(args).Code, ExitUsage) << args.size();
}

TEST_F(ImportBibleTest, WithoutAnOutputFolderImportsGoToTheUsersOwnFolder) {
  if (!MakeSwordBible(sword.Path(), "TestEn", "KJV", kEnglishImp) ||
      !MakeSwordLexicon(sword.Path(), "TestLex", "$$$WORD\n<entryFree><def>x</def></entryFree>\n"))
    GTEST_SKIP() << "no imp2vs or imp2ld";
  TCliResult r = RunCliCaptured({"--program-dir", program.Dir(), "import", "--module", "TestEn",
                                 "--sword-path", sword.Path(), "--version", "KJVSN"});
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_TRUE(FileExists(program.Dir() + "KJVSN/BibleTitles.txt"));
  r = RunCliCaptured({"--program-dir", program.Dir(), "import-dict", "--module", "TestLex",
                      "--sword-path", sword.Path()});
  ASSERT_EQ(r.Code, ExitOk) << r.Err;
  EXPECT_TRUE(FileExists(program.Dir() + "Dictionaries/TestLex.ind"));
}

TEST_F(ImportBibleTest, ACancelAtAnyStepLeavesTheFolderAsItWasAndNothingBesideIt) {
  if (!MakeSwordBible(sword.Path(), "TestEn", "KJV", kEnglishImp)) GTEST_SKIP() << "no imp2vs";
  ASSERT_TRUE(MakeSwordBible(sword.Path(), "TestEnTwo", "KJV",
                             "$$$Gen 1:1\nIn the beginning was a second text.\n"));
  ASSERT_EQ(Import("TestEn", "8", "KJVSN").Code, ExitOk);
  WriteFileBytes(program.Dir() + "KJVSN/VerseHistory.txt", "Genesis 1:1\r\n");
  const auto files = FolderFiles(program.Dir() + "KJVSN");
  const auto names = FolderNames(program.Dir());

  for (const char* step :
       {"reading", "converting", "writing", "written", "verifying", "replacing"}) {
    TCancelAtStep cancel(step);
    std::ostream err(&cancel);
    const TCliResult r = Import("TestEnTwo", "8", "KJVSN", &err);
    EXPECT_EQ(r.Code, ExitCancelled) << step << "\n" << cancel.Text;
    EXPECT_EQ(r.Out, "") << step;
    EXPECT_EQ(FolderFiles(program.Dir() + "KJVSN"), files) << step;
    EXPECT_EQ(FolderNames(program.Dir()), names) << step;
  }

  // Once the new folder is in place a cancel comes too late. The data set is the new one whole
  // (the first text's cross references went with it), the user's history is kept.
  TCancelAtStep late("done");
  std::ostream err(&late);
  const TCliResult r = Import("TestEnTwo", "8", "KJVSN", &err);
  ASSERT_EQ(r.Code, ExitOk) << late.Text;
  EXPECT_NE(r.Out.find("\nverify: 1 books, 1533 verses (1532 without text), "), std::string::npos)
      << r.Out;
  EXPECT_EQ(Verse("KJVSN", 1), "In the beginning was a second text.");
  EXPECT_FALSE(FileExists(program.Dir() + "KJVSN/LinksP.bin"));
  EXPECT_EQ(ReadFileBytes(program.Dir() + "KJVSN/VerseHistory.txt"), "Genesis 1:1\r\n");
  EXPECT_EQ(FolderNames(program.Dir()), names);
  // A folder like any other the user makes, not a private staging folder.
  std::filesystem::create_directory(sword.File("plain"));
  EXPECT_EQ(std::filesystem::status(program.Dir() + "KJVSN").permissions(),
            std::filesystem::status(sword.File("plain")).permissions());

  // Progress went forward only, to 100.
  std::istringstream lines(late.Text);
  std::string line;
  int last = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("progress ", 0) != 0) continue;
    const int percent = std::stoi(line.substr(9));
    EXPECT_GE(percent, last) << line;
    last = percent;
  }
  EXPECT_EQ(last, 100);
}
