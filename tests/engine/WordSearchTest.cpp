// SPDX-License-Identifier: GPL-2.0-or-later
#include "WordSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "Cp1251.h"
#include "EngineErrors.h"
#include "SearchDataSets.h"
#include "TestProgram.h"

namespace {

std::string Utf8(const std::string& bytes) {
  return CodePageToUtf8(bytes, TCodePage::Windows1251);
}

TBookFlags AllBooks() {
  return TBookFlags().set();
}

using TVerses = std::vector<uint16_t>;

class WordSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteVersion(AlphaBetaSet()); }
  void WriteVersion(const TDataSet& set) {
    WriteDataSet(program.Dir() + "ORT", set);
    bible = std::make_unique<TBible>(0);
    ASSERT_TRUE(bible->Found());
  }
  std::unique_ptr<TSearchNode> Parse(const std::string& utf8, int order = OrderAnywhere,
                                     const TBookFlags& books = AllBooks()) {
    return ParseSearch(*bible, Cp(utf8), order, books);
  }
  TVerses Found(const std::string& utf8, int order = OrderAnywhere,
                const TBookFlags& books = AllBooks()) {
    auto root = Parse(utf8, order, books);
    if (!root) return {};
    return {root->Verses.Verses().begin(), root->Verses.Verses().end()};
  }

  TTestProgram program;
  TRecordingPrompts prompts;
  std::unique_ptr<TBible> bible;
};

}  // namespace

TEST(CleanExpressionTest, KeepsLettersAndSpecialCharactersAndDropsBlanksBeforeSpecials) {
  const TLanguage bulgarian(LangBulgarian);
  const std::pair<const char*, const char*> cases[] = {
      {"алфа  бета", "алфа бета"},   // runs of blanks shrink to one
      {"алфа, бета!", "алфа бета"},  // punctuation goes
      {"алфа abc", "алфа "},         // Latin letters are no Bulgarian letters
      {"алфа \"бета гама\"", "алфа\"бета гама\""},
      {"алфа (бета)", "алфа(бета)"},
      {"алфа 12", "алфа12"},  // a number joins the word before it
      {"алфа / бета _ гама", "алфа/ бета_ гама"},
      {"Алфа+Бета-гама", "Алфа+Бета-гама"},  // case is kept
      {",.;", ""},
      {"вяр*", "вяр*"},             // a star that ends a word stays
      {"вяр** бо*/", "вяр* бо*/"},  // once
      {"*вяр", "вяр"},              // nothing before it: no prefix
      {"вяр*ата", "вярата"},        // the word goes on after it
      {"вяр, *", "вяр "},
      {"(вяр*)+\"а*\"", "(вяр*)+\"а*\""},
      {"алфа12*", "алфа12*"},
  };
  for (const auto& [text, cleaned] : cases)
    EXPECT_EQ(Utf8(CleanExpression(bulgarian, Cp(text))), cleaned) << text;
}

TEST(SplitAtOperatorTest, SplitsOnlyOutsideQuotesAndParentheses) {
  const size_t none = std::string_view::npos;
  const std::tuple<const char*, const char*, size_t> cases[] = {
      {"a b c", " +-", 1},        {"a+b", " +-", 1},       {"\"a b\" c", " +-", 5},
      {"(a b) c", " +-", 5},      {"(a b c", " +-", none}, {"a\"b c", " +-", none},
      {"(a/b)_(c/d)", "/", none}, {"a_b/c", "/", 3},       {"\"a\"", " +-/_", none},
      {"((a b)) c", " +-", 7},    {")a b", " +-", none},  // depth below 0 never splits
  };
  for (const auto& [s, separators, at] : cases)
    EXPECT_EQ(SplitAtOperator(s, separators), at) << s;
}

TEST_F(WordSearchTest, AndBindsWeakestThenOrThenWithout) {
  struct TCase {
    const char* Expression;
    const char* Description;
    uint8_t RootKind;
    TVerses Verses;
  };
  const TCase cases[] = {
      {"алфа бета", "алфа бета", SearchAnd, {1, 2, 3, 5, 6, 7, 8, 9, 11}},
      {"алфа+бета", "алфа бета", SearchAnd, {1, 2, 3, 5, 6, 7, 8, 9, 11}},
      {"алфа-бета", "алфа бета", SearchAnd, {1, 2, 3, 5, 6, 7, 8, 9, 11}},
      {"алфа/делта", "алфа/делта", SearchOr, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}},
      {"алфа_гама", "алфа_гама", SearchWithout, {3, 5, 6, 9}},
      {"делта гама/алфа", "делта гама/алфа", SearchAnd, {3, 5, 7}},
      {"(делта гама)/алфа", "(делта гама)/алфа", SearchOr, {1, 2, 3, 5, 6, 7, 8, 9, 11}},
      {"бета_гама делта", "бета_гама делта", SearchAnd, {3, 4, 5}},
      {"(бета_гама) делта", "бета_гама делта", SearchAnd, {3, 4, 5}},
      {"(гама/бета)_алфа", "(гама/бета)_алфа", SearchWithout, {4, 10}},
      {"алфа_бета_гама", "алфа_бета_гама", SearchWithout, {1, 2, 7, 8, 11}},  // a_(b_c)
      {"(делта гама/алфа", "делта гама/алфа", SearchAnd, {3, 5, 7}},          // unclosed
      {"Алфа", "Алфа", SearchWord, {1, 2, 3, 5, 6, 7, 8, 9, 11}},
  };
  for (const TCase& c : cases) {
    auto root = Parse(c.Expression);
    ASSERT_NE(root, nullptr) << c.Expression;
    EXPECT_EQ(Utf8(Description(root.get())), c.Description) << c.Expression;
    EXPECT_EQ(root->Kind, c.RootKind) << c.Expression;
    EXPECT_EQ(TVerses(root->Verses.Verses().begin(), root->Verses.Verses().end()), c.Verses)
        << c.Expression;
  }
}

TEST_F(WordSearchTest, TextsWithoutAnExpressionGiveNoNode) {
  for (const char* text : {"", " ", ",.;", "()", "\"\"", "\"", "(", "abc"}) {
    EXPECT_EQ(Parse(text), nullptr) << text;
    EXPECT_TRUE(MarkedWords().empty()) << text;
  }
  EXPECT_EQ(Description(nullptr), "");
}

TEST_F(WordSearchTest, BlankBeforeQuoteOrDigitJoinsTheWords) {
  auto joined = Parse("алфа \"бета гама\"");
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->Kind, SearchWord);
  EXPECT_EQ(Utf8(joined->Word), "алфа\"бета гама\"");
  EXPECT_TRUE(joined->Verses.Present());
  EXPECT_EQ(joined->Verses.Count(), 0);

  auto number = Parse("алфа 12");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(Utf8(Description(number.get())), "алфа12");
  EXPECT_EQ(number->Verses.Count(), 0);
}

TEST_F(WordSearchTest, OrderOneKeepsTheWordsInOrderAndUsesAllWordsOfTheExpression) {
  EXPECT_EQ(Found("алфа бета", OrderInOrder), (TVerses{1, 3, 5, 7, 8, 9}));
  EXPECT_EQ(Found("бета алфа", OrderInOrder), (TVerses{2, 6, 11}));
  // a and (b or c): a, b and c must all stand in this order.
  EXPECT_EQ(Found("алфа бета/делта", OrderInOrder), (TVerses{3}));
  EXPECT_EQ(Found("алфа бета/делта", OrderAnywhere), (TVerses{1, 2, 3, 5, 6, 7, 8, 9, 11}));
}

TEST_F(WordSearchTest, PhraseMatchesAcrossNonLettersAndMarkupUpToTheVerseEnd) {
  // 3 has Strong's markup between the words, 5 a semicolon, 7 ends with the phrase; 8 has a word
  // between them.
  EXPECT_EQ(Found("алфа бета", OrderPhrase), (TVerses{1, 3, 5, 7, 9}));
  for (int order : {OrderAnywhere, OrderInOrder, OrderPhrase}) {
    auto quoted = Parse("\"алфа бета\"", order);
    ASSERT_NE(quoted, nullptr);
    EXPECT_EQ(quoted->OrderMode, OrderPhrase);
    EXPECT_EQ(TVerses(quoted->Verses.Verses().begin(), quoted->Verses.Verses().end()),
              (TVerses{1, 3, 5, 7, 9}))
        << order;
  }
  auto unquoted = Parse("алфа бета", OrderPhrase);
  EXPECT_EQ(unquoted->OrderMode, OrderAnywhere);
}

TEST_F(WordSearchTest, QuotedPhraseBesideOtherWordsIsAPhraseOfItsOwnWords) {
  // a and the phrase "b c": verse 11 has "бета гама" with алфа elsewhere.
  auto root = Parse("алфа+\"бета гама\"");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Utf8(Description(root.get())), "алфа бета гама");
  EXPECT_EQ(root->Right->OrderMode, OrderPhrase);
  EXPECT_EQ(TVerses(root->Verses.Verses().begin(), root->Verses.Verses().end()), (TVerses{1, 11}));
}

TEST_F(WordSearchTest, SearchRangeLimitsEveryWord) {
  TBookFlags matthew;
  matthew[51] = true;
  EXPECT_EQ(Found("алфа", OrderAnywhere, matthew), (TVerses{9, 11}));
  EXPECT_EQ(Found("алфа_гама", OrderAnywhere, matthew), (TVerses{9}));
  EXPECT_EQ(Found("алфа", OrderAnywhere, TBookFlags()), TVerses{});
}

TEST_F(WordSearchTest, MarkedWordsHoldTheLowerCaseWordsLeftToRightUntilTheNextSearch) {
  auto root = Parse("(Делта непозната)/АЛФА");
  ASSERT_NE(root, nullptr);
  const std::vector<std::string> expected = {Cp("делта"), Cp("непозната"), Cp("алфа")};
  EXPECT_EQ(MarkedWords(), expected);
  root.reset();
  EXPECT_EQ(MarkedWords(), expected);  // kept while the view shows the results
  Parse(",");
  EXPECT_TRUE(MarkedWords().empty());
}

TEST_F(WordSearchTest, AWordEndingInAStarIsAnOrOfTheListedWordsItBegins) {
  // алфа: 1 2 3 5 6 7 8 9 11; алфата: 6.
  auto root = Parse("Алф*");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Kind, SearchWord);
  EXPECT_EQ(Utf8(Description(root.get())), "Алф*");
  EXPECT_EQ(Found("алф*"), Found("алфа/алфата"));
  EXPECT_EQ(MarkedWords(), (std::vector<std::string>{Cp("алфа"), Cp("алфата")}));
  EXPECT_EQ(Found("алфат*"), (TVerses{6}));

  // The order and phrase filters take the star's word wherever one of its words stands.
  EXPECT_EQ(Found("алф* бета", OrderPhrase), (TVerses{1, 3, 5, 6, 7, 9}));
  EXPECT_EQ(Found("\"алфат* бета\""), (TVerses{6}));
  EXPECT_EQ(Found("бета алфат*", OrderInOrder), TVerses{});
  TBookFlags matthew;
  matthew[51] = true;
  EXPECT_EQ(Found("алф*", OrderAnywhere, matthew), (TVerses{9, 11}));

  auto none = Parse("омег*");  // no word begins so: an empty list, nothing marked
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Verses.Count(), 0);
  EXPECT_TRUE(MarkedWords().empty());
  EXPECT_EQ(Parse("*"), nullptr);
}

TEST_F(WordSearchTest, MissingConcordanceAbandonsTheSearch) {
  Parse("алфа");
  std::filesystem::remove(bible->DataDir + "Conc.bin");
  EXPECT_THROW(Parse("бета гама"), EFileOpenError);
  EXPECT_TRUE(MarkedWords().empty());
}

TEST_F(WordSearchTest, FindInTextLocatesTheFoundWordsByNodeKind) {
  const std::string text = Cp("алфа бета гама");  // алфа at 1, бета at 6, гама at 11
  const std::tuple<const char*, int, int> cases[] = {
      {"бета алфа", OrderAnywhere, 1},       // and: the earlier start
      {"алфа непозната", OrderAnywhere, 1},  // a side not found has no start
      {"бета гама", OrderInOrder, 6},        // Order is not the node's mode
      {"\"бета гама\"", OrderAnywhere, 11},  // in order: the right side's start
      {"гама/алфа", OrderAnywhere, 1},       // or: the side that comes first
      {"непозната/гама", OrderAnywhere, 11},
      {"гама_алфа", OrderAnywhere, 11},  // without: the left side
      {"непозната", OrderAnywhere, 0},
      // Under an "or" an "and" holds only where both its sides are found.
      {"(бета непозната)/гама", OrderAnywhere, 11},
      {"гама/(непозната бета)", OrderAnywhere, 11},
      {"(алфа (бета непозната))/гама", OrderAnywhere, 11},
      {"(алфа бета)/гама", OrderAnywhere, 1},
      {"(бета непозната)_делта", OrderAnywhere, 6},  // no "or" above: the found side
      {"бе*", OrderAnywhere, 6},
  };
  for (const auto& [expression, order, start] : cases) {
    auto root = Parse(expression, order);
    ASSERT_NE(root, nullptr) << expression;
    // The text's verse need not be in the result: FindInText only reads the tree.
    EXPECT_EQ(FindInText(*bible, *root, text).Start, start) << expression;
  }
  auto word = Parse("Бета");
  EXPECT_EQ(FindInText(*bible, *word, text).End, 10);
  auto prefix = Parse("Алф*");  // the whole word found
  EXPECT_EQ(FindInText(*bible, *prefix, Cp("алфата бета")).End, 7);
}

TEST_F(WordSearchTest, ResultLinesShowOneWordBeforeAndFourAfterTheFoundWords) {
  TDataSet set;
  set.Books = {{1, "Битие", "Битие", "Бит", {6}}};
  set.Verses = {
      "алфа бета гама делта епсилон зета ета",      // found at the start
      "едно две три алфа бета гама делта епсилон",  // runs to the end
      "две алфа",                                   // first blank before the word only
      "<12> две алфа",                              // second blank at position 1
      "алфа бета гама делта епсилон <3>",           // fifth blank is the last character
      "Едно, две; три алфа.",                       // punctuation kept in the excerpt
  };
  AddConcordance(set);
  WriteVersion(set);
  auto root = Parse("алфа");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->Verses.Count(), 6);
  const char* expected[] = {
      "Битие 1:1 алфа бета гама делта епсилон...",
      "Битие 1:2 ...три алфа бета гама делта епсилон",
      "Битие 1:3 две алфа",
      "Битие 1:4  две алфа",
      "Битие 1:5 алфа бета гама делта епсилон ",
      "Битие 1:6 ...три алфа.",
  };
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(Utf8(ResultLine(*bible, *root, i, false)), expected[i - 1]) << i;
  EXPECT_EQ(Utf8(ResultLine(*bible, *root, 1, true)), "Бит 1:1 алфа бета гама делта епсилон...");
  EXPECT_EQ(ResultLine(*bible, *root, 0, false), "");
  EXPECT_EQ(ResultLine(*bible, *root, 7, false), "");

  auto phrase = Parse("\"гама делта\"");  // centred on the phrase's last word
  EXPECT_EQ(Utf8(ResultLine(*bible, *phrase, 1, false)),
            "Битие 1:1 ...гама делта епсилон зета ета");
}

TEST_F(WordSearchTest, ResultsAfterTheHundredthCarryNoExcerpt) {
  TDataSet set;
  set.Books = {{1, "Битие", "Битие", "Бит", {102}}};
  set.Verses.assign(102, "алфа бета");
  AddConcordance(set);
  WriteVersion(set);
  auto root = Parse("бета");
  ASSERT_EQ(root->Verses.Count(), 102);
  EXPECT_EQ(Utf8(ResultLine(*bible, *root, 100, false)), "Битие 1:100 алфа бета");
  EXPECT_EQ(Utf8(ResultLine(*bible, *root, 101, false)), "Битие 1:101 ...");
  EXPECT_EQ(Utf8(ResultLine(*bible, *root, 102, true)), "Бит 1:102 ...");
}

TEST_F(WordSearchTest, OverlongExpressionsAreCutAndDeepNestingIsParsed) {
  std::string words;
  for (int k = 0; k < 2000; ++k)
    words += "алфа ";
  ASSERT_NE(Parse(words), nullptr);
  EXPECT_EQ(MarkedWords().size(), MaxExpressionLength / 5 + 1);  // the last one cut to "алфа"

  const std::string nested = std::string(500, '(') + "алфа" + std::string(500, ')');
  auto root = Parse(nested);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Kind, SearchWord);
}

namespace {

// The node's verses evaluated afresh, each order and phrase filter reading every candidate's text
// again (TBible::FilterByOrder), and compared with what the search gave every node. `words`
// collects the lower words met so far, left to right, as the parser meets them.
TVerses ExpectAsAfresh(const TBible& bible, const TSearchNode& node, int order,
                       std::vector<std::string>& words, const std::string& what) {
  if (node.Kind == SearchWord) {
    words.push_back(node.LowerWord);
    return {node.Verses.Verses().begin(), node.Verses.Verses().end()};
  }
  const size_t first = words.size();
  const TVerses left = ExpectAsAfresh(bible, *node.Left, order, words, what);
  const TVerses right = ExpectAsAfresh(bible, *node.Right, order, words, what);
  TVerseList a = TVerseList::FromVerses(right), b = TVerseList::FromVerses(left);
  if (node.Kind == SearchAnd) {
    IntersectVerseLists(a, b);
    if (node.OrderMode == OrderPhrase)
      bible.FilterByOrder(a, OrderPhrase, {words.begin() + static_cast<long>(first), words.end()});
    else
      bible.FilterByOrder(a, order, words);
  } else if (node.Kind == SearchOr) {
    UnionVerseLists(a, b);
  } else {
    ReverseDifference(a, b);
  }
  const TVerses afresh(a.Verses().begin(), a.Verses().end());
  EXPECT_EQ(TVerses(node.Verses.Verses().begin(), node.Verses.Verses().end()), afresh)
      << Utf8(Description(&node)) << " in " << what << ", mode " << order;
  return afresh;
}

void ExpectEveryNodeAsAfresh(const TBible& bible, const TSearchNode& root, int order,
                             const std::string& what) {
  std::vector<std::string> words;
  ExpectAsAfresh(bible, root, order, words, what);
}

}  // namespace

TEST_F(WordSearchTest, OneSearchReadsEachVerseAtMostOnceWhateverItsShape) {
  std::map<int, int> reads;
  const TVerseTextSource counting = [&](int index) {
    ++reads[index];
    return bible->VerseText(index);
  };
  for (const char* expression :
       {"(алфа бета)/(алфа бета)/(алфа бета)/(бета алфа)", "алфа бета алфа бета алфа бета",
        "\"алфа бета\"/\"алфа бета\"/\"бета гама\"", "алфа \"бета гама\" делта/(гама алфа бета)"}) {
    for (int order : {OrderInOrder, OrderPhrase}) {
      reads.clear();
      const auto root = ParseSearch(*bible, Cp(expression), order, AllBooks(), counting);
      ASSERT_TRUE(root);
      EXPECT_FALSE(reads.empty()) << expression;
      for (const auto& [verse, count] : reads)
        EXPECT_EQ(count, 1) << "verse " << verse << " of " << expression << " in mode " << order;
      ExpectEveryNodeAsAfresh(*bible, *root, order, expression);
    }
  }
}

TEST_F(WordSearchTest, WhatASearchLearnsOfAVerseIsWhatEachFilterWouldFind) {
  // Random expressions of the set's words and one it lacks, with every operator, groups and
  // phrases: each search's result is the result of filtering every node afresh.
  const char* const words[] = {"алфа", "бета", "гама", "делта", "омега", "алф*"};
  const char* const operators[] = {" ", "+", "/", "_", " "};
  std::mt19937 random(17);
  const std::function<std::string(int)> expression = [&](int depth) -> std::string {
    const int kind = depth == 0 ? 0 : static_cast<int>(random() % 4);
    if (kind == 0) return words[random() % 6];
    std::string text = expression(depth - 1) + operators[random() % 5] + expression(depth - 1);
    if (kind == 2) return "(" + text + ")";
    if (kind == 3) return "\"" + text + "\"";
    return text;
  };
  for (int k = 0; k < 300; ++k) {
    const std::string text = expression(3);
    for (int order : {OrderAnywhere, OrderInOrder, OrderPhrase})
      if (auto root = Parse(text, order)) ExpectEveryNodeAsAfresh(*bible, *root, order, text);
  }
}
