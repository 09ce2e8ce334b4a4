// SPDX-License-Identifier: GPL-2.0-or-later
#include "AudioMarks.h"

#include <gtest/gtest.h>

#include "EngineErrors.h"
#include "RecordFixture.h"
#include "TempDir.h"

TEST(AudioMarksTest, AChaptersMarksAreItsSlotsAfterItsBase) {
  TTempDir dir;
  const std::string file = dir.File("AudioMrk.bin");
  // No file: no marks.
  EXPECT_EQ(ReadChapterMarks(file, 10, 3), (TVerseMarks{0, -1, 0, 0}));
  EXPECT_FALSE(HasStoredMarks(ReadChapterMarks(file, 10, 3)));

  WriteFileBytes(file, Le32s({-1, 100, 200, 300, 400, 500}));
  EXPECT_EQ(ReadChapterMarks(file, 1, 3), (TVerseMarks{0, 200, 300, 400}));
  EXPECT_TRUE(HasStoredMarks(ReadChapterMarks(file, 1, 3)));
  // Slots past the end read -1.
  EXPECT_EQ(ReadChapterMarks(file, 4, 3), (TVerseMarks{0, 500, -1, -1}));
  EXPECT_FALSE(HasStoredMarks(ReadChapterMarks(file, 5, 2)));
  EXPECT_EQ(ReadChapterMarks(file, 0, 0), (TVerseMarks{0}));
}

TEST(AudioMarksTest, SavingRaisesTheLastMarkToTheLengthAndPadsTheFile) {
  TTempDir dir;
  const std::string file = dir.File("Audio/AudioMrk.bin");  // the folder is made too
  TVerseMarks marks{0, 5000, 9000, 14000};
  WriteChapterMarks(file, 2, marks, 15000);
  EXPECT_EQ(marks, (TVerseMarks{0, 5000, 9000, 15000}));
  EXPECT_EQ(ReadFileBytes(file), Le32s({-1, -1, -1, 5000, 9000, 15000}));

  // A last mark past the length stays; the slots around the chapter keep their values.
  marks = {0, 700, 800};
  WriteChapterMarks(file, 0, marks, 600);
  EXPECT_EQ(ReadFileBytes(file), Le32s({-1, 700, 800, 5000, 9000, 15000}));

  // A file that cannot be written raises the error the caller shows.
  WriteFileBytes(dir.File("NotAFolder"), "x");
  EXPECT_THROW(WriteChapterMarks(dir.File("NotAFolder/AudioMrk.bin"), 0, marks, 600), EWriteError);
}

TEST(AudioMarksTest, InsertingASlotMovesTheRestUp) {
  TTempDir dir;
  const std::string file = dir.File("AudioMrk.bin");
  constexpr int64_t Last = 38766;  // the standard structure's last verse
  InsertMarkSlot(file, 1, Last);   // no file: nothing to move, nothing made
  EXPECT_FALSE(FileExists(file));

  WriteFileBytes(file, Le32s({10, 11, 12, 13}));
  InsertMarkSlot(file, 1, Last);
  EXPECT_EQ(ReadFileBytes(file), Le32s({10, 11, 11, 12, 13}));
  InsertMarkSlot(file, 5, Last);  // past the values: the file only grows by the -1 it reads there
  EXPECT_EQ(ReadFileBytes(file), Le32s({10, 11, 11, 12, 13}));

  // At the top of the range the last slot is pushed out.
  TVerseMarks top{0, 1, 2};
  WriteChapterMarks(file, Last - 2, top, 0);
  InsertMarkSlot(file, Last - 1, Last);
  EXPECT_EQ(ReadChapterMarks(file, Last - 2, 2), (TVerseMarks{0, 1, 1}));
  EXPECT_EQ(ReadFileBytes(file).size(), static_cast<size_t>(4 * (Last + 1)));
}

TEST(AudioMarksTest, EstimatedMarksShareTheRecordingByTextLength) {
  // p(0) = 10 where verse 1 begins; verses 2 and 3 end at the same offset.
  EXPECT_EQ(EstimateMarks({10, 30, 60, 60, 110}, 4, 10000),
            (TVerseMarks{0, 2000, 5000, 5000, 10000}));
  // Halves round to even: 1/4 and 3/4 of 10 ms.
  EXPECT_EQ(EstimateMarks({0, 1, 2, 3, 4}, 4, 10), (TVerseMarks{0, 2, 5, 8, 10}));
  EXPECT_EQ(EstimateMarks({0, 1, 3}, 2, 3), (TVerseMarks{0, 1, 3}));
  // Offsets that fall back below the start give positive marks.
  EXPECT_EQ(EstimateMarks({10, 5, 20}, 2, 100), (TVerseMarks{0, 50, 100}));
  // Offsets far beyond the last verse's end: the marks stay within a slot.
  EXPECT_EQ(EstimateMarks({0, 30000, 1}, 2, 3600000), (TVerseMarks{0, INT32_MAX, 3600000}));
  // Without the text of every verse, or without any text, the verses share equally.
  EXPECT_EQ(EstimateMarks({}, 3, 9000), (TVerseMarks{0, 3000, 6000, 9000}));
  EXPECT_EQ(EstimateMarks({0, 10}, 3, 9000), (TVerseMarks{0, 3000, 6000, 9000}));
  EXPECT_EQ(EstimateMarks({7, 7, 7}, 2, 100), (TVerseMarks{0, 50, 100}));
  EXPECT_EQ(EstimateMarks({}, 0, 100), (TVerseMarks{0}));
}

TEST(AudioMarksTest, AVersePlaysFromTheMarkBeforeItToItsOwn) {
  const TVerseMarks marks{0, 5000, 9000, 15000};
  EXPECT_EQ(VersePlayRange(marks, 1, false, 15000), (TPlayRange{0, 5000}));
  EXPECT_EQ(VersePlayRange(marks, 2, false, 15000), (TPlayRange{5000, 9000}));
  EXPECT_EQ(VersePlayRange(marks, 3, false, 15000), (TPlayRange{9000, 15000}));
  // A verse the marks do not reach plays to the end.
  EXPECT_EQ(VersePlayRange(marks, 4, false, 15000), (TPlayRange{15000, std::nullopt}));
  EXPECT_EQ(VersePlayRange(marks, 9, false, 15000), (TPlayRange{15000, std::nullopt}));
  // An end below the start plays to the end of the recording.
  EXPECT_EQ(VersePlayRange({0, 5000, 4000}, 2, false, 15000), (TPlayRange{5000, 15000}));
  // In authoring mode a verse without its end mark plays on to the end.
  EXPECT_EQ(VersePlayRange({0, 5000, 0}, 2, true, 15000), (TPlayRange{5000, std::nullopt}));
  EXPECT_EQ(VersePlayRange({0, 5000, 0}, 2, false, 15000), (TPlayRange{5000, 15000}));
  // A missing mark before the verse starts at the beginning.
  EXPECT_EQ(VersePlayRange({0, -1, 3000}, 2, false, 15000), (TPlayRange{0, 3000}));
}
