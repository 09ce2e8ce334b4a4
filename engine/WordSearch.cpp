// SPDX-License-Identifier: GPL-2.0-or-later
#include "WordSearch.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "CaseFunctions.h"
#include "StringRoutines.h"

namespace {

constexpr std::string_view SpecialChars = " \"()+-/_0123456789";

bool IsSpecial(char c) {
  return SpecialChars.find(c) != std::string_view::npos;
}

// A character a word is made of: a letter of the language or a digit.
bool IsWordChar(const TLanguage& language, char c) {
  return language.IsLetter(c) || (c >= '0' && c <= '9');
}

std::vector<std::string>& MarkedWordsList() {
  static std::vector<std::string> words;
  return words;
}

// One parse: the version, the search's Order and book flags, the words met so far, and what the
// order and phrase filters have read and found.
//
// The words met so far are what the order and phrase filters test, one per word node: its
// LowerWord, a word ending in "*" as that prefix. MarkedWords, which the views colour, has the
// same words, except that a prefix stands there as every word of the list it found.
class TSearchParser {
 public:
  TSearchParser(const TBible& bible, int order, const TBookFlags& searchRange,
                std::vector<std::string>& markedWords, const TVerseTextSource& source)
      : bible_(bible),
        order_(order),
        searchRange_(searchRange),
        markedWords_(markedWords),
        source_(source) {}

  std::unique_ptr<TSearchNode> ParseNode(std::string_view s, int mode) {
    if (s.empty()) return nullptr;
    struct TOperator {
      std::string_view Separators;
      uint8_t Kind;
    };
    // "and" is tried first, so it binds weakest.
    static constexpr TOperator operators[] = {
        {" +-", SearchAnd}, {"/", SearchOr}, {"_", SearchWithout}};
    for (const TOperator& op : operators) {
      const size_t at = SplitAtOperator(s, op.Separators);
      if (at == std::string_view::npos) continue;
      const size_t firstWord = words_.size();
      auto left = ParseNode(s.substr(0, at), mode);
      auto right = ParseNode(s.substr(at + 1), mode);
      if (left && right)
        return CreateOperatorNode(op.Kind, mode, std::move(left), std::move(right), firstWord);
      return left ? std::move(left) : std::move(right);
    }
    // A group or a phrase: drop the opening mark and, only then, a closing one. An unclosed
    // group or phrase runs to the end.
    if (s.front() == '"' || s.front() == '(') {
      if (s.front() == '"') mode = OrderPhrase;
      size_t stop = s.size();
      if (s.back() == '"' || s.back() == ')') --stop;
      return ParseNode(stop > 1 ? s.substr(1, stop - 1) : std::string_view(), mode);
    }
    return CreateWordNode(s);
  }

 private:
  std::unique_ptr<TSearchNode> CreateWordNode(std::string_view w) {
    auto node = std::make_unique<TSearchNode>();
    node->Word = std::string(w);
    node->LowerWord = ToLower1251(w);
    node->Verses = NewVerseList();
    if (node->Word.size() > 1 && node->Word.back() == '*') {
      AddPrefixForms(*node);
    } else {
      bible_.WordVerses(node->Word, node->Verses);
      markedWords_.push_back(node->LowerWord);
    }
    bible_.FilterByBooks(node->Verses, searchRange_);
    words_.push_back(node->LowerWord);
    const auto id = wordIds_.emplace(node->LowerWord, static_cast<int>(wordIds_.size())).first;
    metIds_.push_back(id->second);
    return node;
  }

  // A word ending in "*": the verses of every word of the list that begins with the letters
  // before it, as an "or" of those words would give them, each of them marked.
  void AddPrefixForms(TSearchNode& node) {
    auto found = prefixes_.find(node.LowerWord);
    if (found == prefixes_.end()) {
      const std::string_view prefix = std::string_view(node.Word).substr(0, node.Word.size() - 1);
      const std::vector<int> forms = bible_.WordsWithPrefix(prefix);
      // One sort of all their verses: merging list after list would grow with the square of the
      // number of words.
      std::vector<uint16_t> verses;
      for (int i : forms) {
        const TVerseList list = bible_.ConcordanceList(i);
        verses.insert(verses.end(), list.Verses().begin(), list.Verses().end());
        // A form that several prefixes of one expression share is marked once.
        std::string form = ToLower1251(bible_.WordAt(i));
        if (markedForms_.insert(form).second) markedWords_.push_back(std::move(form));
      }
      std::sort(verses.begin(), verses.end());
      verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
      found = prefixes_.emplace(node.LowerWord, TVerseList::FromVerses(verses)).first;
    }
    node.Verses = CopyVerseList(found->second);
  }

  // `firstWord`: the index in the words met so far of the node's first word.
  std::unique_ptr<TSearchNode> CreateOperatorNode(uint8_t kind, int mode,
                                                  std::unique_ptr<TSearchNode> left,
                                                  std::unique_ptr<TSearchNode> right,
                                                  size_t firstWord) {
    auto node = std::make_unique<TSearchNode>();
    node->Kind = kind;
    node->OrderMode = mode;
    node->Verses = CopyVerseList(right->Verses);
    switch (kind) {
      case SearchAnd:
        IntersectVerseLists(node->Verses, left->Verses);
        // A quoted phrase is its own words, wherever it stands in the expression; Order applies
        // to every word met so far, not only to this node's.
        if (mode == OrderPhrase)
          FilterByOrder(node->Verses, OrderPhrase, firstWord);
        else
          FilterByOrder(node->Verses, order_, 0);
        break;
      case SearchOr:
        UnionVerseLists(node->Verses, left->Verses);
        break;
      case SearchWithout:
        ReverseDifference(node->Verses, left->Verses);  // left without right
        break;
    }
    node->Left = std::move(left);
    node->Right = std::move(right);
    return node;
  }

  // TBible::FilterByOrder with the words met from `first` on. Whether a verse holds a run of
  // words is learned once: a verse that holds n words from `first` holds every shorter run from
  // there, one that fails them fails every longer run (the words met only grow during a parse),
  // and a run of the same words met earlier has the same answers.
  void FilterByOrder(TVerseList& list, int mode, size_t first) {
    const size_t count = words_.size() - first;
    if ((mode != OrderInOrder && mode != OrderPhrase) || count < 2 || list.Absent()) return;
    first = EarliestSameWords(first, count);
    const std::span<const std::string> words(words_.data() + first, count);
    std::unordered_map<uint16_t, TVerdict>& verdicts = verdicts_[{mode, first}];
    std::vector<uint16_t> kept;
    kept.reserve(list.Count());
    for (uint16_t verse : list.Verses()) {
      TVerdict& verdict = verdicts[verse];
      bool holds = count <= verdict.Holds;
      if (!holds && count < verdict.Fails) {
        holds = bible_.HoldsWords(LowerText(verse), mode, words);
        (holds ? verdict.Holds : verdict.Fails) = count;
      }
      if (holds) kept.push_back(verse);
    }
    list = TVerseList::FromVerses(kept);
  }

  // The first index from which the words met run as they run from `first` for `count` words.
  size_t EarliestSameWords(size_t first, size_t count) const {
    for (size_t i = 0; i < first; ++i)
      if (std::equal(metIds_.begin() + static_cast<std::ptrdiff_t>(i),
                     metIds_.begin() + static_cast<std::ptrdiff_t>(i + count),
                     metIds_.begin() + static_cast<std::ptrdiff_t>(first)))
        return i;
    return first;
  }

  const std::string& LowerText(uint16_t verse) {
    auto found = lowerTexts_.find(verse);
    if (found == lowerTexts_.end())
      found = lowerTexts_.emplace(verse, ToLower1251(source_(verse))).first;
    return found->second;
  }

  // What the filters found of one verse for the runs of words from one index: it holds every
  // run of up to Holds words and fails every run of Fails words or more.
  struct TVerdict {
    size_t Holds = 0;
    size_t Fails = SIZE_MAX;
  };

  const TBible& bible_;
  int order_;
  const TBookFlags& searchRange_;
  std::vector<std::string>& markedWords_;
  const TVerseTextSource& source_;
  std::vector<std::string> words_;  // what the filters test, one per word node
  // Of each prefix met: the verses of its words, before the search range limits them.
  std::unordered_map<std::string, TVerseList> prefixes_;
  std::unordered_set<std::string> markedForms_;  // the words the prefixes have marked
  std::unordered_map<std::string, int> wordIds_;
  std::vector<int> metIds_;  // the words met so far as ids: equal words, equal ids
  std::unordered_map<uint16_t, std::string> lowerTexts_;
  std::map<std::pair<int, size_t>, std::unordered_map<uint16_t, TVerdict>> verdicts_;
};

char OperatorChar(uint8_t kind) {
  return kind == SearchOr ? '/' : kind == SearchWithout ? '_' : ' ';
}

std::string OperandDescription(const TSearchNode* operand, uint8_t parentKind) {
  std::string text = Description(operand);
  if (operand != nullptr && operand->Kind != SearchWord && operand->Kind < parentKind)
    return "(" + text + ")";
  return text;
}

}  // namespace

const std::vector<std::string>& MarkedWords() {
  return MarkedWordsList();
}

std::string CleanExpression(const TLanguage& language, std::string_view text) {
  std::string cleaned;
  cleaned.reserve(text.size());
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // A "*" stays only where it ends a word (below); a run of them counts as one.
    if (c == '*') {
      if (!cleaned.empty() && IsWordChar(language, cleaned.back())) cleaned += c;
      continue;
    }
    if (!language.IsLetter(c) && !IsSpecial(c)) continue;
    if (c == ' ' && k + 1 < text.size() && IsSpecial(text[k + 1])) continue;
    cleaned += c;
  }
  // A "*" that the word goes on after is no prefix mark.
  for (size_t k = cleaned.size(); k-- > 0;)
    if (cleaned[k] == '*' && k + 1 < cleaned.size() && IsWordChar(language, cleaned[k + 1]))
      cleaned.erase(k, 1);
  return cleaned;
}

size_t SplitAtOperator(std::string_view s, std::string_view separators) {
  bool quoted = false;
  int depth = 0;
  for (size_t k = 0; k < s.size(); ++k) {
    const char c = s[k];
    if (c == '"')
      quoted = !quoted;
    else if (c == '(')
      ++depth;
    else if (c == ')')
      --depth;
    else if (!quoted && depth == 0 && separators.find(c) != std::string_view::npos)
      return k;
  }
  return std::string_view::npos;
}

std::unique_ptr<TSearchNode> ParseSearch(const TBible& bible, std::string_view text, int order,
                                         const TBookFlags& searchRange) {
  // The verse text pair is opened when a filter first needs a text, once for the search.
  std::optional<TVerseReader> reader;
  const TVerseTextSource source = [&](int index) {
    if (!reader) reader.emplace(bible.VerseReader());
    return reader->VerseText(index);
  };
  return ParseSearch(bible, text, order, searchRange, source);
}

std::unique_ptr<TSearchNode> ParseSearch(const TBible& bible, std::string_view text, int order,
                                         const TBookFlags& searchRange,
                                         const TVerseTextSource& source) {
  std::string cleaned = CleanExpression(bible.Language, text);
  if (cleaned.size() > MaxExpressionLength) cleaned.resize(MaxExpressionLength);
  std::vector<std::string>& marked = MarkedWordsList();
  marked.clear();
  try {
    TSearchParser parser(bible, order, searchRange, marked, source);
    return parser.ParseNode(cleaned, OrderAnywhere);
  } catch (...) {
    marked.clear();  // an abandoned search marks nothing
    throw;
  }
}

std::string Description(const TSearchNode* node) {
  if (node == nullptr) return {};
  if (node->Kind == SearchWord) return node->Word;
  return OperandDescription(node->Left.get(), node->Kind) + OperatorChar(node->Kind) +
         OperandDescription(node->Right.get(), node->Kind);
}

namespace {

// Under an "or", an "and" holds only where both sides are found: one with a side missing gives
// no start, so that the "or" takes its other side. A lone "and" centres on what it found.
TTextSpan FindNodeInText(const TBible& bible, const TSearchNode& node, std::string_view text,
                         bool underOr) {
  if (node.Kind == SearchWord) {
    const TWordSpan word = FindSearchedWord(bible.Language.Letters(), node.LowerWord, text);
    const int length = word.Start > 0 ? word.Length : static_cast<int>(node.Word.size());
    return {word.Start, word.Start + length};
  }
  if (!node.Left || !node.Right) return {};
  const bool strict = underOr || node.Kind == SearchOr;
  const TTextSpan left = FindNodeInText(bible, *node.Left, text, strict);
  switch (node.Kind) {
    case SearchAnd: {
      if (underOr && left.Start == 0) return {};
      if (node.OrderMode == OrderAnywhere) {
        const TTextSpan right = FindNodeInText(bible, *node.Right, text, strict);
        if (underOr && right.Start == 0) return {};
        // A side that is not found has no start to compare.
        int start = std::min(left.Start, right.Start);
        if (start == 0) start = std::max(left.Start, right.Start);
        return {start, std::max(left.End, right.End)};
      }
      // In order: the right side after the left side's end; the span is the right side's.
      const size_t from = std::min(static_cast<size_t>(std::max(left.End - 1, 0)), text.size());
      const TTextSpan right = FindNodeInText(bible, *node.Right, text.substr(from), strict);
      const int shift = static_cast<int>(from);
      return {right.Start > 0 ? right.Start + shift : 0, right.End + shift};
    }
    case SearchOr: {
      const TTextSpan right = FindNodeInText(bible, *node.Right, text, strict);
      if (left.Start > 0 && (right.Start == 0 || left.Start < right.Start)) return left;
      return right;
    }
    default:
      return left;
  }
}

}  // namespace

TTextSpan FindInText(const TBible& bible, const TSearchNode& node, std::string_view text) {
  return FindNodeInText(bible, node, text, false);
}

std::string ResultLine(const TBible& bible, const TSearchNode& root, int i, bool abbreviated) {
  return ResultLine(bible, root, i, abbreviated,
                    [&bible](int index) { return bible.VerseText(index); });
}

std::string ResultLine(const TBible& bible, const TSearchNode& root, int i, bool abbreviated,
                       const TVerseTextSource& source) {
  if (i < 1 || i > root.Verses.Count()) return {};
  const uint16_t verse = root.Verses[static_cast<size_t>(i)];
  std::string s = bible.ReferenceText(verse, abbreviated);
  if (i > 100) return s + " ...";  // each excerpt costs a verse read
  s += ' ';
  const std::string plain = StripMarkup(source(verse));
  const int n = static_cast<int>(plain.size());
  const int p = FindInText(bible, root, ToLower1251(plain)).Start;
  auto blankAt = [&](int position) { return plain[static_cast<size_t>(position - 1)] == ' '; };

  // From just after the second blank before the found words: one word before them.
  int start = 1;
  for (int j = p - 1, blanks = 0; j >= 1; --j) {
    if (blankAt(j) && ++blanks == 2) {
      if (j != 1) {
        s += "...";
        start = j + 1;
      }
      break;
    }
  }
  // Up to the fifth blank from the found words: them and four more words.
  int end = n;
  std::string suffix;
  for (int j = std::max(p, 1), blanks = 0; j <= n; ++j) {
    if (blankAt(j) && ++blanks == 5) {
      if (j != n) {
        end = j - 1;
        suffix = "...";
      }
      break;
    }
  }
  if (end >= start)
    s.append(plain, static_cast<size_t>(start - 1), static_cast<size_t>(end - start + 1));
  return s + suffix;
}
