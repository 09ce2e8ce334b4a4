// SPDX-License-Identifier: GPL-2.0-or-later
#include "RecordFileCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RFileStream.h"
#include "RecordFixture.h"
#include "TempDir.h"

namespace {

// Each is a used block with a four-byte body, 6 bytes in all (a 2-byte length word plus the body),
// so one placed right after the 4-byte head starts at offset 4 and the block after it at 10.
const std::string A = UsedBlock("AAAA"), Z = UsedBlock("ZZZZ");

// Keeps only the problem kind of each finding, in order, so a whole result can be compared against
// an expected list in one assertion.
std::vector<TRecordProblem> Problems(const std::vector<TRecordFinding>& findings) {
  std::vector<TRecordProblem> problems;
  for (const TRecordFinding& f : findings)
    problems.push_back(f.Problem);
  return problems;
}

}  // namespace

TEST(RecordFileCheckTest, ASoundPairHasNoFindings) {
  TTempDir dir;
  TPairFiles files(dir.File("pair"));
  {
    // The stream lives only inside this scope, so it is destroyed before the check reads the
    // files.
    auto pair = TRFileStream::CreateFromBase(files.Base, TOpenMode::ReadWrite);
    for (int i = 0; i < 10; ++i)
      pair->WriteRecord(i, std::string(static_cast<size_t>(i + 1), 'x'));
    pair->DeleteRecord(2);
    pair->DeleteRecord(7);
    pair->DeleteRecord(9);  // a free block at the end
  }
  EXPECT_TRUE(CheckRecordFiles(files.Pointers, files.Data).empty());

  // Free blocks whose length word is below 4 still own 4 bytes; gaps are not damage.
  files.Write(Le32s({-1, 20}),
              Le32(4) + FreeBlock(2, 14) + std::string(4, '?') + FreeBlock(0, -1) + A);
  // In the pair just written, the head 4 leads to a block whose length word is 2 but which spans
  // 4..10. The four '?' bytes at 10..14 belong to no block. Its link 14 leads to a block with
  // length word 0 that spans 14..20 and whose link -1 ends the chain, and slot 1 points at A at
  // 20.
  EXPECT_TRUE(CheckRecordFiles(files.Pointers, files.Data).empty());
}

TEST(RecordFileCheckTest, EachKindOfDamageIsFound) {
  using P = TRecordProblem;
  // Each case is one damaged pair and the single problem it must yield. In "slot into the head",
  // slot 1 points inside the 4-byte head. A record with length word 2 still owns 4 body bytes, so
  // data ending right after "ab" runs past the end. In "free blocks overlap", the block at 4 with
  // length 10 spans 4..16 and its link 8 points inside it. A slot of 10 either lands on a free
  // block or falls inside the free block that spans 4..16.
  struct {
    const char* Name;
    std::string Pointers, Data;
    std::vector<TRecordProblem> Expected;
  } cases[] = {
      {"slot past the end", Le32s({100}), Le32(-1) + A, {P::RecordPastEnd}},
      {"negative slot", Le32s({-5}), Le32(-1), {P::BadSlot}},
      {"slot into the head", Le32s({1}), Le32(-1) + A, {P::BadSlot}},
      {"length word 0", Le32s({4}), Le32(-1) + Le16(0) + "abcd", {P::EmptyRecord}},
      {"record running past the end", Le32s({4}), Le32(-1) + Le16(9) + "abcd", {P::RecordPastEnd}},
      {"short record without its padding",
       Le32s({4}),
       Le32(-1) + Le16(2) + "ab",
       {P::RecordPastEnd}},
      {"partial slot", Le32(4) + "\x01", Le32(-1) + A, {P::StrayPointerBytes}},
      {"no head", "", "\xFF", {P::NoHead}},
      {"head past the end", Le32s({4}), Le32(1000) + A, {P::BrokenChain}},
      {"link into the head", Le32s({-1}), Le32(4) + FreeBlock(4, 2), {P::BrokenChain}},
      {"free block running past the end",
       Le32s({-1}),
       Le32(4) + Le16(40) + Le32(-1),
       {P::BrokenChain}},
      {"self-loop", Le32s({10}), Le32(4) + FreeBlock(4, 4) + Z, {P::CyclicChain}},
      {"two-block loop",
       Le32s({-1}),
       Le32(4) + FreeBlock(4, 10) + FreeBlock(4, 4),
       {P::CyclicChain}},
      {"two records share a block", Le32s({4, 4}), Le32(-1) + A, {P::Overlap}},
      {"records overlap",
       Le32s({4, 8}),
       Le32(-1) + Le16(8) + "AA" + UsedBlock("BBBB"),
       {P::Overlap}},
      {"free blocks overlap",
       Le32s({16}),
       Le32(4) + Le16(10) + Le32(8) + Le32(-1) + std::string(2, '\0') + Z,
       {P::Overlap}},
      {"record is a free block",
       Le32s({4, 10}),
       Le32(10) + A + FreeBlock(4, -1),
       {P::RecordInFreeBlock}},
      {"record inside a free block",
       Le32s({10}),
       Le32(4) + Le16(10) + Le32(-1) + Le16(2) + std::string("ab\0\0", 4),
       {P::RecordInFreeBlock}},
  };
  TTempDir dir;
  TPairFiles files(dir.File("pair"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    files.Write(c.Pointers, c.Data);
    std::vector<TRecordFinding> findings = CheckRecordFiles(files.Pointers, files.Data);
    EXPECT_EQ(Problems(findings), c.Expected);
    // Every finding must carry a readable message, not only a kind.
    for (const TRecordFinding& f : findings)
      EXPECT_FALSE(f.Text.empty());
    EXPECT_EQ(files.PointerBytes(), c.Pointers);  // the check changes nothing
    EXPECT_EQ(files.DataBytes(), c.Data);
  }
}

TEST(RecordFileCheckTest, MissingFilesAndLongListsAreReportedPlainly) {
  TTempDir dir;
  TPairFiles files(dir.File("pair"));
  // Nothing has been written to the pair yet, and the check reports CannotOpen twice instead of
  // failing.
  EXPECT_EQ(Problems(CheckRecordFiles(files.Pointers, files.Data)),
            (std::vector<TRecordProblem>{TRecordProblem::CannotOpen, TRecordProblem::CannotOpen}));

  std::string pointers;
  for (int i = 0; i < 50; ++i)
    pointers += Le32(5000 + i);
  files.Write(pointers, Le32(-1));
  // All fifty slots point past a data file that holds only its head, so each one is RecordPastEnd.
  // With a limit of 10, the check returns the first ten and one closing TooManyProblems, 11 in
  // all.
  std::vector<TRecordFinding> findings = CheckRecordFiles(files.Pointers, files.Data, 10);
  ASSERT_EQ(findings.size(), 11u);
  EXPECT_EQ(findings[9].Problem, TRecordProblem::RecordPastEnd);
  EXPECT_EQ(findings[10].Problem, TRecordProblem::TooManyProblems);
}
