// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli compare VERSION POSITION CHAPTER VERSE: the verse in every installed version, one
// line each: the version's folder name, its own reference of the verse and the verse's text,
// tab-separated, UTF-8. The verse is placed in each version through the standard numbering, as
// the Bible windows follow the current verse; a version that lacks it gets "-" and no text.

#include <memory>
#include <ostream>
#include <string>

#include "BibleUnit.h"
#include "BookNameTable.h"
#include "CliSupport.h"
#include "EngineErrors.h"
#include "StandardStructure.h"
#include "VersionTable.h"

namespace {

int Usage(TCliContext& ctx, const std::string& why) {
  ctx.Err << "orvella-cli compare: " << why
          << "\nusage: orvella-cli compare VERSION POSITION CHAPTER VERSE\n";
  return ExitUsage;
}

int NotFound(TCliContext& ctx, const std::string& why) {
  ctx.Err << "orvella-cli compare: " << why << '\n';
  return ExitNotFound;
}

// The version index of a standard verse; 0 when the version lacks it.
int VersionVerse(const TBible& bible, const TVerseRef& standard) {
  int chapter = standard.Chapter, verse = standard.Verse;
  bible.ToVersionVerse(standard.Book, chapter, verse);
  const int position = bible.PositionOf(standard.Book);
  if (position == 0) return 0;
  const TBook& book = bible.Books[static_cast<size_t>(standard.Book)];
  if (chapter < 1 || static_cast<size_t>(chapter) > book.ChapterSizes.size() || verse < 1 ||
      verse > book.ChapterSizes[static_cast<size_t>(chapter) - 1])
    return 0;
  return bible.VerseIndex(position, chapter, verse);
}

}  // namespace

int CmdCompare(TCliContext& ctx) {
  const std::vector<std::string>& args = ctx.Args;
  if (args.size() != 4) return Usage(ctx, "wrong number of arguments");
  int numbers[3] = {};
  if (const auto bad = ParseCliNumbers(args, 1, numbers))
    return Usage(ctx, "'" + *bad + "' is not a number");
  const auto [position, chapter, verse] = numbers;

  TVerseRef standard;
  try {
    const std::string structure = FindStandardStructureFile();
    if (structure.empty()) return NotFound(ctx, "no BibleStructure.txt in the program folder");
    LoadStandardStructure(structure);
    std::unique_ptr<TBible> bible = OpenCliVersion(ctx, "compare", args[0]);
    if (!bible) return ExitNotFound;
    if (position < 1 || position > bible->BookCount)
      return NotFound(ctx, "position " + std::to_string(position) + " out of range 1 to " +
                               std::to_string(bible->BookCount));
    const int book = bible->BookOrder[static_cast<size_t>(position)];
    const TBook& b = bible->Books[static_cast<size_t>(book)];
    const int chapters = static_cast<int>(b.ChapterSizes.size());
    if (chapter < 1 || chapter > chapters)
      return NotFound(ctx, "chapter " + std::to_string(chapter) + " out of range 1 to " +
                               std::to_string(chapters));
    const int verses = b.ChapterSizes[static_cast<size_t>(chapter) - 1];
    if (verse < 1 || verse > verses)
      return NotFound(
          ctx, "verse " + std::to_string(verse) + " out of range 1 to " + std::to_string(verses));
    // A book outside the standard numbering has no place in the other versions.
    const int index = bible->ToStandardIndex(book, chapter, verse);
    if (index > 0) standard = SplitStandardIndex(index);
  } catch (const EOrvellaError& e) {
    return NotFound(ctx, e.what());
  }

  for (int versionNo = 0; versionNo < VersionCount; ++versionNo) {
    try {
      const TBible bible(versionNo);
      if (!bible.Found()) continue;
      const int index = VersionVerse(bible, standard);
      const TCodePage codePage = VersionCodePage(versionNo);
      ctx.Out << VersionFolder(versionNo) << '\t'
              << (index == 0 ? "-" : CodePageToUtf8(bible.ReferenceText(index, false), codePage))
              << '\t' << (index == 0 ? "" : CodePageToUtf8(bible.VerseText(index), codePage))
              << '\n';
    } catch (const EOrvellaError& e) {
      // A damaged version is named and passed over; the others are still compared.
      ctx.Err << "orvella-cli compare: " << VersionFolder(versionNo) << ": " << e.what() << '\n';
    }
  }
  return ExitOk;
}
