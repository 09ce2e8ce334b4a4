// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The verse marks of the audio Bible: where each verse ends in its chapter's recording.
//
// The marks file ("Audio/AudioMrk.bin" in the user's data folder, docs/formats/audio-marks.md) is a
// slot stream of signed 32-bit values: slot k belongs to standard index k and holds the position,
// in milliseconds from the start of the chapter's recording, at which that verse ends; -1 is no
// mark. A chapter's marks in memory are n + 1 values for its n verses: [0] = 0 (the start) and [i]
// the end of verse i, so that verse i plays from [i - 1] to [i].

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using TVerseMarks = std::vector<int32_t>;

// The marks of the chapter whose verse 0 is standard index `chapterBase`, with `verseCount`
// verses: n + 1 zeros with [1] = -1 (no marks), then, when the file exists, [i] = slot
// chapterBase + i for i = 1 to n (a slot past the end of the file reads -1).
TVerseMarks ReadChapterMarks(const std::string& fileName, int chapterBase, int verseCount);
// Whether the marks read can be used as they are: the chapter's first verse has a mark.
bool HasStoredMarks(const TVerseMarks& marks);

// Marks estimated from the text of the chapter in a Bible window: `verseEnds`[0] is where verse 1
// begins and `verseEnds`[i] where verse i ends. [i] = (p(i) - p(0)) / (p(n) - p(0)) * length,
// rounded to the nearest integer (halves to even), made positive. Without the text of all n
// verses, or without any text, the verses share the recording equally.
TVerseMarks EstimateMarks(const std::vector<int>& verseEnds, int verseCount, int64_t length);

// Saves a chapter's marks: a last mark below `length` becomes `length` (in `marks` too), then slot
// chapterBase + i := [i] for i = 1 to n. The file and its folder are created when missing. The file
// is replaced as a whole, so that a kill or a failed write leaves the old marks or the new ones.
// Throws EFileOpenError (a file that cannot be read) or EWriteError.
void WriteChapterMarks(const std::string& fileName, int chapterBase, TVerseMarks& marks,
                       int64_t length);

// Makes room for a verse at standard index k: slots k to lastSlot - 1 move one place up (slot
// lastSlot, the standard structure's last verse, is overwritten), slot k keeps its value. Slots
// past the end of the file are -1 already and stay so. No file: nothing to move. Replaced as a
// whole, like WriteChapterMarks. Throws EFileOpenError or EWriteError.
void InsertMarkSlot(const std::string& fileName, int64_t k, int64_t lastSlot);

// What a verse plays: from its start to its end, or to the end of the recording when there is no
// end.
struct TPlayRange {
  int64_t From = 0;
  std::optional<int64_t> To;
  bool operator==(const TPlayRange&) const = default;
};

// The range of verse `verse` (1 to n): from [verse - 1] (at least 0). The end: none when the marks
// have no index `verse`; none in authoring mode when [verse] is below 1; else [verse] when it is
// not below the start, else `length`. A verse past n + 1 plays from the last mark to the end.
TPlayRange VersePlayRange(const TVerseMarks& marks, int verse, bool authoring, int64_t length);
