// SPDX-License-Identifier: GPL-2.0-or-later
#include "RecordFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "PosixFile.h"
#include "RecordFormat.h"

using namespace RecordFormat;

namespace {

// The bytes one block takes in the data file: its length word and a body of at least MinBody
// bytes, even when the length word is smaller, as the ends computed in CheckSlot and CheckChain
// show.
struct TExtent {
  int64_t Start, End;  // End is one past the last byte
  int64_t Record;      // -1 for a free block
};

// Reads the pointer and data files only for reading and gathers what is wrong with them. Slots and
// the free chain each add extents, and the overlap sweep then compares all of them.
class TChecker {
 public:
  TChecker(size_t maxFindings) : maxFindings_(maxFindings) {}

  // When either file cannot be opened, only that is returned. A data file too short for the head
  // still has its slots checked, but its chain is skipped. The overlap sweep comes last because it
  // needs the extents from both walks.
  std::vector<TRecordFinding> Run(const std::string& pointerFileName,
                                  const std::string& dataFileName) {
    if (!pointers_.Open(pointerFileName, TOpenMode::Read, false))
      Add(TRecordProblem::CannotOpen, "cannot open " + pointerFileName);
    if (!data_.Open(dataFileName, TOpenMode::Read, false))
      Add(TRecordProblem::CannotOpen, "cannot open " + dataFileName);
    if (!findings_.empty()) return findings_;
    size_ = data_.Size();
    if (size_ < HeadSize)
      Add(TRecordProblem::NoHead,
          "data file has " + std::to_string(size_) + " bytes, too few for the free-list head");
    CheckSlots();
    if (size_ >= HeadSize) CheckChain();
    CheckOverlaps();
    return findings_;
  }

 private:
  // True once the list holds maxFindings + 1 entries, the TooManyProblems note being the extra
  // one.
  bool Full() const { return findings_.size() > maxFindings_; }

  // With maxFindings 2, the third call first appends the TooManyProblems note, making 3 entries.
  // Full is then true, so that problem and every later one are dropped. The list ends in exactly
  // one note, and with maxFindings 0 the note is its only entry.
  void Add(TRecordProblem problem, std::string text) {
    if (findings_.size() == maxFindings_) {
      findings_.push_back(
          {TRecordProblem::TooManyProblems,
           "more problems not listed (limit " + std::to_string(maxFindings_) + ")"});
    }
    if (Full()) return;
    findings_.push_back({problem, std::move(text)});
  }

  std::optional<uint16_t> Length(int64_t at) const {
    uint8_t b[LengthSize];
    if (data_.ReadAt(at, b, sizeof b) != sizeof b) return std::nullopt;
    return GetLe16(b);
  }

  // Slots are read 4096 at a time, so a huge pointer file never needs one huge buffer. A trailing
  // partial slot is reported but never checked as a slot.
  void CheckSlots() {
    const int64_t bytes = pointers_.Size();
    if (bytes % SlotSize != 0)
      Add(TRecordProblem::StrayPointerBytes,
          "pointer file ends in " + std::to_string(bytes % SlotSize) + " bytes of a partial slot");
    const int64_t count = bytes / SlotSize;
    std::vector<uint8_t> chunk;
    const int64_t perChunk = 4096;
    for (int64_t first = 0; first < count && !Full(); first += perChunk) {
      const int64_t n = std::min(perChunk, count - first);
      chunk.assign(static_cast<size_t>(n * SlotSize), 0);
      size_t got = pointers_.ReadAt(first * SlotSize, chunk.data(), chunk.size());
      for (int64_t k = 0; k < n && !Full(); ++k) {
        // A slot the short read did not cover counts as NoBlock and is skipped like an absent
        // record.
        int32_t slot = static_cast<size_t>((k + 1) * SlotSize) <= got
                           ? GetLe32(chunk.data() + k * SlotSize)
                           : NoBlock;
        CheckSlot(first + k, slot);
      }
    }
  }

  // Only -1 means no record; any other negative offset is bad. The checks go from the offset
  // itself to the length word and then to the body's end, and each check stops at the first
  // problem. For example, a block at 100 with a length word of 3 ends at 102 + max(3, MinBody).
  void CheckSlot(int64_t i, int32_t b) {
    const std::string what = "record " + std::to_string(i) + " at " + std::to_string(b);
    if (b == NoBlock) return;
    if (b < 0) {
      Add(TRecordProblem::BadSlot, what + ": negative offset");
      return;
    }
    if (b < FirstBlockOffset) {
      Add(TRecordProblem::BadSlot, what + ": points into the free-list head");
      return;
    }
    const std::optional<uint16_t> length = Length(b);
    if (!length) {
      Add(TRecordProblem::RecordPastEnd,
          what + ": starts past the end of the data file (" + std::to_string(size_) + " bytes)");
      return;
    }
    if (*length == 0) {
      Add(TRecordProblem::EmptyRecord, what + ": length word 0");
      return;
    }
    const int64_t end = b + LengthSize + std::max<int64_t>(*length, MinBody);
    if (end > size_) {
      Add(TRecordProblem::RecordPastEnd, what + ", length " + std::to_string(*length) +
                                             ": runs past the end of the data file (" +
                                             std::to_string(size_) + " bytes)");
      return;
    }
    // No more blocks fit side by side: a further one overlaps another, and a pointer file padded
    // with copies of one slot must not fill the memory.
    if (static_cast<int64_t>(extents_.size()) >= MaxBlocks()) {
      Add(TRecordProblem::Overlap, what + ": more records than the data file can hold");
      return;
    }
    extents_.push_back({b, end, i});
  }

  // How many blocks of the smallest size fit side by side after the head, plus one.
  int64_t MaxBlocks() const { return (size_ - HeadSize) / MinBlockSize + 1; }

  // Follows links from the head, and a negative link ends the chain normally. `seen` catches a
  // link back to a block already passed, and `limit` caps the walk even without such a link. Each
  // free block becomes an extent with Record -1.
  void CheckChain() {
    std::unordered_set<int64_t> seen;
    // More blocks than fit side by side must overlap somewhere, which the overlap sweep reports.
    const int64_t limit = MaxBlocks();
    int64_t p = HeadOffset;
    for (int64_t steps = 0; steps < limit; ++steps) {
      uint8_t b[LinkSize];
      if (data_.ReadAt(p, b, sizeof b) != sizeof b) return;  // only for a block already flagged
      const int32_t f = GetLe32(b);
      if (f < 0) return;
      const std::string where =
          "free chain link at " + std::to_string(p) + " -> " + std::to_string(f);
      if (seen.count(f) != 0) {
        Add(TRecordProblem::CyclicChain, where + ": the chain loops back to a block it passed");
        return;
      }
      if (f < FirstBlockOffset) {
        Add(TRecordProblem::BrokenChain, where + ": points into the free-list head");
        return;
      }
      const std::optional<uint16_t> length = Length(f);
      if (!length) {
        Add(TRecordProblem::BrokenChain,
            where + ": past the end of the data file (" + std::to_string(size_) + " bytes)");
        return;
      }
      const int64_t end = f + LengthSize + std::max<int64_t>(*length, MinBody);
      if (end > size_) {
        Add(TRecordProblem::BrokenChain, where + ", length " + std::to_string(*length) +
                                             ": runs past the end of the data file (" +
                                             std::to_string(size_) + " bytes)");
        return;
      }
      seen.insert(f);
      extents_.push_back({f, end, -1});
      // The next link is the word right after this block's length word.
      p = f + LengthSize;
    }
  }

  static std::string Describe(const TExtent& e) {
    return e.Record >= 0 ? "record " + std::to_string(e.Record) + " at " + std::to_string(e.Start)
                         : "free block at " + std::to_string(e.Start);
  }

  // Sorting by start and then end puts every overlap next to the extent that reaches furthest so
  // far. For example, with [10,20), [12,15) and [18,30), both later extents start before 20 and
  // are reported against [10,20). The cover then moves to [18,30). A record touching a free block
  // is reported as RecordInFreeBlock.
  void CheckOverlaps() {
    std::sort(extents_.begin(), extents_.end(), [](const TExtent& a, const TExtent& b) {
      return a.Start != b.Start ? a.Start < b.Start : a.End < b.End;
    });
    const TExtent* cover = nullptr;  // of the extents passed, the one that reaches furthest
    for (const TExtent& e : extents_) {
      if (Full()) return;
      if (cover != nullptr && e.Start < cover->End) {
        const bool mixed = (cover->Record < 0) != (e.Record < 0);
        Add(mixed ? TRecordProblem::RecordInFreeBlock : TRecordProblem::Overlap,
            Describe(*cover) + " and " + Describe(e) + " overlap");
      }
      // Pointing into extents_ holds because nothing is added to it during the sweep.
      if (cover == nullptr || e.End > cover->End) cover = &e;
    }
  }

  size_t maxFindings_;
  TPosixFile pointers_, data_;
  int64_t size_ = 0;
  std::vector<TExtent> extents_;
  std::vector<TRecordFinding> findings_;
};

}  // namespace

// Each call uses a fresh checker, and both files are only read.
std::vector<TRecordFinding> CheckRecordFiles(const std::string& pointerFileName,
                                             const std::string& dataFileName, size_t maxFindings) {
  return TChecker(maxFindings).Run(pointerFileName, dataFileName);
}
