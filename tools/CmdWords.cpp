// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli words [--raw] VERSION [--from TEXT] [--count N]: the version's word list as the
// concordance list shows it, one item a line (the word, a blank, the number of its verses), from
// the first word or from where TEXT stands in the list.
// orvella-cli find [--raw] VERSION WORD: "index=I found=yes|no" (I as FindWord gives it), then the
// reference of each verse holding the word. Text in and out is UTF-8, or (--raw) the version's own
// code page. Exit 1 when the word is not in the list.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "BibleUnit.h"
#include "CliSupport.h"
#include "EngineErrors.h"
#include "LargeStringList.h"

int CmdWords(TCliContext& ctx) {
  std::vector<std::string> args = ctx.Args;
  const bool raw = TakeFlag(args, "--raw");
  std::optional<std::string> from;
  std::optional<int> count;
  const auto usage = [&ctx](const std::string& why) {
    ctx.Err << "orvella-cli words: " << why
            << "\nusage: orvella-cli words [--raw] VERSION [--from TEXT] [--count N]\n";
    return ExitUsage;
  };
  std::vector<std::string> positional;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--from" || arg == "--count") {
      if (k + 1 >= args.size()) return usage(arg + " needs a value");
      const std::string& value = args[++k];
      if (arg == "--from") {
        from = value;
      } else {
        count = ParseCliNumber(value);
        if (!count) return usage("'" + value + "' is not a count");
      }
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 1) return usage("wrong number of arguments");
  try {
    std::unique_ptr<TBible> bible = OpenCliVersion(ctx, "words", positional[0]);
    if (!bible) return ExitNotFound;
    const TTextCodec codec{raw, VersionCodePage(bible->VersionNo)};
    TConcList list(*bible);
    const int n = list.Count();
    const int first = from ? std::max(list.Find(codec.In(*from)), 0) : 0;
    const int last = count ? static_cast<int>(std::min<int64_t>(n, int64_t{first} + *count)) : n;
    for (int i = first; i < last; ++i)
      ctx.Out << codec.Out(list.Item(i)) << '\n';
  } catch (const EOrvellaError& e) {
    ctx.Err << "orvella-cli words: " << e.what() << '\n';
    return ExitNotFound;
  }
  return ExitOk;
}

int CmdFind(TCliContext& ctx) {
  std::vector<std::string> args = ctx.Args;
  const bool raw = TakeFlag(args, "--raw");
  if (args.size() != 2) {
    ctx.Err << "orvella-cli find: wrong number of arguments\n"
               "usage: orvella-cli find [--raw] VERSION WORD\n";
    return ExitUsage;
  }
  try {
    std::unique_ptr<TBible> bible = OpenCliVersion(ctx, "find", args[0]);
    if (!bible) return ExitNotFound;
    const TTextCodec codec{raw, VersionCodePage(bible->VersionNo)};
    const std::string word = codec.In(args[1]);
    const int index = bible->FindWord(word);
    TVerseList verses;
    const bool found = bible->WordVerses(word, verses);
    ctx.Out << "index=" << index << " found=" << (found ? "yes" : "no") << '\n';
    for (uint16_t verse : verses.Verses())
      ctx.Out << codec.Out(CliVerseName(*bible, verse, false)) << '\n';
    return found ? ExitOk : ExitNotFound;
  } catch (const EOrvellaError& e) {
    ctx.Err << "orvella-cli find: " << e.what() << '\n';
    return ExitNotFound;
  }
}
