/*
 * Keeps one time mark per verse of a chapter's recording in a slot file, where slot chapterBase +
 * i holds the end of verse i, and element 0 of a marks vector, the start of verse 1, is always 0.
 * ReadChapterMarks loads a chapter's marks and leaves -1 in element 1 when none were read, which
 * HasStoredMarks tests. EstimateMarks spreads the recording length over the verses when nothing is
 * stored. WriteChapterMarks saves the marks back, InsertMarkSlot shifts slots up to open a gap at
 * slot k, and VersePlayRange turns the marks into the span one verse plays.
 */
#include "AudioMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "FileRoutines.h"
#include "LIFileStream.h"

TVerseMarks ReadChapterMarks(const std::string& fileName, int chapterBase, int verseCount) {
  // verseCount + 1 elements, so marks[i] is verse i's end; a verse count below 1 leaves one zero
  // element.
  TVerseMarks marks(static_cast<size_t>(std::max(verseCount, 0)) + 1, 0);
  if (verseCount < 1) return marks;
  // Stays -1 when the file is missing, which tells HasStoredMarks that nothing was read.
  marks[1] = -1;
  if (!RegularFileExists(fileName)) return marks;
  TLIFileStream stream(fileName, TOpenMode::Read);
  for (int i = 1; i <= verseCount; ++i)
    marks[static_cast<size_t>(i)] = stream.ReadSlot(static_cast<int64_t>(chapterBase) + i);
  return marks;
}

bool HasStoredMarks(const TVerseMarks& marks) {
  return marks.size() > 1 && marks[1] >= 0;
}

TVerseMarks EstimateMarks(const std::vector<int>& verseEnds, int verseCount, int64_t length) {
  const size_t n = static_cast<size_t>(std::max(verseCount, 0));
  TVerseMarks marks(n + 1, 0);
  const bool textOfAllVerses = verseEnds.size() > n && n > 0 && verseEnds[n] != verseEnds[0];
  for (size_t i = 1; i <= n; ++i) {
    // Example: verseEnds {0, 30, 100}, two verses, length 1000 gives shares 0.3 and 1.0, so marks
    // 300 and 1000; without usable text ends, four verses share 1000 as 250, 500, 750, 1000.
    const double share = textOfAllVerses ? static_cast<double>(verseEnds[i] - verseEnds[0]) /
                                               static_cast<double>(verseEnds[n] - verseEnds[0])
                                         : static_cast<double>(i) / static_cast<double>(n);
    // nearbyint rounds halves to even in the default rounding mode.
    marks[i] = static_cast<int32_t>(std::abs(std::nearbyint(share * static_cast<double>(length))));
  }
  return marks;
}

void WriteChapterMarks(const std::string& fileName, int chapterBase, TVerseMarks& marks,
                       int64_t length) {
  if (marks.size() < 2) return;
  // The last verse's end is raised to the recording length so the chapter plays to its end; a
  // larger stored end is kept.
  if (marks.back() < length) marks.back() = static_cast<int32_t>(length);
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  TLIFileStream stream(fileName, TOpenMode::ReadWrite);
  // Element 0 is not written; verse i goes to slot chapterBase + i.
  for (size_t i = 1; i < marks.size(); ++i)
    stream.WriteSlot(static_cast<int64_t>(chapterBase) + static_cast<int64_t>(i), marks[i]);
}

void InsertMarkSlot(const std::string& fileName, int64_t k, int64_t lastSlot) {
  if (k < 0 || k >= lastSlot || !RegularFileExists(fileName)) return;
  TLIFileStream stream(fileName, TOpenMode::ReadWrite);
  // From the top down, so that each slot is read before it is overwritten. The slots past the end
  // of the file read -1 and would only be written as -1 again.
  const int64_t top = std::min(stream.Count(), lastSlot) - 1;
  // Slot k keeps its old value, now also copied into k + 1. Example: 10 slots, lastSlot 20, k 3
  // moves slots 9 down to 3 into 10 down to 4.
  for (int64_t i = top; i >= k; --i)
    stream.WriteSlot(i + 1, stream.ReadSlot(i));
}

TPlayRange VersePlayRange(const TVerseMarks& marks, int verse, bool authoring, int64_t length) {
  TPlayRange range;
  if (marks.empty() || verse < 1) return range;
  // A verse past the last mark starts at the last mark and gets no end.
  const size_t start = std::min(static_cast<size_t>(verse) - 1, marks.size() - 1);
  range.From = std::max<int64_t>(marks[start], 0);
  if (static_cast<size_t>(verse) >= marks.size()) return range;
  const int64_t end = marks[static_cast<size_t>(verse)];
  // While authoring, an end below 1 counts as not yet set and leaves To unset.
  if (authoring && end < 1) return range;
  // Example: marks {0, 300, -1}, verse 2, not authoring: From 300, and since -1 < 300, To is the
  // recording length.
  range.To = end >= range.From ? end : length;
  return range;
}
