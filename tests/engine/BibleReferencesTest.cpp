// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <climits>

#include "BibleUnit.h"
#include "BookNames.h"
#include "Cp1251.h"
#include "DataSetWriter.h"
#include "EngineErrors.h"
#include "TestProgram.h"

namespace {

// A Bulgarian version (row 0) whose books start alike: Исаия and Исус Навин share "Ис".
TDataSet ReferenceSet() {
  TDataSet set;
  set.Books = {{1, "Битие", "Битие", "Бит", {3, 3}},
               {28, "Исаия", "Исаия", "Ис", {3}},
               {6, "Исус Навин", "Исус Навин", "Нав", {3}},
               {25, "Песен на песните", "ПЕСЕН  на Песните", "Песн", {3, 3}},
               {51, "Матей", "Матей", "Мт", {3, 3, 3, 3, 5}},
               {54, "Йоан", "Йоан", "Йн", {3, 3, 16}}};
  set.Verses.assign(3 + 3 + 3 + 3 + 6 + 17 + 22, "x");
  return set;
}

class BibleReferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteDataSet(program.Dir() + "ORT", ReferenceSet());
    bible = std::make_unique<TBible>(0);
    ASSERT_TRUE(bible->Found());
    SetAbbreviations(TAbbreviations::FromText(Cp("Мт=51\r\nЛев=3\r\nБад=x\r\n")));
  }
  void TearDown() override { SetAbbreviations(TAbbreviations()); }

  // FindBook on the normalised text: position and what is left of the text.
  std::pair<int, std::string> Find(const std::string& utf8) {
    std::string s = Cp(utf8);
    NormalizeBookName(s);
    int position = bible->FindBook(s);
    return {position, s};
  }
  TParsedReference Parse(const std::string& utf8, int position = 2) {
    return bible->ParseReference(Cp(utf8), position);
  }

  TTestProgram program;
  TRecordingPrompts prompts;
  std::unique_ptr<TBible> bible;
};

}  // namespace

TEST_F(BibleReferencesTest, MatchNamesAreTheNormalisedNames) {
  EXPECT_EQ(bible->Books[1].MatchName, Cp("Битие"));
  EXPECT_EQ(bible->Books[25].MatchName, Cp("Песен на песните"));
  EXPECT_EQ(bible->Books[2].MatchName, "");  // not in the version
}

TEST_F(BibleReferencesTest, ScoredMatchesNeedMoreThanTwoThirdsOfTheWordAndTwoCharacters) {
  struct TCase {
    std::string Typed;
    int Position;
    std::string Rest;
  };
  const TCase cases[] = {
      {"Бити 1:1", 1, " 1:1"},  // 4 of 4
      {"битие1:1", 1, " 1:1"},  // the whole name
      {"Бита 2", 1, "а 2"},     // 3 of 4
      {"Би", 1, ""},
      {"Битxy 1", 1, "xy 1"},  // the word ends where the version's alphabet does             // the
                               // start of a name being typed
      {"Бия 2", -1, "Бия 2"},  // 2 of 3: not more than two thirds
      {"Бизо 2", -1, "Бизо 2"},  // 2 of 4
      {"Б 2", -1, "Б 2"},        // one character
      {"Ис 5", 2, " 5"},  // Исаия and Исус Навин score alike: the lower position
      {"Ису 5", 3, " 5"},
      {"Xyz 5", -1, "Xyz 5"},
      {"", -1, ""},
  };
  for (const TCase& c : cases) {
    auto [position, rest] = Find(c.Typed);
    EXPECT_EQ(position, c.Position) << c.Typed;
    EXPECT_EQ(rest, Cp(c.Rest)) << c.Typed;
  }
}

TEST_F(BibleReferencesTest, TheAbbreviationTableComesFirstAndMayNameAnAbsentBook) {
  EXPECT_EQ(Find("мт5:3"), std::make_pair(5, Cp(" 5:3")));
  EXPECT_EQ(Find("Лев 1:1"), std::make_pair(0, Cp(" 1:1")));  // Leviticus: not in the version
  EXPECT_EQ(Parse("Лев 4:2"), (TParsedReference{true, 0, 4, 2}));
  EXPECT_THROW(Parse("Бад 1"), EConvertError);
}

TEST_F(BibleReferencesTest, ReferencesGiveChapterAndVerse) {
  struct TCase {
    std::string Typed;
    TParsedReference Expected;
  };
  const TCase cases[] = {
      {"битие 1:1", {true, 1, 1, 1}},
      {"  Битие   2 : 3", {true, 1, 2, 3}},
      {"Йоан 3", {true, 6, 3, 1}},
      {"Йоан", {true, 6, 1, 1}},
      {"Йоан 3,16", {true, 6, 3, 16}},
      {"Йоан 3:16-18", {true, 6, 3, 16}},  // a book keeps found true
      {"Йоан 3:", {true, 6, 3, 1}},
      {"Песен на песните 2:3", {true, 4, 2, 3}},  // the stored name has other spaces and cases
      {"3:16", {true, 2, 3, 16}},                 // no book: the default position stays
      {"16", {true, 2, 1, 16}},                   // a lone number without a book is a verse
      {"3:16-18", {false, 2, 3, 16}},
      {"3:", {false, 2, 3, 1}},
      {"99999999999", {true, 2, 1, INT_MAX}},
      {"Бизо", {false, 2, 1, 1}},
      {"", {false, 2, 1, 1}},
      {"?!", {false, 2, 1, 1}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Parse(c.Typed), c.Expected) << c.Typed;
  EXPECT_EQ(Parse("3:16", 7).Position, 7);
}
