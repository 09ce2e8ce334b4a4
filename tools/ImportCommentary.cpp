// SPDX-License-Identifier: GPL-2.0-or-later
#include "ImportCommentary.h"

#include <algorithm>

#include "CommentaryFiles.h"
#include "DataSetFiles.h"
#include "EngineErrors.h"
#include "ImportProgress.h"
#include "OsisBooks.h"
#include "OsisComment.h"
#include "SwordSource.h"

namespace {

// Notes here go into two separate lists capped at 12 each, with no "more" line; the full counts
// are in Unreadable and LeftOut.
constexpr size_t MaxNotesPerKind = 12;

std::string Where(const TSwordVerseLocation& verse) {
  return verse.Book + " " + std::to_string(verse.Chapter) + ":" + std::to_string(verse.Verse);
}

}  // namespace

// Progress runs 0 (reading), 50 (converting), 70 (writing) and 80 (written). Only the commentary's
// text file and index file are written.
TCommentaryImportSummary ImportCommentary(const TCommentaryImportOptions& options,
                                          TImportProgress& progress) {
  progress.Step(0, "reading " + options.Module);
  const TSwordCommentary module = ReadSwordCommentary(options.Module, options.SwordPath);
  progress.Step(50, "converting");

  TCommentaryImportSummary summary;
  summary.DriverRepaired = module.DriverRepaired;
  // The description is converted from Latin-1 unless the module is UTF-8. If the result is empty,
  // the module's name is used as the title.
  summary.Title = ValidUtf8(module.Utf8 ? module.Description : Latin1ToUtf8(module.Description));
  if (summary.Title.empty()) summary.Title = module.Name;
  std::vector<std::string> unreadableNotes, leftOutNotes;
  summary.Unreadable = static_cast<int>(module.Unreadable.size());
  for (const auto& [verse, message] : module.Unreadable)
    if (unreadableNotes.size() < MaxNotesPerKind)
      unreadableNotes.push_back(Where(verse) + ": skipped, libsword could not read it (" + message +
                                ")");

  // The books of the versification that have a standard number, in its order.
  std::vector<TCommentaryBook> books;
  std::vector<int> positions(module.Books.size(), 0);
  std::vector<std::string> osisNames;
  // books and osisNames stay parallel. A row's book is its 1-based position in this list, not its
  // standard number.
  for (size_t b = 0; b < module.Books.size(); ++b) {
    const int number = BookNumberFromOsis(module.Books[b].OsisName);
    if (number == 0) continue;
    books.push_back({number, module.Books[b].ChapterSizes});
    positions[b] = static_cast<int>(books.size());
    osisNames.push_back(module.Books[b].OsisName);
  }
  if (books.empty())
    throw ERangeError(options.Module + ": its versification has no book of the standard numbering");
  summary.Books = static_cast<int>(books.size());

  std::vector<std::string> entries;
  std::vector<TCommentaryRow> rows;
  // A linked entry reuses the previous text only when the previous entry produced a row; otherwise
  // its own markup is converted.
  bool previousKept = false;
  for (const TSwordCommentaryEntry& entry : module.Entries) {
    const auto book = std::find(osisNames.begin(), osisNames.end(), entry.Verse.Book);
    if (book == osisNames.end()) {
      ++summary.LeftOut;
      if (leftOutNotes.size() < MaxNotesPerKind)
        leftOutNotes.push_back(Where(entry.Verse) + ": left out, the book has no standard number");
      previousKept = false;
      continue;
    }
    TCommentaryRow row;
    row.Verse = {static_cast<int>(book - osisNames.begin()) + 1, entry.Verse.Chapter,
                 entry.Verse.Verse};
    // Verse 0 (for example, a chapter introduction) is raised to 1. An entry with no counterpart
    // in a known book still gets a row and is counted as Unplaced.
    if (entry.Synodal && BookNumberFromOsis(entry.Synodal->Book) != 0)
      row.Standard = {BookNumberFromOsis(entry.Synodal->Book), entry.Synodal->Chapter,
                      std::max(entry.Synodal->Verse, 1)};
    else
      ++summary.Unplaced;
    if (entry.LinkedToPrevious && previousKept) {
      ++summary.LinkedVerses;
    } else {
      std::string text =
          ValidUtf8(OsisCommentToText(module.Utf8 ? entry.Osis : Latin1ToUtf8(entry.Osis)));
      // Markup without any text is no entry.
      if (text.empty()) {
        // Dropping an empty entry also breaks the link chain, so a following linked entry converts
        // its own text.
        previousKept = false;
        continue;
      }
      entries.push_back(std::move(text));
    }
    // For a linked entry this points at the previous entry's text, which is still the last one
    // added.
    row.Entry = static_cast<int>(entries.size()) - 1;
    rows.push_back(row);
    previousKept = true;
  }
  summary.Verses = static_cast<int>(rows.size());
  summary.Entries = static_cast<int>(entries.size());

  progress.Step(70, "writing");
  // The rows are moved into the encoder and not used afterwards.
  const TCommentaryBytes bytes = EncodeCommentary(summary.Title, books, entries, std::move(rows));
  const std::string dir = FolderPath(options.OutDir);
  WriteWholeFile(dir + CommentaryTextName, bytes.Text);
  WriteWholeFile(dir + CommentaryIndexName, bytes.Index);
  progress.Step(80, "written");
  // Unreadable notes come first, then left-out ones.
  for (const auto* notes : {&unreadableNotes, &leftOutNotes})
    summary.Notes.insert(summary.Notes.end(), notes->begin(), notes->end());
  return summary;
}
