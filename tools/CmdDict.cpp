// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli dict: the headwords and articles of a dictionary (BASE.ind over BASE.ibp /
// BASE.ibf). Dictionaries are Windows-1251 text; words given and printed are UTF-8 unless --raw.

#include <algorithm>
#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CliSupport.h"
#include "CodePages.h"
#include "IndexFormat.h"
#include "LargeStringList.h"
#include "PosixFile.h"
#include "RFileStream.h"
#include "RecordFormat.h"

namespace {

const char* const Usage =
    "usage: orvella-cli dict FILE --list [FROM] [--count N] [--raw]\n"
    "       orvella-cli dict FILE --find WORD [--raw]\n"
    "       orvella-cli dict FILE --article N [--raw]\n"
    "FILE names the dictionary FILE.ind / FILE.ibp / FILE.ibf (any extension is replaced).\n"
    "Words are read and printed as UTF-8; --raw takes and prints Windows-1251 bytes.\n";

// None means no action flag was given. ParseArgs does not return successfully with it.
enum class TAction { None, List, Find, Article };

struct TDictArgs {
  std::string File;
  TAction Action = TAction::None;
  std::string Word;  // FROM of --list, WORD of --find
  // Absent means list to the end. It is set only by --count, which is allowed with --list only.
  std::optional<int> Count;
  // The record number read by --article, from ParseCliNumber, so 0 or more.
  int Article = 0;
  bool Raw = false;
};

int UsageError(TCliContext& ctx, const std::string& message) {
  ctx.Err << "orvella-cli: dict: " << message << '\n' << Usage;
  return ExitUsage;
}

int Fail(TCliContext& ctx, const std::string& message) {
  ctx.Err << "orvella-cli: dict: " << message << '\n';
  return ExitNotFound;
}

// Empty when the arguments are good, otherwise what is wrong with them.
std::string ParseArgs(const std::vector<std::string>& args, TDictArgs& parsed) {
  // FILE must come first; the flags after it may come in any order.
  if (args.empty()) return "missing FILE";
  parsed.File = args[0];
  if (parsed.File.empty()) return "empty FILE";
  // The lambda refuses a second action flag, so "--list --find x" fails. The same flag given twice
  // fails too.
  auto setAction = [&parsed](TAction action) {
    if (parsed.Action != TAction::None) return false;
    parsed.Action = action;
    return true;
  };
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--raw") {
      parsed.Raw = true;
    } else if (arg == "--list") {
      if (!setAction(TAction::List)) return "give one of --list, --find and --article";
      // FROM is optional. The next argument is taken as FROM only when it does not start with
      // "--", so "--list --count 5" lists from the first headword, and a FROM beginning with "--"
      // cannot be given.
      if (hasValue && args[i + 1].rfind("--", 0) != 0) parsed.Word = args[++i];
    } else if (arg == "--find") {
      if (!setAction(TAction::Find)) return "give one of --list, --find and --article";
      if (!hasValue) return "--find needs a WORD";
      parsed.Word = args[++i];
    } else if (arg == "--article") {
      if (!setAction(TAction::Article)) return "give one of --list, --find and --article";
      // hasValue is tested first, so args[i + 1] exists. On failure, Article keeps its earlier
      // value.
      if (!hasValue || !ParseCliNumber(args[i + 1], parsed.Article))
        return "--article needs a record number (0 to 2147483647)";
      // Steps past the record number just read.
      ++i;
    } else if (arg == "--count") {
      int count = 0;
      if (!hasValue || !ParseCliNumber(args[i + 1], count))
        return "--count needs a number (0 to 2147483647)";
      parsed.Count = count;
      ++i;
    } else {
      return "unknown argument '" + arg + "'";
    }
  }
  if (parsed.Action == TAction::None) return "give one of --list, --find and --article";
  // --count is parsed wherever it appears but is accepted only with --list.
  if (parsed.Count && parsed.Action != TAction::List) return "--count goes with --list only";
  return {};
}

// The engine reads a missing dictionary as an empty one; the command says which file is missing
// or too short to be an index.
bool RequireFiles(TCliContext& ctx, const TDictArgs& args) {
  // Every action needs the pointer and data files. The index is added only for --list and --find,
  // at the front, so a missing index is the first thing reported.
  std::vector<std::string> names = {ChangeFileExt(args.File, RecordFormat::PointerFileExt),
                                    ChangeFileExt(args.File, RecordFormat::DataFileExt)};
  const std::string index = ChangeFileExt(args.File, IndexFormat::IndexFileExt);
  if (args.Action != TAction::Article) names.insert(names.begin(), index);
  for (const std::string& name : names) {
    TPosixFile file;
    if (!file.Open(name, TOpenMode::Read, false)) {
      Fail(ctx, "cannot open " + name);
      return false;
    }
    // An index shorter than FirstKeyOffset cannot hold its letter set and is reported as damaged
    // before the engine reads it as a dictionary.
    if (name == index && file.Size() < IndexFormat::FirstKeyOffset) {
      Fail(ctx, name + " is damaged: shorter than its 32-byte letter set");
      return false;
    }
  }
  return true;
}

// With --raw the word's bytes pass through unchanged; otherwise UTF-8 is converted to
// Windows-1251.
std::string FromUser(const TDictArgs& args, const std::string& text) {
  return TTextCodec{args.Raw, TCodePage::Windows1251}.In(text);
}

std::string ToUser(const TDictArgs& args, const std::string& text) {
  return TTextCodec{args.Raw, TCodePage::Windows1251}.Out(text);
}

int List(TCliContext& ctx, const TDictArgs& args, TDicList& list) {
  // Without FROM the list starts at the first headword. With FROM it starts at the position
  // list.Find gives for the converted word.
  const int start = args.Word.empty() ? 0 : list.Find(FromUser(args, args.Word));
  const int count = list.Count();
  // --count is cut to what is left: with 100 headwords, start 95 and --count 10, end is 100.
  // Without --count the list runs to the end.
  const int end = args.Count ? start + std::min(*args.Count, count - start) : count;
  int empty = 0;
  for (int i = start; i < end; ++i) {
    const std::string key = list.Item(i);
    // An empty key is still printed as an empty line, so each line keeps its position. After the
    // listing the empty keys are counted in a message with exit 1.
    if (key.empty()) ++empty;
    ctx.Out << ToUser(args, key) << '\n';
  }
  if (empty > 0)
    return Fail(ctx, std::to_string(empty) + " empty key(s): offsets outside the data file");
  return ExitOk;
}

int Find(TCliContext& ctx, const TDictArgs& args, TDicList& list) {
  int position = 0;
  const bool found = list.FindKey(FromUser(args, args.Word), position);
  // The line is printed whether or not the word is found. Position starts at 0 and holds whatever
  // FindKey leaves there; the exit code gives the result.
  ctx.Out << "found=" << (found ? "yes" : "no") << " position=" << position << '\n';
  return found ? ExitOk : ExitNotFound;
}

int Article(TCliContext& ctx, const TDictArgs& args, TDicList& list) {
  // Empty text is taken to mean the record does not exist.
  const std::string text = list.ReadArticle(args.Article);
  if (text.empty())
    return Fail(ctx, "article " + std::to_string(args.Article) + " does not exist in " + args.File);
  // The article is printed as it stands, with no newline added.
  ctx.Out << ToUser(args, text);
  return ExitOk;
}

}  // namespace

int CmdDict(TCliContext& ctx) {
  TDictArgs args;
  const std::string problem = ParseArgs(ctx.Args, args);
  if (!problem.empty()) return UsageError(ctx, problem);
  // RequireFiles prints its own message, so only the exit code is returned here.
  if (!RequireFiles(ctx, args)) return ExitNotFound;
  TDicList list(args.File);
  switch (args.Action) {
    case TAction::List:
      return List(ctx, args, list);
    case TAction::Find:
      return Find(ctx, args, list);
    case TAction::Article:
      return Article(ctx, args, list);
    // ParseArgs never returns successfully with None; this case and the return below give exit 2.
    case TAction::None:
      break;
  }
  return ExitUsage;
}
