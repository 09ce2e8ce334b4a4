// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A read-only walk over a record file pair that lists what is wrong with it: slots that name no
// readable block, blocks that run past the end of the data file, a free chain that is broken or
// loops, blocks that overlap, records that lie in free blocks. orvella-cli's "records check" and
// the tests use it; it never changes either file.

#include <cstddef>
#include <string>
#include <vector>

enum class TRecordProblem {
  CannotOpen,         // a file of the pair cannot be opened for reading
  NoHead,             // the data file is shorter than its free-list head
  StrayPointerBytes,  // the pointer file ends in a partial slot
  BadSlot,            // a slot holds a negative offset other than -1, or points into the head
  RecordPastEnd,      // a record's block starts or ends past the end of the data file
  EmptyRecord,        // a slot names a block whose length word is 0
  BrokenChain,        // a free-chain link points outside the data file or to a block past its end
  CyclicChain,        // the free chain comes back to a block it has already passed
  Overlap,            // two records, or two free blocks, share bytes
  RecordInFreeBlock,  // a record's block overlaps a free block
  TooManyProblems,    // the walk stopped listing after the limit
};

struct TRecordFinding {
  TRecordProblem Problem;
  std::string Text;  // one line for a person: what and where (record number, offsets)
};

// Empty when the pair is sound. At most `maxFindings` findings are listed; one more,
// TooManyProblems, says that the list was cut.
std::vector<TRecordFinding> CheckRecordFiles(const std::string& pointerFileName,
                                             const std::string& dataFileName,
                                             size_t maxFindings = 1000);
