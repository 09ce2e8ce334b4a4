// orvella-cli words [--raw] VERSION [--from TEXT] [--count N]: the version's word list from the
// word TEXT (or its first greater word) on, one "number<TAB>word" a line.
// orvella-cli find [--raw] VERSION WORD: "index=I found=yes|no" (I as FindWord gives it), then the
// reference of each verse holding the word. Text in and out is UTF-8, or (--raw) the version's own
// code page. Exit 1 when the word is not in the list.

#include <charconv>
#include <optional>
#include <ostream>
#include <string>

#include "BibleUnit.h"
#include "Cli.h"
#include "CodePages.h"
#include "EngineErrors.h"
#include "VersionTable.h"

namespace {

std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The version named on the command line, opened; null (with a message) when it is unknown or its
// data set is not found.
std::unique_ptr<TBible> OpenVersion(TCliContext& ctx, const char* command,
                                    const std::string& name) {
  std::optional<int> versionNo = FindVersion(name);
  if (!versionNo) {
    ctx.Err << "orvella-cli " << command << ": no version named '" << name
            << "' (a number 0 to 11 or a folder name such as KJVSN)\n";
    return nullptr;
  }
  auto bible = std::make_unique<TBible>(*versionNo);
  if (!bible->Found()) {
    ctx.Err << "orvella-cli " << command << ": version " << VersionFolder(*versionNo)
            << " not found in " << bible->DefaultDir << '\n';
    return nullptr;
  }
  return bible;
}

// Text in the version's code page from a command-line argument, and back for printing.
struct TTextCodec {
  bool Raw;
  TCodePage CodePage;
  std::string In(const std::string& arg) const { return Raw ? arg : Utf8ToCodePage(arg, CodePage); }
  std::string Out(const std::string& text) const {
    return Raw ? text : CodePageToUtf8(text, CodePage);
  }
};

}  // namespace

int CmdWords(TCliContext& ctx) {
  bool raw = false;
  std::optional<std::string> from;
  std::optional<int> count;
  std::vector<std::string> args;
  const auto usage = [&ctx](const std::string& why) {
    ctx.Err << "orvella-cli words: " << why
            << "\nusage: orvella-cli words [--raw] VERSION [--from TEXT] [--count N]\n";
    return ExitUsage;
  };
  for (size_t k = 0; k < ctx.Args.size(); ++k) {
    const std::string& arg = ctx.Args[k];
    if (arg == "--raw") {
      raw = true;
    } else if (arg == "--from" || arg == "--count") {
      if (k + 1 >= ctx.Args.size()) return usage(arg + " needs a value");
      const std::string& value = ctx.Args[++k];
      if (arg == "--from") {
        from = value;
      } else {
        count = ParseCount(value);
        if (!count) return usage("'" + value + "' is not a count");
      }
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() != 1) return usage("wrong number of arguments");
  try {
    std::unique_ptr<TBible> bible = OpenVersion(ctx, "words", args[0]);
    if (!bible) return ExitNotFound;
    const TTextCodec codec{raw, VersionCodePage(bible->VersionNo)};
    const int n = bible->WordCount();
    const int first = from ? std::max(bible->FindWord(codec.In(*from)), 0) : 0;
    const int last = count ? std::min<int64_t>(n, int64_t{first} + *count) : n;
    for (int i = first; i < last; ++i)
      ctx.Out << i << '\t' << codec.Out(bible->WordAt(i)) << '\n';
  } catch (const EOrvellaError& e) {
    ctx.Err << "orvella-cli words: " << e.what() << '\n';
    return ExitNotFound;
  }
  return ExitOk;
}

int CmdFind(TCliContext& ctx) {
  bool raw = false;
  std::vector<std::string> args;
  for (const std::string& arg : ctx.Args) {
    if (arg == "--raw")
      raw = true;
    else
      args.push_back(arg);
  }
  if (args.size() != 2) {
    ctx.Err << "orvella-cli find: wrong number of arguments\n"
               "usage: orvella-cli find [--raw] VERSION WORD\n";
    return ExitUsage;
  }
  try {
    std::unique_ptr<TBible> bible = OpenVersion(ctx, "find", args[0]);
    if (!bible) return ExitNotFound;
    const TTextCodec codec{raw, VersionCodePage(bible->VersionNo)};
    const std::string word = codec.In(args[1]);
    const int index = bible->FindWord(word);
    TVerseList verses;
    const bool found = bible->WordVerses(word, verses);
    ctx.Out << "index=" << index << " found=" << (found ? "yes" : "no") << '\n';
    for (uint16_t verse : verses.Verses()) {
      // A verse number the structure does not reach (a damaged entry) prints as the number.
      std::string reference = bible->ReferenceText(verse, false);
      ctx.Out << (reference.empty() ? std::to_string(verse) : codec.Out(reference)) << '\n';
    }
    return found ? ExitOk : ExitNotFound;
  } catch (const EOrvellaError& e) {
    ctx.Err << "orvella-cli find: " << e.what() << '\n';
    return ExitNotFound;
  }
}
