// SPDX-License-Identifier: GPL-2.0-or-later
#include "BookNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CodePages.h"
#include "EngineErrors.h"
#include "TempDir.h"

namespace {

// The functions under test work on Windows-1251 bytes, so each UTF-8 literal is converted first.
std::string Cp1251(std::string_view utf8) {
  return Utf8ToCodePage(utf8, TCodePage::Windows1251);
}

}  // namespace

// Runs of blanks shrink to one and blanks at the ends go. A blank goes between a book letter and a
// digit in either order. The first book letter is upper-cased and later ones lower-cased, as
// "МТ5:3 " becoming "Мт 5:3" shows.
TEST(BookNamesTest, NormalizingSpacesCasesAndSplitsLettersFromDigits) {
  struct TCase {
    std::string In, Out;
  };
  const TCase cases[] = {
      {"1цар3:5", "1 Цар 3:5"},
      {"битие 1:1", "Битие 1:1"},
      {"Битие1:1", "Битие 1:1"},
      {"  Битие   1 : 1", "Битие 1:1"},
      {"МТ5:3 ", "Мт 5:3"},
      {"1  JOHN 3,16", "1 John 3,16"},
      {"песен на  песните", "Песен на песните"},
      {"љубав", "Љубав"},      // Љ is a book letter: upper-cased
      {"3:16", "3:16"},        // no letter: the last character is "upper-cased"
      {"ђ1", "ђ1"},            // ђ is not a book letter: no blank before the digit
      {"ёжик", "ёЖик"},        // nor is ё: the first book letter is ж
      {"Мт. 5 :3", "Мт.5:3"},  // blanks survive only between alphanumerics
      {" ", ""},
      {"", ""},
  };
  for (const TCase& c : cases) {
    // The input and the expected output are both converted, so the comparison is byte for byte in
    // Windows-1251.
    std::string s = Cp1251(c.In);
    NormalizeBookName(s);
    EXPECT_EQ(s, Cp1251(c.Out)) << Cp1251(c.In);
  }
}

TEST(BookNamesTest, BookLettersAreExactlyTheFixedClass) {
  std::string letters;
  // All 256 byte values are checked. IsBookAlphanumeric must be exactly the book letters plus
  // '0'-'9'.
  for (int c = 0; c < 256; ++c) {
    if (IsBookLetter(static_cast<char>(c))) letters += static_cast<char>(c);
    EXPECT_EQ(IsBookAlphanumeric(static_cast<char>(c)),
              IsBookLetter(static_cast<char>(c)) || (c >= '0' && c <= '9'));
  }
  std::string expected = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  expected += Cp1251("ЃѓЉЊЌЏљњќџЈјЅѕ");  // 0x81 0x83 0x8A ... in byte order
  for (int c = 0xC0; c <= 0xFF; ++c)
    expected += static_cast<char>(c);
  // The order is by unsigned value because letters is built in ascending byte order. With a signed
  // char, bytes from 0x80 up would sort first.
  std::sort(expected.begin(), expected.end(), [](char a, char b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
  });
  EXPECT_EQ(letters, expected);
}

// SplitBookName keeps the text before the first digit after position 0, without trailing blanks.
// So "12 Цар" gives "1", "3:16" gives "3:", and "1 Jn  2" gives "1 Jn".
TEST(BookNamesTest, SplittingKeepsTheNameBeforeTheFirstLaterDigit) {
  struct TCase {
    std::string In, Out;
  };
  const TCase cases[] = {
      {"1 Цар 3:5", "1 Цар"}, {"Битие 1:1", "Битие"}, {"12 Цар", "1"},
      {"Мт", "Мт"},           {"3:16", "3:"},         {"", ""},
      {"1 Jn  2", "1 Jn"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SplitBookName(Cp1251(c.In)), Cp1251(c.Out)) << Cp1251(c.In);
}

// Lookups ignore case, including for the extra Cyrillic capitals, and need the whole name: "Би"
// finds nothing. Entries are sorted by lower-case name, so "1 Jn" comes first.
TEST(BookNamesTest, AbbreviationsAreFoundWithoutRegardToCase) {
  TAbbreviations table =
      TAbbreviations::FromText(Cp1251("Мт=51\r\nЃорѓе=5\r\n1 Jn=59\r\nБит=1\r\n"));
  EXPECT_EQ(table.Book(Cp1251("Мт")), 51);
  EXPECT_EQ(table.Book(Cp1251("МТ")), 51);
  EXPECT_EQ(table.Book(Cp1251("ѓорЃе")), 5);
  EXPECT_EQ(table.Book("1 JN"), 59);
  EXPECT_EQ(table.Book(Cp1251("бИТ")), 1);
  EXPECT_EQ(table.Book(Cp1251("Би")), -1);
  EXPECT_EQ(table.Book(""), -1);
  ASSERT_EQ(table.Entries().size(), 4u);
  EXPECT_EQ(table.Entries().front().Name, "1 Jn");  // sorted by lower-case name
}

// Lines end at CRLF, LF or CR alone, and the last line needs no end. Lines without '=' or with an
// empty name are skipped. The name ends at the first '=', so "Num" keeps the value "4=5", which
// fails only when looked up.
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

// Values are converted only when looked up. An empty, non-numeric or overflowing value throws for
// its own name, found in any case. An integer outside the book numbers, such as 88 or 0, gives -1,
// and a leading '+' is accepted.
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

// A missing file throws EFatalFileNotFound, which carries the path and message. A folder in its
// place throws EFileOpenError instead.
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

// LoadAbbreviations installs the program-wide table used by AbbreviationBook. Setting an empty
// table afterwards clears it, so later tests start with no entries.
TEST(BookNamesTest, TheProgramWideTableServesAbbreviationBook) {
  TTempDir dir;
  std::string path = dir.File(AbbreviationsFileName);
  WriteFileBytes(path, Cp1251("Йоан=54\r\nJn=54\r\n"));
  LoadAbbreviations(path);
  EXPECT_EQ(AbbreviationBook(Cp1251("йоан")), 54);
  EXPECT_EQ(AbbreviationBook("JN"), 54);
  EXPECT_EQ(AbbreviationBook("Gen"), -1);
  SetAbbreviations(TAbbreviations());
  EXPECT_EQ(AbbreviationBook("Jn"), -1);
  EXPECT_TRUE(Abbreviations().Entries().empty());
}
