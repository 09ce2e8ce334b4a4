// SPDX-License-Identifier: GPL-2.0-or-later
#include "CommentaryLinks.h"

#include <algorithm>

#include "DataSetFiles.h"
#include "ImportLinks.h"
#include "OsisBooks.h"
#include "OsisMarks.h"
#include "OsisRef.h"
#include "SwordSource.h"

namespace {

// Caps how many dropped and how many unreadable references get a note each; the counts in the
// summary keep counting past it.
constexpr size_t MaxNotesPerKind = 12;

// Names a module verse for the notes as its book string, a space, then chapter:verse.
std::string Where(const TSwordVerseLocation& verse) {
  return verse.Book + " " + std::to_string(verse.Chapter) + ":" + std::to_string(verse.Verse);
}

// The version index of a verse by its Synodal counterpart; 0 when there is none in the version.
// A counterpart at verse 0 (the heading of a chapter that the module numbers as verse 1) is the
// chapter's first verse.
int VersionIndex(const std::optional<TSwordVerseLocation>& synodal, const TStandardPlaces& places) {
  // A verse without a Synodal counterpart cannot be placed in the version, so it counts as absent.
  if (!synodal) return 0;
  // The OSIS book name becomes the standard book number that TStandardPlaces keys its places on.
  return places.VersionIndex(BookNumberFromOsis(synodal->Book), synodal->Chapter,
                             std::max(synodal->Verse, 1));
}

}  // namespace

// The shape and shift records are read first so that each module verse's Synodal counterpart can
// become a version index; new references are gathered per source verse and merged with the
// existing links in one write at the end.
TCommentaryLinksSummary ImportCommentaryLinks(const TCommentaryLinksOptions& options) {
  const TDataSetShape shape = ReadDataSetShape(options.DataDir);
  const TStandardPlaces places(shape, ReadDiffRecords(options.DataDir));
  const TSwordCommentary commentary = ReadSwordCommentary(options.Module, options.SwordPath);

  TCommentaryLinksSummary summary;
  std::vector<std::string> droppedNotes, unreadableNotes;
  const auto note = [](std::vector<std::string>& notes, const std::string& text) {
    if (notes.size() < MaxNotesPerKind) notes.push_back(text);
  };
  // One list per version verse, by version index - 1, holding the new targets of that verse.
  std::vector<std::vector<uint16_t>> added(static_cast<size_t>(shape.VerseCount));
  for (const TSwordCommentaryEntry& entry : commentary.Entries) {
    const std::vector<std::string> targets = OsisReferenceTargets(entry.Osis);
    // Entries that name no reference do not count toward Entries.
    if (targets.empty()) continue;
    ++summary.Entries;
    // The source end is placed once per entry, since all its targets share it.
    const int from = VersionIndex(entry.Synodal, places);
    for (const std::string& target : targets) {
      // Each target expands to single verses, at most MaxReferenceVerses; each part that names no
      // verse comes back as a problem.
      const TSwordReferences refs =
          ResolveSwordReference(target, commentary.Versification, entry.Verse, MaxReferenceVerses);
      for (const std::string& problem : refs.Problems) {
        ++summary.Unreadable;
        note(unreadableNotes, Where(entry.Verse) + ": " + problem);
      }
      for (const TSwordReferencedVerse& verse : refs.Verses) {
        const int to = VersionIndex(verse.Synodal, places);
        if (to == from && to != 0) continue;  // a verse never refers to itself
        ++summary.References;
        // A reference with either end missing from the version is counted but not stored; the note
        // names the end the version lacks.
        if (from == 0 || to == 0) {
          ++summary.Dropped;
          note(droppedNotes, Where(entry.Verse) + " -> " + Where(verse.Verse) +
                                 ": the version has no verse for " +
                                 Where(from == 0 ? entry.Verse : verse.Verse));
          continue;
        }
        // Here from is at least 1, so from - 1 indexes added, and to came from the uint16_t index
        // map, so the cast keeps it whole.
        added[static_cast<size_t>(from) - 1].push_back(static_cast<uint16_t>(to));
      }
    }
  }

  // The gathered lists go to MergeLinks with the data set's folder and verse count; its counts
  // fill Added and LinkedVerses.
  const TLinksMerge merge = MergeLinks(options.DataDir, shape.VerseCount, added);
  summary.Added = merge.Added;
  summary.LinkedVerses = merge.LinkedVerses;
  // Dropped notes come before unreadable ones, then problems met reading the existing link files,
  // each prefixed "existing ".
  for (const auto* notes : {&droppedNotes, &unreadableNotes})
    summary.Notes.insert(summary.Notes.end(), notes->begin(), notes->end());
  for (const std::string& problem : merge.Problems)
    summary.Notes.push_back("existing " + problem);
  return summary;
}
