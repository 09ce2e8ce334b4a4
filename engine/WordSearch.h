// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Word search expressions: words joined by "and" (a blank, "+" or "-"), "or" ("/") and "without"
// ("_"), grouped by parentheses, with double quotation marks around a phrase. ParseSearch cleans
// the typed text, parses it into a tree of TSearchNode and evaluates the tree while building it:
// each word takes its concordance list, each operator combines its operands' lists. The root's
// list is the search result. docs/search.md has the decisions behind the details.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BibleUnit.h"
#include "Languages.h"
#include "VerseList.h"

// TSearchNode::Kind.
enum : uint8_t { SearchWord = 0, SearchAnd = 1, SearchOr = 2, SearchWithout = 3 };

// Search modes (the word panel's Order).
enum : int { OrderAnywhere = 0, OrderInOrder = 1, OrderPhrase = 2 };

// An expression longer than this after cleaning is cut here: it bounds the parser's recursion.
inline constexpr size_t MaxExpressionLength = 1024;

struct TSearchNode {
  std::string Word;                          // the word as typed; empty for an operator node
  std::string LowerWord;                     // ToLower1251 of Word
  std::unique_ptr<TSearchNode> Left, Right;  // operands of an operator node
  uint8_t Kind = SearchWord;
  // An operator node's mode: OrderPhrase inside quotation marks, else OrderAnywhere. The search's
  // Order applies to the latter.
  int OrderMode = OrderAnywhere;
  TVerseList Verses;  // version indexes, final once the node is made
};

// Parses and evaluates `text` against `bible`: the words of the root's list are in the books set
// in `searchRange` and, for "and", stand in order (order 1) or as a phrase (order 2, and always
// inside quotation marks). A word ending in "*" gives the verses of every word of the list that
// begins with the letters before it, as an "or" of those words would. Null when the text gives no
// expression. Empties MarkedWords() and fills it with the expression's words. EFileOpenError when
// the concordance files cannot be opened; MarkedWords() is then empty.
//
// One search reads the text of a verse at most once, whatever the shape of the expression: the
// order and phrase filters of all its nodes share the texts read (through one open of the verse
// text pair) and what they found of each verse for the words they tested.
std::unique_ptr<TSearchNode> ParseSearch(const TBible& bible, std::string_view text, int order,
                                         const TBookFlags& searchRange);

// Where a search reads the text of a verse (by version index). ParseSearch above reads the
// version's verse text pair; a caller may give its own source, which each verse is asked of at
// most once.
using TVerseTextSource = std::function<std::string(int index)>;
std::unique_ptr<TSearchNode> ParseSearch(const TBible& bible, std::string_view text, int order,
                                         const TBookFlags& searchRange,
                                         const TVerseTextSource& source);

// The letters of `language` and the special characters (blank, '"', '(', ')', '+', '-', '/',
// '_' and the digits) of `text`; a blank before a special character of `text` is dropped too.
// A "*" that ends a word (a letter or digit before it, none after it) is kept once: the word
// then stands for every word of the version's list that begins with the letters before it.
std::string CleanExpression(const TLanguage& language, std::string_view text);

// The 0-based index of the first byte of `s` that is in `separators` and stands outside
// quotation marks and parentheses; npos when there is none.
size_t SplitAtOperator(std::string_view s, std::string_view separators);

// The expression as parsed: words, and ' ', or '/', without '_', with parentheses around an
// operand whose operator binds weaker than its parent's. Empty for no node.
std::string Description(const TSearchNode* node);

// Where the node's words stand in `text` (lower case): 1-based Start, End one past the end;
// Start 0 when they are not found. An "and" whose sides are not all found starts at the side that
// is, unless it stands under an "or": there it is not found, and the "or" takes its other side.
struct TTextSpan {
  int Start = 0;
  int End = 0;
};
TTextSpan FindInText(const TBible& bible, const TSearchNode& node, std::string_view text);

// The line for result i (1-based) of the search that made `root` against `bible`: the verse's
// reference, then, for the first 100 results, an excerpt from one word before the found words to
// four words after them, else " ...". Empty for an i outside the results.
std::string ResultLine(const TBible& bible, const TSearchNode& root, int i, bool abbreviated);
// The same with the excerpt's verse text from `source` (what TBible::VerseText gives), so that a
// run of lines reads its verses through one open of the text pair.
std::string ResultLine(const TBible& bible, const TSearchNode& root, int i, bool abbreviated,
                       const TVerseTextSource& source);

// The lower-case words of the last expression parsed, in the order the parser met them (left to
// right); a word ending in "*" is there as every word of the list that it stands for. Program-wide,
// one copy, owned by this module: ParseSearch empties and fills it, and it keeps the words until
// the next search. The verse text views read it to colour those words.
const std::vector<std::string>& MarkedWords();
