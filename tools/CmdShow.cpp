// orvella-cli show [--raw] VERSION POSITION CHAPTER [VERSE]: prints a chapter or one verse of a
// version, one verse a line as "reference<TAB>text", in UTF-8 or (--raw) in the version's own
// code page.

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

std::optional<int> ParseNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int Usage(TCliContext& ctx, const std::string& why) {
  ctx.Err << "orvella-cli show: " << why
          << "\nusage: orvella-cli show [--raw] VERSION POSITION CHAPTER [VERSE]\n";
  return ExitUsage;
}

}  // namespace

int CmdShow(TCliContext& ctx) {
  bool raw = false;
  std::vector<std::string> args;
  for (const std::string& arg : ctx.Args) {
    if (arg == "--raw")
      raw = true;
    else
      args.push_back(arg);
  }
  if (args.size() < 3 || args.size() > 4) return Usage(ctx, "wrong number of arguments");
  std::optional<int> numbers[3];
  for (size_t k = 1; k < args.size(); ++k) {
    numbers[k - 1] = ParseNumber(args[k]);
    if (!numbers[k - 1]) return Usage(ctx, "'" + args[k] + "' is not a number");
  }
  const int position = *numbers[0];
  const int chapter = *numbers[1];

  std::optional<int> versionNo = FindVersion(args[0]);
  if (!versionNo) {
    ctx.Err << "orvella-cli show: no version named '" << args[0]
            << "' (a number 0 to 11 or a folder name such as KJVSN)\n";
    return ExitNotFound;
  }
  try {
    TBible bible(*versionNo);
    if (!bible.Found()) {
      ctx.Err << "orvella-cli show: version " << VersionFolder(*versionNo) << " not found in "
              << bible.DefaultDir << '\n';
      return ExitNotFound;
    }
    if (position < 1 || position > bible.BookCount) {
      ctx.Err << "orvella-cli show: position " << position << " out of range 1 to "
              << bible.BookCount << '\n';
      return ExitNotFound;
    }
    const TBook& book = bible.Books[bible.BookOrder[position]];
    const int chapters = static_cast<int>(book.ChapterSizes.size());
    if (chapter < 1 || chapter > chapters) {
      ctx.Err << "orvella-cli show: chapter " << chapter << " out of range 1 to " << chapters
              << '\n';
      return ExitNotFound;
    }
    const int verses = book.ChapterSizes[static_cast<size_t>(chapter - 1)];
    int first = 1, last = verses;
    if (numbers[2]) {
      first = last = *numbers[2];
      if (first < 1 || first > verses) {
        ctx.Err << "orvella-cli show: verse " << first << " out of range 1 to " << verses << '\n';
        return ExitNotFound;
      }
    }
    const TCodePage codePage = VersionCodePage(*versionNo);
    for (int verse = first; verse <= last; ++verse) {
      const int index = bible.VerseIndex(position, chapter, verse);
      std::string line = bible.ReferenceText(index, false) + "\t" + bible.VerseText(index);
      ctx.Out << (raw ? line : CodePageToUtf8(line, codePage)) << '\n';
    }
  } catch (const EOrvellaError& e) {
    ctx.Err << "orvella-cli show: " << e.what() << '\n';
    return ExitNotFound;
  }
  return ExitOk;
}
