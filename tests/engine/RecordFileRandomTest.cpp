// SPDX-License-Identifier: GPL-2.0-or-later
// Thousands of writes and deletes on one pair, checked against a plain map: every record must
// read back as last written and the pair must stay sound.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "CapturePrompts.h"
#include "RFileStream.h"
#include "RecordFileCheck.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

// Draws a length from a skewed mix. 25% are empty, which deletes; 15% are 1 to 3 bytes, below the
// 4-byte minimum body; 50% are 4 to 40; 9% are 41 to 700; and 1% lie near 65535, the largest value
// a 16-bit length word holds.
std::string RandomRecord(std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 99), byte(0, 255);
  int k = kind(random);
  size_t length = k < 25   ? 0  // delete by writing nothing
                  : k < 40 ? std::uniform_int_distribution<size_t>(1, 3)(random)
                  : k < 90 ? std::uniform_int_distribution<size_t>(4, 40)(random)
                  : k < 99 ? std::uniform_int_distribution<size_t>(41, 700)(random)
                           : std::uniform_int_distribution<size_t>(60000, 65535)(random);
  std::string bytes(length, '\0');
  for (char& c : bytes)
    c = static_cast<char>(byte(random));
  return bytes;
}

// Walks every record number, not only the model's keys, so a record that should be absent must
// read back empty with length 0. ASSERT_EQ returns from this helper only, and the calling test
// goes on after a mismatch.
void ExpectMatchesModel(TRFileStream& pair, const std::map<int, std::string>& model, int records) {
  for (int i = 0; i < records; ++i) {
    auto found = model.find(i);
    const std::string expected = found == model.end() ? std::string() : found->second;
    ASSERT_EQ(pair.ReadRecordText(i), expected) << "record " << i;
    ASSERT_EQ(pair.RecordLength(i), expected.size()) << "record " << i;
  }
}

}  // namespace

TEST(RecordFileRandomTest, RecordsReadBackAsLastWrittenAndThePairStaysSound) {
  TTempDir dir;
  TPairFiles files(dir.File("random"));
  TCapturePrompts prompts;
  // A fixed seed makes every run replay the same sequence of steps, so a failure can be
  // reproduced.
  std::mt19937 random(20240611);
  constexpr int Records = 60;
  // About one step in ten deletes through DeleteRecord and the rest write. An empty write deletes
  // too, which the model mirrors by erasing.
  std::uniform_int_distribution<int> number(0, Records - 1), action(0, 9);
  std::map<int, std::string> model;

  // Unflushed: the order of writes is the same, and thousands of flushes would only cost time.
  auto open = [&] {
    return TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite, TWriteSync::Unflushed);
  };
  auto pair = open();
  for (int step = 1; step <= 3000; ++step) {
    const int i = number(random);
    if (action(random) == 0) {
      pair->DeleteRecord(i);
      model.erase(i);
    } else {
      std::string bytes = RandomRecord(random);
      pair->WriteRecord(i, bytes);
      if (bytes.empty())
        model.erase(i);
      else
        model[i] = bytes;
    }
    // Every 500 steps the stream's reads are compared with the model, and the files on disk are
    // checked, each finding being reported with its message. At steps 1500 and 3000 the stream is
    // replaced by a freshly opened one, so the reads that follow start from the files alone.
    if (step % 500 == 0) {
      SCOPED_TRACE("after step " + std::to_string(step));
      ExpectMatchesModel(*pair, model, Records);
      std::vector<TRecordFinding> findings = CheckRecordFiles(files.Pointers, files.Data);
      for (const TRecordFinding& f : findings)
        ADD_FAILURE() << f.Text;
      if (step % 1500 == 0) pair = open();
    }
  }
  ExpectMatchesModel(*pair, model, Records);
  // No step of the run may have raised a prompt.
  EXPECT_TRUE(prompts.Messages.empty());
}
