// SPDX-License-Identifier: GPL-2.0-or-later
#include "AudioMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "AtomicFile.h"
#include "EngineErrors.h"
#include "FileRoutines.h"
#include "LIFileStream.h"
#include "ProgramFolders.h"

namespace {

// The marks file as a whole, changed in memory and written back in one piece, so that a kill or a
// failed write at any instant leaves the old file or the new one (a chapter's marks half written
// would mix two recordings' timings). The file is small: one slot per verse of the standard
// structure.
class TMarksImage {
 public:
  explicit TMarksImage(const std::string& fileName) : fileName_(fileName) {
    if (!RegularFileExists(fileName)) {
      if (!CreateFolderFor(fileName)) throw EWriteError(fileName);
      return;
    }
    std::optional<std::string> bytes = ReadWholeFile(fileName);
    // A file that is there but cannot be read must not be replaced by one without its marks.
    if (!bytes) throw EFileOpenError(fileName);
    bytes_ = std::move(*bytes);
  }

  int64_t Count() const { return static_cast<int64_t>(bytes_.size() / 4); }

  int32_t Read(int64_t i) const {
    if (i < 0 || i >= Count()) return -1;
    uint32_t value = 0;
    for (int b = 3; b >= 0; --b)
      value = value << 8 | static_cast<uint8_t>(bytes_[static_cast<size_t>(i * 4 + b)]);
    return static_cast<int32_t>(value);
  }

  // Slots between the end of the file and i become -1, as in the slot stream.
  void Write(int64_t i, int32_t value) {
    const size_t at = static_cast<size_t>(i) * 4;
    if (bytes_.size() < at + 4) bytes_.resize(at + 4, '\xFF');
    const auto bits = static_cast<uint32_t>(value);
    for (size_t b = 0; b < 4; ++b)
      bytes_[at + b] = static_cast<char>(bits >> (8 * b) & 0xFF);
  }

  void Save() const {
    if (!WriteFileAtomically(fileName_, bytes_)) throw EWriteError(fileName_);
  }

 private:
  std::string fileName_;
  std::string bytes_;
};

}  // namespace

TVerseMarks ReadChapterMarks(const std::string& fileName, int chapterBase, int verseCount) {
  TVerseMarks marks(static_cast<size_t>(std::max(verseCount, 0)) + 1, 0);
  if (verseCount < 1) return marks;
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
    const double share = textOfAllVerses ? static_cast<double>(verseEnds[i] - verseEnds[0]) /
                                               static_cast<double>(verseEnds[n] - verseEnds[0])
                                         : static_cast<double>(i) / static_cast<double>(n);
    // nearbyint rounds halves to even in the default rounding mode. Offsets that do not grow give
    // shares beyond the recording; a mark stays within what a slot holds.
    const double mark = std::abs(std::nearbyint(share * static_cast<double>(length)));
    marks[i] = static_cast<int32_t>(std::min(mark, static_cast<double>(INT32_MAX)));
  }
  return marks;
}

void WriteChapterMarks(const std::string& fileName, int chapterBase, TVerseMarks& marks,
                       int64_t length) {
  if (marks.size() < 2) return;
  if (marks.back() < length) marks.back() = static_cast<int32_t>(length);
  TMarksImage image(fileName);
  for (size_t i = 1; i < marks.size(); ++i)
    image.Write(static_cast<int64_t>(chapterBase) + static_cast<int64_t>(i), marks[i]);
  image.Save();
}

void InsertMarkSlot(const std::string& fileName, int64_t k, int64_t lastSlot) {
  if (k < 0 || k >= lastSlot || !RegularFileExists(fileName)) return;
  TMarksImage image(fileName);
  // From the top down, so that each slot is read before it is overwritten. The slots past the end
  // of the file read -1 and would only be written as -1 again.
  const int64_t top = std::min(image.Count(), lastSlot) - 1;
  for (int64_t i = top; i >= k; --i)
    image.Write(i + 1, image.Read(i));
  image.Save();
}

TPlayRange VersePlayRange(const TVerseMarks& marks, int verse, bool authoring, int64_t length) {
  TPlayRange range;
  if (marks.empty() || verse < 1) return range;
  const size_t start = std::min(static_cast<size_t>(verse) - 1, marks.size() - 1);
  range.From = std::max<int64_t>(marks[start], 0);
  if (static_cast<size_t>(verse) >= marks.size()) return range;
  const int64_t end = marks[static_cast<size_t>(verse)];
  if (authoring && end < 1) return range;
  range.To = end >= range.From ? end : length;
  return range;
}
