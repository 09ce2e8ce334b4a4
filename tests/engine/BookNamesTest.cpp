#include "BookNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EngineErrors.h"
#include "TempDir.h"
#include "Text8.h"

TEST(BookNamesTest, NormalizingSpacesCasesAndSplitsLettersFromDigits) {
  struct TCase {
    std::u16string In, Out;
  };
  const TCase cases[] = {
      {u"1цар3:5", u"1 Цар 3:5"},
      {u"битие 1:1", u"Битие 1:1"},
      {u"Битие1:1", u"Битие 1:1"},
      {u"  Битие   1 : 1", u"Битие 1:1"},
      {u"МТ5:3 ", u"Мт 5:3"},
      {u"1  JOHN 3,16", u"1 John 3,16"},
      {u"песен на  песните", u"Песен на песните"},
      {u"љубав", u"Љубав"},      // Љ is a book letter: upper-cased
      {u"3:16", u"3:16"},        // no letter: the last character is "upper-cased"
      {u"ђ1", u"ђ1"},            // ђ is not a book letter: no blank before the digit
      {u"ёжик", u"ёЖик"},        // nor is ё: the first book letter is ж
      {u"Мт. 5 :3", u"Мт.5:3"},  // blanks survive only between alphanumerics
      {u" ", u""},
      {u"", u""},
  };
  for (const TCase& c : cases) {
    std::string s = Text8(c.In);
    NormalizeBookName(s);
    EXPECT_EQ(s, Text8(c.Out)) << Text8(c.In);
  }
}

TEST(BookNamesTest, BookLettersAreExactlyTheFixedClass) {
  std::string letters;
  for (int c = 0; c < 256; ++c) {
    if (IsBookLetter(static_cast<char>(c))) letters += static_cast<char>(c);
    EXPECT_EQ(IsBookAlphanumeric(static_cast<char>(c)),
              IsBookLetter(static_cast<char>(c)) || (c >= '0' && c <= '9'));
  }
  std::string expected = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  expected += Text8(u"ЃѓЉЊЌЏљњќџЈјЅѕ");  // 0x81 0x83 0x8A ... in byte order
  for (int c = 0xC0; c <= 0xFF; ++c)
    expected += static_cast<char>(c);
  std::sort(expected.begin(), expected.end(), [](char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  EXPECT_EQ(letters, expected);
}

TEST(BookNamesTest, SplittingKeepsTheNameBeforeTheFirstLaterDigit) {
  struct TCase {
    std::u16string In, Out;
  };
  const TCase cases[] = {
      {u"1 Цар 3:5", u"1 Цар"}, {u"Битие 1:1", u"Битие"}, {u"12 Цар", u"1"},
      {u"Мт", u"Мт"},           {u"3:16", u"3:"},         {u"", u""},
      {u"1 Jn  2", u"1 Jn"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SplitBookName(Text8(c.In)), Text8(c.Out)) << Text8(c.In);
}

TEST(BookNamesTest, AbbreviationsAreFoundWithoutRegardToCase) {
  TAbbreviations table =
      TAbbreviations::FromText(Text8(u"Мт=51\r\nЃорѓе=5\r\n1 Jn=59\r\nБит=1\r\n"));
  EXPECT_EQ(table.Book(Text8(u"Мт")), 51);
  EXPECT_EQ(table.Book(Text8(u"МТ")), 51);
  EXPECT_EQ(table.Book(Text8(u"ѓорЃе")), 5);
  EXPECT_EQ(table.Book("1 JN"), 59);
  EXPECT_EQ(table.Book(Text8(u"бИТ")), 1);
  EXPECT_EQ(table.Book(Text8(u"Би")), -1);
  EXPECT_EQ(table.Book(""), -1);
  ASSERT_EQ(table.Entries().size(), 4u);
  EXPECT_EQ(table.Entries().front().Name, "1 Jn");  // sorted by lower-case name
}

TEST(BookNamesTest, MalformedLinesAreSkippedAndTheEarlierOfTwoNamesWins) {
  TAbbreviations table = TAbbreviations::FromText(
      "no equals sign\r\n=7\r\n\r\nGen=1\nEx=2\rLev=3\r\ngen=9\r\nNum=4=5\r\nRuth=8");
  EXPECT_EQ(table.Book("Gen"), 1);
  EXPECT_EQ(table.Book("Ex"), 2);
  EXPECT_EQ(table.Book("Lev"), 3);
  EXPECT_EQ(table.Book("Ruth"), 8);
  EXPECT_EQ(table.Book("no equals sign"), -1);
  EXPECT_THROW(table.Book("Num"), EConvertError);  // value "4=5"
}

TEST(BookNamesTest, AValueThatIsNoIntegerFailsOnlyItsOwnLookup) {
  TAbbreviations table = TAbbreviations::FromText(
      "Bad=seven\r\nEmpty=\r\nHuge=99999999999\r\nFar=88\r\nZero=0\r\nSigned=+22\r\nGood=54\r\n");
  EXPECT_THROW(table.Book("Bad"), EConvertError);
  EXPECT_THROW(table.Book("bad"), EConvertError);
  EXPECT_THROW(table.Book("Empty"), EConvertError);
  EXPECT_THROW(table.Book("Huge"), EConvertError);
  EXPECT_EQ(table.Book("Far"), -1);  // an integer, but no book number
  EXPECT_EQ(table.Book("Zero"), -1);
  EXPECT_EQ(table.Book("Signed"), 22);
  EXPECT_EQ(table.Book("Good"), 54);
  EXPECT_EQ(table.Book("Other"), -1);
}

TEST(BookNamesTest, LoadingAMissingFileIsFatal) {
  TTempDir dir;
  std::string path = dir.File(AbbreviationsFileName);
  try {
    TAbbreviations::LoadFromFile(path);
    FAIL() << "no error";
  } catch (const EFatalFileNotFound& e) {
    EXPECT_EQ(e.FileName(), path);
    EXPECT_EQ(std::string(e.what()), "File not found: " + path);
  }
  EXPECT_THROW(TAbbreviations::LoadFromFile(dir.Path()), EFileOpenError);  // a folder
}

TEST(BookNamesTest, TheProgramWideTableServesAbbreviationBook) {
  TTempDir dir;
  std::string path = dir.File(AbbreviationsFileName);
  WriteFileBytes(path, Text8(u"Йоан=54\r\nJn=54\r\n"));
  LoadAbbreviations(path);
  EXPECT_EQ(AbbreviationBook(Text8(u"йоан")), 54);
  EXPECT_EQ(AbbreviationBook("JN"), 54);
  EXPECT_EQ(AbbreviationBook("Gen"), -1);
  SetAbbreviations(TAbbreviations());
  EXPECT_EQ(AbbreviationBook("Jn"), -1);
  EXPECT_TRUE(Abbreviations().Entries().empty());
}
