// SPDX-License-Identifier: GPL-2.0-or-later
// The shipped abbreviation table: every entry must be reachable by the lookups the program makes.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BookNames.h"
#include "CaseFunctions.h"
#include "CodePages.h"
#include "TempDir.h"

namespace {

// The table, ToLower1251 and the name functions work on Windows-1251 bytes, so the UTF-8 literals
// in these tests are converted before use.
std::string Cp1251(std::string_view utf8) {
  return Utf8ToCodePage(utf8, TCodePage::Windows1251);
}

const std::string AbrevsPath = std::string(ORVELLA_SOURCE_DIR) + "/data/Abrevs.txt";

}  // namespace

TEST(AbrevsFileTest, EveryLineIsANormalizedUniqueNameWithABookNumber) {
  std::string bytes = ReadFileBytes(AbrevsPath);
  ASSERT_FALSE(bytes.empty());
  // If the file did not end in CRLF, its last line would have no terminator and the scan below
  // would stop on npos.
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  size_t lines = 0;
  // Each pass takes one CRLF-terminated line and steps 2 bytes past its terminator, so when the
  // loop ends, lines holds the number of lines in the file.
  for (size_t start = 0; start < bytes.size(); ++lines) {
    size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    std::string line = bytes.substr(start, end - start);
    // A lone CR or LF left inside a line would mean mixed line endings.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    EXPECT_NE(line.find('='), std::string::npos) << line;
    start = end + 2;
  }

  TAbbreviations table = TAbbreviations::LoadFromFile(AbrevsPath);
  // One entry per line, so the loader neither drops nor splits any line.
  EXPECT_EQ(table.Entries().size(), lines);
  std::set<std::string> seen;
  std::set<int> books;
  for (const TAbbreviations::TEntry& entry : table.Entries()) {
    std::string normalized = entry.Name;
    // A stored name must already be normalized, because typed text is normalized before it is
    // looked up.
    NormalizeBookName(normalized);
    EXPECT_EQ(normalized, entry.Name);
    // Names are compared lowercased, so two names that differ only in case count as duplicates.
    EXPECT_TRUE(seen.insert(ToLower1251(entry.Name)).second) << entry.Name;
    int book = table.Book(entry.Name);
    EXPECT_EQ(std::to_string(book), entry.Value) << entry.Name;
    // Numbers up to 87 are accepted, but each of books 1 to 86 must have at least one name.
    EXPECT_TRUE(book >= 1 && book <= 87) << entry.Name;
    books.insert(book);
  }
  for (int book = 1; book <= 86; ++book)
    EXPECT_TRUE(books.count(book)) << "no name for book " << book;
}

TEST(AbrevsFileTest, TypedReferencesReachTheirBooks) {
  TAbbreviations table = TAbbreviations::LoadFromFile(AbrevsPath);
  struct TCase {
    std::string Typed;
    int Book;
  };
  const TCase cases[] = {
      {"1 Цар 3:5", 9},
      {"3цар 1", 11},
      {"Мт5:3", 51},
      {"йоан 3:16", 54},
      {"Jn 3:16", 54},
      {"JOHN 1", 54},
      {"gen 1:1", 1},
      {"Ps 23", 22},
      {"1 Kgs 3", 11},
      {"1 Samuel 3", 9},
      {"Рим 8:28", 63},
      {"  Битие   1 : 1", 1},
      {"Бит 1", 1},
      {"Быт 1", 1},
      {"Мф 5", 51},
      {"пс 22", 22},
      {"1 Cor. 13:4", 64},
      {"Мат. 5:3", 51},
      {"Јн 3:16", 54},
      {"1. Мојсијева 1", 1},
      {"Деяния на апостолите 2:1", 55},
      {"Песен на песните 1", 25},
      {"2 Ездра 1", 17},
      {"1 Esdras 1", 17},
      {"1 Јн 1:9", 59},
      {"Откр 21", 77},
      {"Юда 1", 62},
  };
  for (const TCase& c : cases) {
    // Each reference goes through the same steps as typed input: it is converted, then normalized,
    // then SplitBookName gives the part that is passed to Book.
    std::string s = Cp1251(c.Typed);
    NormalizeBookName(s);
    EXPECT_EQ(table.Book(SplitBookName(s)), c.Book) << s;
  }
}
