// SPDX-License-Identifier: GPL-2.0-or-later
#include "BibleUnit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "DataSetWriter.h"
#include "EngineErrors.h"
#include "MyIniFile.h"
#include "ProgramValues.h"
#include "RegValues.h"
#include "Settings.h"
#include "TestProgram.h"

namespace {

// Books 1 and 22 only. The version's Psalm 5 has 12 verses where the standard one has 14: from
// verse 1 on the version is one verse behind, from verse 10 on two.
TDataSet PsalmsSet() {
  // Genesis has 5 + 4 = 9 verses and Psalms has 2 + 2 + 2 + 2 + 12 = 20, so 29 in all. Each verse
  // text names its own index.
  TDataSet set;
  set.Books = {{1, "Битие", "Битие", "Бит", {5, 4}},
               {22, "Псалми", "Псалми", "Пс", {2, 2, 2, 2, 12}}};
  for (int k = 1; k <= 9 + 20; ++k)
    set.Verses.push_back("Стих " + std::to_string(k));
  // Each record gives book, chapter and first verse, then a chapter shift and a verse shift. From
  // version Psalm 5:1 on, the standard is one verse ahead, and from 5:10 on two. Text after the
  // fifth number is ignored.
  set.Diff = "22 5 1 0 1\r\n22 5 10 0 2 the rest is skipped\r\n";
  return set;
}

class BibleUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The standard Psalm 5 has 14 verses, two more than the version's.
    WriteStandardStructure(program.Dir(),
                           SmallStandardStructure({{1, {5, 4}}, {22, {2, 2, 2, 2, 14}}}));
    LoadStandardStructure();
  }
  void WriteVersion(const TDataSet& set, const std::string& folder = "ORT") {
    WriteDataSet(program.Dir() + folder, set);
  }

  TTestProgram program;
  TRecordingPrompts prompts;
};

}  // namespace

TEST_F(BibleUnitTest, VersionWithBooksOneAndTwentyTwoPlacesOnlyThose) {
  WriteVersion(PsalmsSet());
  TBible bible(0);
  ASSERT_TRUE(bible.Found());
  EXPECT_EQ(bible.DataDir, program.Dir() + "ORT/");
  EXPECT_EQ(bible.DefaultDir, program.Dir() + "ORT/");
  EXPECT_EQ(bible.BookCount, 2);
  EXPECT_EQ(bible.VerseCount, 29);
  // BookOrder maps a position, counted from 1, to a book number, with 0 past the last position.
  // BookPosition is its inverse and gives 0 for books the version lacks.
  EXPECT_EQ(bible.BookOrder[1], 1);
  EXPECT_EQ(bible.BookOrder[2], 22);
  EXPECT_EQ(bible.BookOrder[3], 0);
  for (int book = 0; book <= MaxBookNo; ++book)
    EXPECT_EQ(bible.BookPosition[book], book == 1 ? 1 : book == 22 ? 2 : 0) << book;
  EXPECT_EQ(bible.Books[22].Title, Cp("Псалми"));
  EXPECT_EQ(bible.Books[22].Abbreviation, Cp("Пс"));
  // LastVerse is the index of a book's last verse counted across the whole version: 9 for Genesis,
  // then 9 + 20 for Psalms.
  EXPECT_EQ(bible.Books[1].LastVerse, 9);
  EXPECT_EQ(bible.Books[22].LastVerse, 29);
  // Exodus (book 2) is absent, so its standard verses map to index 0.
  EXPECT_EQ(bible.FromStandardIndex(StandardIndex(2, 1, 1)), 0);
  // The data set lies in the program folder, so no drive dialog is shown.
  EXPECT_TRUE(prompts.DrivePresets.empty());
}

TEST_F(BibleUnitTest, VerseIndexAndSplitIndexInvertEachOther) {
  WriteVersion(PsalmsSet());
  TBible bible(0);
  // VerseIndex takes a book position, not a book number. Genesis 2:1 follows the 5 verses of
  // chapter 1, giving 6, and position 3 does not exist, giving 0.
  EXPECT_EQ(bible.VerseIndex(1, 1, 4), 4);
  EXPECT_EQ(bible.VerseIndex(1, 2, 1), 6);
  EXPECT_EQ(bible.VerseIndex(2, 1, 1), bible.Books[1].LastVerse + 1);
  EXPECT_EQ(bible.VerseIndex(3, 1, 1), 0);
  // Past the last verse, SplitIndex stays in the last chapter and keeps counting, so 29 + 3 gives
  // Psalm 5:15.
  EXPECT_EQ(bible.SplitIndex(bible.VerseCount), (TVerseRef{2, 5, 12}));
  EXPECT_EQ(bible.SplitIndex(bible.VerseCount + 3), (TVerseRef{2, 5, 15}));
  for (int index = 1; index <= bible.VerseCount; ++index) {
    TVerseRef ref = bible.SplitIndex(index);
    EXPECT_EQ(bible.VerseIndex(ref.Book, ref.Chapter, ref.Verse), index) << index;
  }
}

TEST_F(BibleUnitTest, ShiftsMapVersionVersesToStandardOnesAndBack) {
  WriteVersion(PsalmsSet());
  TBible bible(0);
  ASSERT_EQ(bible.VersionShifts[22].size(), 2u);
  // On the standard side, the second record starts at 10 + 2 = 12, where its shifted range begins
  // in standard numbering.
  EXPECT_EQ(bible.StandardShifts[22][1], (TShift{5, 12, 0, 2}));
  // (5, 1, 0, 1) then (5, 10, 0, 2): the last matching record wins.
  const std::pair<TVerseRef, TVerseRef> cases[] = {
      {{22, 5, 12}, {22, 5, 14}}, {{22, 5, 3}, {22, 5, 4}}, {{22, 5, 10}, {22, 5, 12}},
      {{22, 4, 2}, {22, 4, 2}},   {{1, 2, 3}, {1, 2, 3}},
  };
  // Version 5:12 lies past both starts and the later record wins, so 12 + 2 = 14. Version 5:3 is
  // before 10, so only the first record applies and 3 + 1 = 4. Chapter 4 and Genesis have no
  // records and keep their numbers.
  for (const auto& [version, standard] : cases) {
    EXPECT_EQ(bible.ToStandardIndex(version.Book, version.Chapter, version.Verse),
              StandardIndex(standard.Book, standard.Chapter, standard.Verse))
        << version.Chapter << ":" << version.Verse;
    int chapter = standard.Chapter, verse = standard.Verse;
    // ToVersionVerse rewrites chapter and verse in place, undoing the shift.
    bible.ToVersionVerse(standard.Book, chapter, verse);
    EXPECT_EQ((TVerseRef{standard.Book, chapter, verse}), version);
    EXPECT_EQ(
        bible.FromStandardIndex(StandardIndex(standard.Book, standard.Chapter, standard.Verse)),
        bible.VerseIndex(bible.BookPosition[version.Book], version.Chapter, version.Verse));
  }
}

TEST_F(BibleUnitTest, ReferencesVerseTextAndChapterWords) {
  TDataSet set = PsalmsSet();
  // Verses[2] is the third verse, index 3.
  set.Verses[2] = "";  // Genesis 1:3 absent
  WriteVersion(set);
  TBible bible(0);
  EXPECT_EQ(bible.ReferenceText(1, false), Cp("Битие 1:1"));
  // The second argument picks the abbreviation over the title. Indexes 0 and one past the end give
  // no text.
  EXPECT_EQ(bible.ReferenceText(bible.VerseCount, true), Cp("Пс 5:12"));
  EXPECT_EQ(bible.ReferenceText(0, false), "");
  EXPECT_EQ(bible.ReferenceText(bible.VerseCount + 1, false), "");
  EXPECT_EQ(bible.VerseText(1), Cp("Стих 1"));
  // Position 2, chapter 5, verse 12 is index 29, the last verse.
  EXPECT_EQ(bible.VerseTextAt(2, 5, 12), Cp("Стих 29"));
  EXPECT_EQ(bible.VerseText(3), "");
  EXPECT_EQ(bible.VerseText(bible.VerseCount + 1), "");
  // Psalms gets its own chapter word, with two leading spaces, while other books get the general
  // one.
  EXPECT_EQ(bible.ChapterWord(22), Cp("  Псалом "));
  EXPECT_EQ(bible.ChapterWord(1), Cp("Глава "));
  EXPECT_FALSE(bible.HasStrongNumbers());
  // VerseText opens CompactText.bin on each call, so once the file is gone it gives empty text.
  std::filesystem::remove(bible.DataDir + "CompactText.bin");
  EXPECT_EQ(bible.VerseText(1), "");
}

TEST_F(BibleUnitTest, VerseReaderGivesWhatVerseTextGivesThroughOneOpenOfThePair) {
  TDataSet set = PsalmsSet();
  set.Verses[2] = "";  // Genesis 1:3 absent
  WriteVersion(set);
  TBible bible(0);
  TVerseReader reader = bible.VerseReader();
  // Forward over a chapter, then backward and out of range, as a filter's candidates may come.
  std::vector<int> indexes;
  for (int index = 1; index <= bible.VerseCount; ++index)
    indexes.push_back(index);
  // These run backward and out of range: -1, 0, 30 and 65535 lie outside the 29 verses, and then 1
  // comes again after the end.
  for (int index : {29, 3, 2, -1, 0, 30, 65535, 1})
    indexes.push_back(index);
  std::vector<std::string> texts;
  for (int index : indexes) {
    EXPECT_EQ(reader.VerseText(index), bible.VerseText(index)) << index;
    texts.push_back(bible.VerseText(index));
  }
  EXPECT_EQ(reader.VerseText(2), Cp("Стих 2"));
  EXPECT_EQ(reader.VerseText(3), "");

  // The pair stays open for the reader's life: it still reads once the files are gone, while
  // each VerseText opens them anew and finds nothing.
  std::filesystem::remove(bible.DataDir + "CompactText.bin");
  std::filesystem::remove(bible.DataDir + "CompactPoint.bin");
  // texts holds what bible.VerseText gave while the files were present, so equality here shows the
  // reader still reads the pair it opened.
  for (size_t k = 0; k < indexes.size(); ++k)
    EXPECT_EQ(reader.VerseText(indexes[k]), texts[k]) << indexes[k];
  EXPECT_EQ(bible.VerseText(1), "");
  EXPECT_EQ(bible.VerseReader().VerseText(1), "");
}

TEST_F(BibleUnitTest, VerseReaderOfAVersionNotFoundGivesEmptyTexts) {
  // Version 10 has no data set in the test folders, so it is not found.
  TBible greek(10);
  ASSERT_FALSE(greek.Found());
  TVerseReader reader = greek.VerseReader();
  EXPECT_EQ(reader.VerseText(1), "");
}

TEST_F(BibleUnitTest, MissingVersionLeavesDataDirEmptyAndWritesNoSettings) {
  TBible greek(10);
  EXPECT_FALSE(greek.Found());
  EXPECT_EQ(greek.DataDir, "");
  EXPECT_EQ(greek.WordList, nullptr);
  EXPECT_EQ(greek.ChapterWord(22), "");
  EXPECT_EQ(greek.ChapterWord(1), "");
  EXPECT_TRUE(greek.HasStrongNumbers());
  // No answer is set, so the drive dialog was cancelled; it was shown once, for this first TBible.
  EXPECT_EQ(prompts.DrivePresets.size(), 1u);  // asked once, cancelled
  // Bookmarks written before a second open of the missing version must survive that object's
  // destruction.
  Settings().WriteList("Gr\\BookMarks", {"Mt 1:1"});
  { TBible again(10); }
  // A version that is not there this time keeps the bookmarks it had.
  EXPECT_EQ(Settings().ReadSection("Gr\\BookMarks"), (std::vector<std::string>{"Mt 1:1"}));
  EXPECT_FALSE(Settings().SectionExists("Gr\\Font"));
}

TEST_F(BibleUnitTest, DataSetOnAnotherDriveIsFoundThroughSetupPathOrTheDriveDialog) {
  const std::string disc = program.Elsewhere();  // ends in '/'
  // SetupPath is stored without the final slash, so remembered drops it.
  const std::string remembered = disc.substr(0, disc.size() - 1);
  WriteDataSet(disc + "KJVSN", PsalmsSet());

  // DriveAnswer is what the dialog returns. Version 8's folder is KJVSN.
  prompts.DriveAnswer = disc;
  {
    TBible bible(8);
    EXPECT_EQ(bible.DataDir, disc + "KJVSN/");
    EXPECT_EQ(bible.VerseCount, 29);
  }
  // The dialog was shown once, with an empty preset because no SetupPath was stored yet, and the
  // chosen folder was then stored.
  EXPECT_EQ(prompts.DrivePresets, (std::vector<std::string>{""}));
  EXPECT_EQ(RegReadString("SetupPath"), remembered);

  // With no answer the dialog would cancel, but the count below stays 1 because SetupPath already
  // leads to KJVSN.
  prompts.DriveAnswer.reset();  // the remembered folder is used without asking
  {
    TBible bible(8);
    EXPECT_EQ(bible.DataDir, disc + "KJVSN/");
  }
  EXPECT_EQ(prompts.DrivePresets.size(), 1u);

  {
    TBible other(9);  // ASV is not on that disc: asked with the disc preset, cancelled
    EXPECT_EQ(other.DataDir, "");
  }
  // The dialog's preset is now the remembered folder, and cancelling leaves SetupPath as it was.
  EXPECT_EQ(prompts.DrivePresets.back(), remembered);
  EXPECT_EQ(RegReadString("SetupPath"), remembered);

  prompts.DriveAnswer = program.Dir() + "empty";  // a folder without the data set
  {
    TBible other(9);
    EXPECT_EQ(other.DataDir, "");
  }
  // A folder without the data set is not remembered.
  EXPECT_EQ(RegReadString("SetupPath"), remembered);
}

TEST_F(BibleUnitTest, BookmarksAndFontComeFromAndGoToTheVersionsSections) {
  WriteVersion(PsalmsSet());
  TDataSet set = PsalmsSet();
  // Only bgnew (version 1) gets links files, so NoLinks is true for ORT and false for bgnew.
  set.WriteLinks = true;
  WriteVersion(set, "bgnew");
  Settings().WriteList("ORT\\BookMarks", {Cp("Битие 1:1"), Cp("Пс 5:3")});
  TFontSpec mainFont{"Main Font", 12, fsBold, RUSSIAN_CHARSET, 0x0000FF};
  TFontSpec ownFont{"Own Font", 14, fsItalic, RUSSIAN_CHARSET, 0x00FF00};
  Settings().WriteFont("MainWindow", mainFont);
  Settings().WriteFont("ORT\\Font", ownFont);
  {
    TBible bible(0);
    EXPECT_EQ(bible.Bookmarks, (std::vector<std::string>{Cp("Битие 1:1"), Cp("Пс 5:3")}));
    // DifferentFonts is off here, so the version takes the MainWindow font and ignores its own
    // Font section.
    EXPECT_EQ(bible.Font, mainFont);
    EXPECT_NE(bible.WordList, nullptr);
    EXPECT_TRUE(bible.NoLinks);
    bible.Bookmarks.push_back(Cp("Пс 2:1"));
    // Both changes are written to the version's sections when the object is destroyed at the end
    // of this block.
    bible.Font.Size = 20;
  }
  TMyIniFile ini(program.IniFile());  // what reached the disk
  EXPECT_EQ(ini.ReadSection("ORT\\BookMarks"),
            (std::vector<std::string>{Cp("Битие 1:1"), Cp("Пс 5:3"), Cp("Пс 2:1")}));
  TFontSpec written;
  ini.ReadFont("ORT\\Font", written);
  // The font written is the main font with the changed size, 20.
  EXPECT_EQ(written.Name, "Main Font");
  EXPECT_EQ(written.Size, 20);

  // With DifferentFonts set, a version reads its own Font section.
  DifferentFonts = true;
  Settings().WriteFont("bgnew\\Font", ownFont);
  TBible own(1);
  EXPECT_EQ(own.Font, ownFont);
  EXPECT_FALSE(own.NoLinks);
}

TEST_F(BibleUnitTest, OpenedVersionsKeepOneObjectPerVersion) {
  WriteVersion(PsalmsSet());
  TBible* first = OpenedVersions().Open(0);
  ASSERT_NE(first, nullptr);
  // Open returns the object already kept for a version, and Find returns it without creating one.
  EXPECT_EQ(OpenedVersions().Open(0), first);
  EXPECT_EQ(OpenedVersions().Find(0), first);
  EXPECT_EQ(OpenedVersions().Open(9), nullptr);  // not found: nothing kept
  EXPECT_EQ(OpenedVersions().Find(9), nullptr);
  EXPECT_EQ(OpenedVersions().Find(12), nullptr);
  first->Bookmarks = {"x"};
  // CloseAll destroys the kept objects, and that writes their bookmarks to the settings.
  OpenedVersions().CloseAll();
  EXPECT_EQ(OpenedVersions().Find(0), nullptr);
  EXPECT_EQ(Settings().ReadSection("ORT\\BookMarks"), (std::vector<std::string>{"x"}));
}

TEST_F(BibleUnitTest, CyrillicFontNameLooksAtOpenedVersionsThenBulgarianFontSections) {
  // With no font sections and no opened versions, the name is empty.
  EXPECT_EQ(CyrillicFontName(), "");

  Settings().WriteString("ROM\\Font", "FontName", "Romanian Font");
  Settings().WriteString("38\\Font", "FontName", "Font of 38");
  Settings().WriteString("Veren\\Font", "FontName", "Font of Veren");
  EXPECT_EQ(CyrillicFontName(), "Font of Veren");  // the first Bulgarian version in order

  WriteVersion(PsalmsSet(), "KJVSN");
  WriteVersion(PsalmsSet(), "RU");
  // An opened English version does not count, while the opened version 6 ("RU") is taken before
  // any section.
  OpenedVersions().Open(8)->Font.Name = "English Font";
  EXPECT_EQ(CyrillicFontName(), "Font of Veren");
  OpenedVersions().Open(6)->Font.Name = "Russian Font";
  EXPECT_EQ(CyrillicFontName(), "Russian Font");
}

TEST_F(BibleUnitTest, MalformedDescriptionFilesRaiseTypedErrors) {
  enum Kind { Input, Range, Overflow };
  const std::string good = TitlesFileText(PsalmsSet());
  // This is everything after the first line of the titles file, so each case replaces only that
  // line.
  const std::string goodTitlesTail = good.substr(good.find("\r\n"));
  // One book of 255 chapters with 255 verses each gives 65025 verses; 3 more chapters of 255 add
  // 765, and 65790 passes 65535.
  std::string bigStructure = "255";
  for (int k = 0; k < 255; ++k)
    bigStructure += " 255";
  bigStructure += "\r\n3 255 255 255\r\n";
  struct Case {
    const char* What;
    const char* File;
    std::string Content;
    Kind Error;
  };
  // In the _Diff_ cases, 250 + 6 gives verse 256, and a verse shift of 200 exceeds 127.
  const Case cases[] = {
      {"88 books", "BibleTitles.txt", "88 1 22" + goodTitlesTail, Range},
      {"negative count", "BibleTitles.txt", "-1\r\n", Range},
      {"book 88", "BibleTitles.txt", "2 1 88" + goodTitlesTail, Range},
      {"book 0", "BibleTitles.txt", "2 0 22" + goodTitlesTail, Range},
      {"book listed twice", "BibleTitles.txt", "2 22 22" + goodTitlesTail, Input},
      {"not a number", "BibleTitles.txt", "2 1 x22" + goodTitlesTail, Input},
      {"33-character token", "BibleTitles.txt", "2 1 " + std::string(33, '2') + goodTitlesTail,
       Input},
      {"empty titles", "BibleTitles.txt", "", Input},
      {"abbreviations missing", "BibleTitles.txt", good.substr(0, good.find(Cp("Бит\r\n"))), Input},
      {"verse count 256", "BibleStructure.csv", "2 5 256\r\n5 2 2 2 2 12\r\n", Range},
      {"chapter count 256", "BibleStructure.csv", "256\r\n", Range},
      {"second book missing", "BibleStructure.csv", "2 5 4\r\n", Input},
      {"cut inside a book", "BibleStructure.csv", "2 5 4\r\n5 2 2", Input},
      {"over 65535 verses", "BibleStructure.csv", bigStructure, Overflow},
      {"diff book 87", "_Diff_.txt", "87 1 1 0 1\r\n", Range},
      {"diff book 0", "_Diff_.txt", "0 1 1 0 1\r\n", Range},
      {"diff verse past 255", "_Diff_.txt", "22 5 250 0 6\r\n", Range},
      {"diff chapter below 0", "_Diff_.txt", "22 1 1 -2 0\r\n", Range},
      {"diff shift past 127", "_Diff_.txt", "22 1 1 0 200\r\n", Range},
      {"diff cut short", "_Diff_.txt", "22 5 1 0 1\r\n22 5", Input},
      {"diff text", "_Diff_.txt", "22 5 one 0 1\r\n", Input},
  };
  // Each case starts from a good version and overwrites one file. The kind of exception caught
  // must match, and a constructor that does not throw fails the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    WriteVersion(PsalmsSet());
    WriteFileBytes(program.Dir() + "ORT/" + c.File, c.Content);
    try {
      TBible bible(0);
      ADD_FAILURE() << "no error";
    } catch (const EInputError&) {
      EXPECT_EQ(c.Error, Input);
    } catch (const ERangeError&) {
      EXPECT_EQ(c.Error, Range);
    } catch (const EOverflowError&) {
      EXPECT_EQ(c.Error, Overflow);
    }
  }
  // Nothing of a failed version reaches the settings.
  EXPECT_FALSE(Settings().SectionExists("ORT\\Font"));
}

// Titles are read without a structure file, but no verse can be placed, so VerseCount is 0 and
// references give no text.
TEST_F(BibleUnitTest, VersionWithoutStructureFileHasNoVerses) {
  TDataSet set = PsalmsSet();
  set.WriteStructure = false;
  WriteVersion(set);
  TBible bible(0);
  EXPECT_TRUE(bible.Found());
  EXPECT_EQ(bible.BookCount, 2);
  EXPECT_EQ(bible.VerseCount, 0);
  EXPECT_EQ(bible.ReferenceText(1, false), "");
}
