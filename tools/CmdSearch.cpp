// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli search VERSION [--order 0|1|2] [--books BOOKS] [--excerpts] [--abbrev] [--raw] EXPR
//   The expression's description, " | " and the number of verses found, then one line per verse:
//   its reference, or with --excerpts its result line. A text that gives no expression prints
//   one empty line. BOOKS: all, ot (books 1-50), nt (51 and above) or a list such as 1-5,22,51.
// orvella-cli xref [--raw] VERSION POSITION CHAPTER VERSE
//   The references of the verse's cross references, one a line, or nothing.
// Text is UTF-8 in and out, or (--raw) the version's own code page.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "BibleUnit.h"
#include "Cli.h"
#include "CliSupport.h"
#include "CodePages.h"
#include "EngineErrors.h"
#include "VersionTable.h"
#include "WordSearch.h"

namespace {

constexpr const char* SearchUsage =
    "orvella-cli search VERSION [--order 0|1|2] [--books BOOKS] [--excerpts] [--abbrev] [--raw] "
    "EXPR";
constexpr const char* XrefUsage = "orvella-cli xref [--raw] VERSION POSITION CHAPTER VERSE";

int Usage(TCliContext& ctx, const char* command, const char* usage, const std::string& why) {
  ctx.Err << "orvella-cli " << command << ": " << why << "\nusage: " << usage << '\n';
  return ExitUsage;
}

// Book flags from BOOKS; nothing when BOOKS is malformed.
std::optional<TBookFlags> ParseBooks(const std::string& spec) {
  TBookFlags flags;
  auto setRange = [&](int first, int last) {
    for (int book = first; book <= last; ++book)
      flags[static_cast<size_t>(book)] = true;
  };
  if (spec == "all") {
    setRange(1, MaxBookNo);
    return flags;
  }
  if (spec == "ot") {
    setRange(1, 50);
    return flags;
  }
  if (spec == "nt") {
    setRange(51, MaxBookNo);
    return flags;
  }
  std::string_view rest = spec;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const size_t dash = item.find('-');
    std::optional<int> first = ParseCliNumber(item.substr(0, dash));
    std::optional<int> last =
        dash == std::string_view::npos ? first : ParseCliNumber(item.substr(dash + 1));
    if (!first || !last || *first < 1 || *last > MaxBookNo || *first > *last) return std::nullopt;
    setRange(*first, *last);
    if (comma == std::string_view::npos) return flags;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace

int CmdSearch(TCliContext& ctx) {
  int order = OrderAnywhere;
  std::optional<TBookFlags> books = ParseBooks("all");
  bool excerpts = false, abbreviated = false, raw = false;
  std::vector<std::string> args;
  for (size_t k = 0; k < ctx.Args.size(); ++k) {
    const std::string& arg = ctx.Args[k];
    if (arg == "--order" || arg == "--books") {
      if (k + 1 >= ctx.Args.size())
        return Usage(ctx, "search", SearchUsage, arg + " needs a value");
      const std::string& value = ctx.Args[++k];
      if (arg == "--order") {
        std::optional<int> number = ParseCliNumber(value);
        if (!number || *number < 0 || *number > 2)
          return Usage(ctx, "search", SearchUsage, "--order takes 0, 1 or 2");
        order = *number;
      } else {
        books = ParseBooks(value);
        if (!books) return Usage(ctx, "search", SearchUsage, "bad book list '" + value + "'");
      }
    } else if (arg == "--excerpts") {
      excerpts = true;
    } else if (arg == "--abbrev") {
      abbreviated = true;
    } else if (arg == "--raw") {
      raw = true;
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() < 2) return Usage(ctx, "search", SearchUsage, "a version and an expression");
  // The words of the expression may come as separate arguments.
  std::string expression = args[1];
  for (size_t k = 2; k < args.size(); ++k)
    expression += " " + args[k];

  try {
    std::unique_ptr<TBible> bible = OpenCliVersion(ctx, "search", args[0]);
    if (!bible) return ExitNotFound;
    const TTextCodec codec{raw, VersionCodePage(bible->VersionNo)};
    auto print = [&](const std::string& line) { ctx.Out << codec.Out(line) << '\n'; };
    std::unique_ptr<TSearchNode> root = ParseSearch(*bible, codec.In(expression), order, *books);
    if (!root) {
      ctx.Out << '\n';
      return ExitOk;
    }
    print(Description(root.get()) + " | " + std::to_string(root->Verses.Count()));
    for (int i = 1; i <= root->Verses.Count(); ++i) {
      const uint16_t verse = root->Verses[static_cast<size_t>(i)];
      // A verse the version does not have (a damaged concordance entry) has neither reference
      // nor text: its number is printed, as find and xref print it.
      const bool known = !bible->ReferenceText(verse, abbreviated).empty();
      print(excerpts && known ? ResultLine(*bible, *root, i, abbreviated)
                              : CliVerseName(*bible, verse, abbreviated));
    }
  } catch (const EOrvellaError& e) {
    ctx.Err << "orvella-cli search: " << e.what() << '\n';
    return ExitNotFound;
  }
  return ExitOk;
}

int CmdXref(TCliContext& ctx) {
  bool raw = false;
  std::vector<std::string> args;
  for (const std::string& arg : ctx.Args) {
    if (arg == "--raw")
      raw = true;
    else
      args.push_back(arg);
  }
  if (args.size() != 4) return Usage(ctx, "xref", XrefUsage, "wrong number of arguments");
  int numbers[3];
  for (size_t k = 1; k < 4; ++k) {
    std::optional<int> number = ParseCliNumber(args[k]);
    if (!number) return Usage(ctx, "xref", XrefUsage, "'" + args[k] + "' is not a number");
    numbers[k - 1] = *number;
  }
  const auto [position, chapter, verse] = numbers;
  try {
    std::unique_ptr<TBible> bible = OpenCliVersion(ctx, "xref", args[0]);
    if (!bible) return ExitNotFound;
    if (position < 1 || position > bible->BookCount) {
      ctx.Err << "orvella-cli xref: position " << position << " out of range 1 to "
              << bible->BookCount << '\n';
      return ExitNotFound;
    }
    const std::vector<uint8_t>& sizes = bible->Books[bible->BookOrder[position]].ChapterSizes;
    if (chapter < 1 || chapter > static_cast<int>(sizes.size()) || verse < 1 ||
        verse > sizes[static_cast<size_t>(chapter - 1)]) {
      ctx.Err << "orvella-cli xref: no verse " << chapter << ":" << verse << " at position "
              << position << '\n';
      return ExitNotFound;
    }
    const TVerseList* links = bible->CrossReferences(bible->VerseIndex(position, chapter, verse));
    if (links == nullptr) return ExitOk;
    const TTextCodec codec{raw, VersionCodePage(bible->VersionNo)};
    for (uint16_t target : links->Verses())
      ctx.Out << codec.Out(CliVerseName(*bible, target, false)) << '\n';
  } catch (const EOrvellaError& e) {
    ctx.Err << "orvella-cli xref: " << e.what() << '\n';
    return ExitNotFound;
  }
  return ExitOk;
}
