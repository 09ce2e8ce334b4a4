// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli show [--raw] VERSION POSITION CHAPTER [VERSE]: prints a chapter or one verse of a
// version, one verse a line as "reference<TAB>text", in UTF-8 or (--raw) in the version's own
// code page.

#include <optional>
#include <ostream>
#include <string>

#include "BibleUnit.h"
#include "CliSupport.h"
#include "EngineErrors.h"

namespace {

// Prints the reason, then the usage line, and returns ExitUsage.
int Usage(TCliContext& ctx, const std::string& why) {
  ctx.Err << "orvella-cli show: " << why
          << "\nusage: orvella-cli show [--raw] VERSION POSITION CHAPTER [VERSE]\n";
  return ExitUsage;
}

}  // namespace

int CmdShow(TCliContext& ctx) {
  // A copy is taken so TakeFlag can remove --raw wherever it stands, leaving VERSION, POSITION,
  // CHAPTER and an optional VERSE.
  std::vector<std::string> args = ctx.Args;
  const bool raw = TakeFlag(args, "--raw");
  if (args.size() < 3 || args.size() > 4) return Usage(ctx, "wrong number of arguments");
  // numbers[2] stays empty when no verse is given, and that selects the whole chapter below.
  std::optional<int> numbers[3];
  for (size_t k = 1; k < args.size(); ++k) {
    numbers[k - 1] = ParseCliNumber(args[k]);
    if (!numbers[k - 1]) return Usage(ctx, "'" + args[k] + "' is not a number");
  }
  const int position = *numbers[0];
  const int chapter = *numbers[1];

  try {
    std::unique_ptr<TBible> opened = OpenCliVersion(ctx, "show", args[0]);
    if (!opened) return ExitNotFound;
    TBible& bible = *opened;
    if (position < 1 || position > bible.BookCount) {
      ctx.Err << "orvella-cli show: position " << position << " out of range 1 to "
              << bible.BookCount << '\n';
      return ExitNotFound;
    }
    // BookOrder maps the displayed position to the book's index in Books.
    const TBook& book = bible.Books[bible.BookOrder[position]];
    const int chapters = static_cast<int>(book.ChapterSizes.size());
    if (chapter < 1 || chapter > chapters) {
      ctx.Err << "orvella-cli show: chapter " << chapter << " out of range 1 to " << chapters
              << '\n';
      return ExitNotFound;
    }
    const int verses = book.ChapterSizes[static_cast<size_t>(chapter - 1)];
    // The range defaults to the whole chapter: a chapter of 31 verses prints verses 1 to 31, while
    // VERSE 5 narrows first and last to 5. A chapter of size 0 prints nothing and still exits
    // ExitOk.
    int first = 1, last = verses;
    if (numbers[2]) {
      first = last = *numbers[2];
      if (first < 1 || first > verses) {
        ctx.Err << "orvella-cli show: verse " << first << " out of range 1 to " << verses << '\n';
        return ExitNotFound;
      }
    }
    const TTextCodec codec{raw, VersionCodePage(bible.VersionNo)};
    for (int verse = first; verse <= last; ++verse) {
      const int index = bible.VerseIndex(position, chapter, verse);
      std::string line = bible.ReferenceText(index, false) + "\t" + bible.VerseText(index);
      ctx.Out << codec.Out(line) << '\n';
    }
  } catch (const EOrvellaError& e) {
    ctx.Err << "orvella-cli show: " << e.what() << '\n';
    return ExitNotFound;
  }
  return ExitOk;
}
