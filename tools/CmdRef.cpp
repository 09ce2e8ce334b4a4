// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli ref VERSION TEXT: reads TEXT (UTF-8) as a verse reference of the version, with the
// version's first book as the default book, and prints
//   found=yes|no position=P chapter=C verse=V
// then, when found and P is a book of the version, the reference text (UTF-8) of the verse the
// program would go to: chapter and verse brought into the book's range as the navigation boxes do.
// The abbreviation table is the program folder's Abrevs.txt.

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "BibleUnit.h"
#include "BookNames.h"
#include "CliSupport.h"
#include "EngineErrors.h"
#include "Settings.h"

namespace {

// The reference the navigation would show for a parsed place, or nothing.
std::optional<std::string> PlaceReference(const TBible& bible, const TParsedReference& place) {
  if (place.Position < 1 || place.Position > bible.BookCount) return std::nullopt;
  const TBook& book = bible.Books[bible.BookOrder[place.Position]];
  if (book.ChapterSizes.empty()) return std::nullopt;
  const int chapters = static_cast<int>(book.ChapterSizes.size());
  const int chapter = std::clamp(place.Chapter, 1, chapters);
  const int verses = book.ChapterSizes[static_cast<size_t>(chapter - 1)];
  if (verses == 0) return std::nullopt;
  const int verse = std::clamp(place.Verse, 1, verses);
  return bible.ReferenceText(bible.VerseIndex(place.Position, chapter, verse), false);
}

}  // namespace

int CmdRef(TCliContext& ctx) {
  if (ctx.Args.size() != 2) {
    ctx.Err << "orvella-cli ref: wrong number of arguments\nusage: orvella-cli ref VERSION TEXT\n";
    return ExitUsage;
  }
  try {
    LoadAbbreviations(ProgramDir() + AbbreviationsFileName);
    std::unique_ptr<TBible> bible = OpenCliVersion(ctx, "ref", ctx.Args[0]);
    if (!bible) return ExitNotFound;
    const TTextCodec codec{false, VersionCodePage(bible->VersionNo)};
    const TParsedReference place = bible->ParseReference(codec.In(ctx.Args[1]), /*position=*/1);
    ctx.Out << "found=" << (place.Found ? "yes" : "no") << " position=" << place.Position
            << " chapter=" << place.Chapter << " verse=" << place.Verse << '\n';
    if (place.Found) {
      if (auto reference = PlaceReference(*bible, place)) ctx.Out << codec.Out(*reference) << '\n';
    }
  } catch (const EOrvellaError& e) {
    ctx.Err << "orvella-cli ref: " << e.what() << '\n';
    return ExitNotFound;
  }
  return ExitOk;
}
