// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli comment NAME POSITION CHAPTER VERSE: prints the entry of a commentary
// (Commentaries/NAME/ in the data folders, docs/formats/commentary.md) for a verse in the
// commentary's own numbering, POSITION counting its books from 1 as `show` counts a version's.
// Exit 1 with a message when there is no such commentary, verse or entry.

#include <optional>
#include <ostream>
#include <string>

#include "CliSupport.h"
#include "CommentaryFiles.h"
#include "EngineErrors.h"
#include "OsisBooks.h"
#include "ProgramFolders.h"

namespace {

constexpr const char* CommentUsage = "orvella-cli comment NAME POSITION CHAPTER VERSE";

int Usage(TCliContext& ctx, const std::string& why) {
  ctx.Err << "orvella-cli comment: " << why << "\nusage: " << CommentUsage << '\n';
  return ExitUsage;
}

int NotFound(TCliContext& ctx, const std::string& why) {
  ctx.Err << "orvella-cli comment: " << why << '\n';
  return ExitNotFound;
}

// For example, OutOfRange("verse", 40, 31) gives "verse 40 out of range 1 to 31".
std::string OutOfRange(const char* what, int value, int last) {
  return std::string(what) + " " + std::to_string(value) + " out of range 1 to " +
         std::to_string(last);
}

}  // namespace

int CmdComment(TCliContext& ctx) {
  const std::vector<std::string>& args = ctx.Args;
  // Exactly four arguments: the name, then position, chapter and verse.
  if (args.size() != 4) return Usage(ctx, "wrong number of arguments");
  int numbers[3] = {};
  // The numbers fill position, chapter and verse from args[1] to args[3]. Only digits are
  // accepted, so 0 can get through and is refused by the range checks below.
  if (const auto bad = ParseCliNumbers(args, 1, numbers))
    return Usage(ctx, "'" + *bad + "' is not a number");
  const std::string& name = args[0];
  // The name becomes part of a path under CommentariesFolder. A slash, or a leading dot as in "."
  // or "..", would leave that folder.
  if (name.empty() || name.find('/') != std::string::npos || name.front() == '.')
    return Usage(ctx, "no commentary can be named '" + name + "'");
  const auto [position, chapter, verse] = numbers;

  // FindInDataFolders gives the path of the first index file found in the data folders, or an
  // empty string when none has one.
  const std::string index =
      FindInDataFolders(std::string(CommentariesFolder) + name + "/" + CommentaryIndexName);
  if (index.empty()) {
    std::string folders;
    for (const std::string& folder : DataFolders())
      folders += " " + folder + CommentariesFolder;
    return NotFound(ctx, "no commentary named '" + name + "' in" + folders);
  }
  try {
    // Cutting the index file name off the found path leaves the commentary's own folder, ending in
    // the slash added above.
    const TCommentary commentary(
        index.substr(0, index.size() - std::string(CommentaryIndexName).size()));
    const std::vector<TCommentaryBook>& books = commentary.Books();
    // Position counts Books() from 1. With 66 books, positions 0 and 70 both report "out of range
    // 1 to 66".
    if (position < 1 || static_cast<size_t>(position) > books.size())
      return NotFound(ctx, OutOfRange("position", position, static_cast<int>(books.size())));
    const TCommentaryBook& book = books[static_cast<size_t>(position) - 1];
    const int chapters = static_cast<int>(book.ChapterSizes.size());
    if (chapter < 1 || chapter > chapters)
      return NotFound(ctx, OutOfRange("chapter", chapter, chapters));
    // ChapterSizes holds the verse count of each chapter. The verse is checked against the chapter
    // it is in.
    const int verses = book.ChapterSizes[static_cast<size_t>(chapter) - 1];
    if (verse < 1 || verse > verses) return NotFound(ctx, OutOfRange("verse", verse, verses));
    // A verse inside the ranges can still lack an entry; the message then names the book by its
    // OSIS name.
    const std::optional<std::string> entry = commentary.Entry({position, chapter, verse});
    if (!entry)
      return NotFound(ctx, name + " has no entry for " + std::string(OsisBookName(book.Book)) +
                               " " + std::to_string(chapter) + ":" + std::to_string(verse));
    ctx.Out << *entry << '\n';
    return ExitOk;
  } catch (const EOrvellaError& e) {
    return NotFound(ctx, e.what());
  }
}
