// SPDX-License-Identifier: GPL-2.0-or-later
// The audio Bible's verse marks file (Audio/AudioMrk.bin): any bytes read as the marks of
// chapters anywhere in it, the plays they give, marks estimated from any text offsets, chapters
// written back and slots moved up by "Insert a record".

#include <cstdint>
#include <string>
#include <vector>

#include "AudioMarks.h"
#include "FuzzSupport.h"

namespace {

void CheckPlays(const TVerseMarks& marks, bool authoring, int64_t length) {
  for (int verse = 0; verse <= static_cast<int>(marks.size()) + 1; ++verse) {
    const TPlayRange range = VersePlayRange(marks, verse, authoring, length);
    Expect(range.From >= 0, "a play starts at 0 or later");
    Expect(!range.To || *range.To >= range.From || *range.To == length,
           "a play ends after its start or at the end of the recording");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the marks file, operations
  const std::vector<std::string> parts = SplitInput(data, size, 2);
  const std::string name = ScratchDir() + "AudioMrk.bin";
  WriteFile(name, parts[0]);
  TOps ops(parts[1]);
  for (int step = 0; step < 16 && ops.More(); ++step) {
    // Chapters of up to 180 verses within the first few thousand slots keep the file small.
    const int base = ops.Word() % 4096;
    const int count = ops.Byte() % 181;
    const int64_t length = static_cast<int64_t>(ops.Word()) * 64;
    TVerseMarks marks = ReadChapterMarks(name, base, count);
    Expect(marks.size() == static_cast<size_t>(count) + 1, "a chapter has n + 1 marks");
    CheckPlays(marks, (step & 1) != 0, length);

    switch (ops.Byte() % 3) {
      case 0: {
        std::vector<int> ends;
        for (int i = 0, n = ops.Byte() % 182; i < n; ++i)
          ends.push_back(static_cast<int16_t>(ops.Word()));
        const TVerseMarks estimated = EstimateMarks(ends, count, length);
        Expect(estimated.size() == marks.size(), "estimated marks for every verse");
        for (const int32_t mark : estimated)
          Expect(mark >= 0, "estimated marks are not negative");
        CheckPlays(estimated, false, length);
        break;
      }
      case 1:
        WriteChapterMarks(name, base, marks, length);
        Expect(marks.size() < 2 || ReadChapterMarks(name, base, count) == marks,
               "a chapter's marks written read back");
        break;
      default: {
        const int64_t k = 1 + base;
        const int64_t last = k + 1 + ops.Byte();
        const TVerseMarks before = ReadChapterMarks(name, base, 1);
        InsertMarkSlot(name, k, last);
        const TVerseMarks after = ReadChapterMarks(name, base, 2);
        Expect(after[1] == before[1], "the slot a record is inserted at keeps its value");
        Expect(after[2] == before[1], "the slot above takes the value moved up");
        break;
      }
    }
  }
  return 0;
}
