#include "WordSearch.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>

#include "CaseFunctions.h"
#include "StringRoutines.h"

namespace {

constexpr std::string_view SpecialChars = " \"()+-/_0123456789";

bool IsSpecial(char c) {
  return SpecialChars.find(c) != std::string_view::npos;
}

std::vector<std::string>& MarkedWordsList() {
  static std::vector<std::string> words;
  return words;
}

// One parse: the version, the search's Order and book flags, the words met so far, and what the
// order and phrase filters have read and found.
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
      const size_t firstWord = markedWords_.size();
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
    bible_.WordVerses(node->Word, node->Verses);
    bible_.FilterByBooks(node->Verses, searchRange_);
    markedWords_.push_back(node->LowerWord);
    const auto id = wordIds_.emplace(node->LowerWord, static_cast<int>(wordIds_.size())).first;
    markedIds_.push_back(id->second);
    return node;
  }

  // `firstWord`: the index in the marked words of the node's first word.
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

  // TBible::FilterByOrder with the marked words from `first` on. Whether a verse holds a run of
  // words is learned once: a verse that holds n words from `first` holds every shorter run from
  // there, one that fails them fails every longer run (the marked words only grow during a
  // parse), and a run of the same words met earlier has the same answers.
  void FilterByOrder(TVerseList& list, int mode, size_t first) {
    const size_t count = markedWords_.size() - first;
    if ((mode != OrderInOrder && mode != OrderPhrase) || count < 2 || list.Absent()) return;
    first = EarliestSameWords(first, count);
    const std::span<const std::string> words(markedWords_.data() + first, count);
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

  // The first index from which the marked words run as they run from `first` for `count` words.
  size_t EarliestSameWords(size_t first, size_t count) const {
    for (size_t i = 0; i < first; ++i)
      if (std::equal(markedIds_.begin() + static_cast<std::ptrdiff_t>(i),
                     markedIds_.begin() + static_cast<std::ptrdiff_t>(i + count),
                     markedIds_.begin() + static_cast<std::ptrdiff_t>(first)))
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
  std::unordered_map<std::string, int> wordIds_;
  std::vector<int> markedIds_;  // the marked words as ids: equal words, equal ids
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
    if (!language.IsLetter(c) && !IsSpecial(c)) continue;
    if (c == ' ' && k + 1 < text.size() && IsSpecial(text[k + 1])) continue;
    cleaned += c;
  }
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

TTextSpan FindInText(const TBible& bible, const TSearchNode& node, std::string_view text) {
  if (node.Kind == SearchWord) {
    const int start = bible.FindWholeWord(node.LowerWord, text);
    return {start, start + static_cast<int>(node.Word.size())};
  }
  if (!node.Left || !node.Right) return {};
  const TTextSpan left = FindInText(bible, *node.Left, text);
  switch (node.Kind) {
    case SearchAnd: {
      if (node.OrderMode == OrderAnywhere) {
        const TTextSpan right = FindInText(bible, *node.Right, text);
        // A side that is not found has no start to compare.
        int start = std::min(left.Start, right.Start);
        if (start == 0) start = std::max(left.Start, right.Start);
        return {start, std::max(left.End, right.End)};
      }
      // In order: the right side after the left side's end; the span is the right side's.
      const size_t from = std::min(static_cast<size_t>(std::max(left.End - 1, 0)), text.size());
      const TTextSpan right = FindInText(bible, *node.Right, text.substr(from));
      const int shift = static_cast<int>(from);
      return {right.Start > 0 ? right.Start + shift : 0, right.End + shift};
    }
    case SearchOr: {
      const TTextSpan right = FindInText(bible, *node.Right, text);
      if (left.Start > 0 && (right.Start == 0 || left.Start < right.Start)) return left;
      return right;
    }
    default:
      return left;
  }
}

std::string ResultLine(const TBible& bible, const TSearchNode& root, int i, bool abbreviated) {
  if (i < 1 || i > root.Verses.Count()) return {};
  const uint16_t verse = root.Verses[static_cast<size_t>(i)];
  std::string s = bible.ReferenceText(verse, abbreviated);
  if (i > 100) return s + " ...";  // each excerpt costs a verse read
  s += ' ';
  const std::string plain = StripMarkup(bible.VerseText(verse));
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
