// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Verse lists: one block of unsigned 16-bit values, element 0 the count n, elements 1..n the verse
// numbers, ascending without repetitions. The same layout is stored in the concordance and
// cross-reference files (little-endian there), so a list is read in two reads and combined with
// another in one merge. A list may be absent (no block), which is not the same as empty (a block
// with count 0); each operation below says what it does with an absent list.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class TVerseList {
 public:
  static constexpr size_t MaxCount = 65535;

  // An absent list.
  TVerseList() = default;
  TVerseList(TVerseList&&) noexcept = default;
  TVerseList& operator=(TVerseList&&) noexcept = default;
  TVerseList(const TVerseList&) = delete;
  TVerseList& operator=(const TVerseList&) = delete;

  // A present list of `count` elements, all 0, for a reader to fill through Verses().
  static TVerseList WithCount(uint16_t count);
  // A present list holding `verses` as given (the caller keeps them ascending). More than
  // MaxCount verses raise ERangeError.
  static TVerseList FromVerses(std::span<const uint16_t> verses);
  static TVerseList Of(std::initializer_list<uint16_t> verses);
  // A copy of a raw block (count first), as another part of the program hands it over. A count
  // that runs past the block raises ERangeError.
  static TVerseList FromBlock(std::span<const uint16_t> block);
  // The on-disk form: (count + 1) little-endian 16-bit values. Any other length for the count
  // found in front raises EInputError.
  static TVerseList FromBytes(std::string_view bytes);

  bool Present() const { return block_ != nullptr; }
  bool Absent() const { return block_ == nullptr; }
  // 0 for an absent list.
  uint16_t Count() const { return block_ ? block_[0] : 0; }
  bool Empty() const { return Count() == 0; }
  // Element k, 1 <= k <= Count(), numbered as in the block.
  uint16_t operator[](size_t k) const { return block_[k]; }
  // Elements 1..n; an empty span for an absent list.
  std::span<const uint16_t> Verses() const;
  std::span<uint16_t> Verses();

  // The raw block, count first, BlockSize() values; nullptr and 0 for an absent list.
  const uint16_t* Block() const { return block_.get(); }
  size_t BlockSize() const { return block_ ? size_t{Count()} + 1 : 0; }
  // The on-disk form of the block; empty for an absent list.
  std::string ToBytes() const;

  // Frees the block; the list becomes absent.
  void Free() { block_.reset(); }

 private:
  explicit TVerseList(std::unique_ptr<uint16_t[]> block) : block_(std::move(block)) {}
  std::unique_ptr<uint16_t[]> block_;
};

// A new present list with count 0.
TVerseList NewVerseList();
// Frees the block if there is one; the list becomes absent.
void FreeVerseList(TVerseList& list);
// A new block with the same count and elements; absent for an absent list.
TVerseList CopyVerseList(const TVerseList& list);

// Reads the list stored at byte `offset` of `fileName`: the count, then count numbers. The file is
// opened read-only and closed again. A file that cannot be opened raises EFileOpenError. A count
// that lies past the end of the file, or numbers running past it, are damage: the result is an
// empty (present) list and the damage is reported.
TVerseList LoadVerseList(uint64_t offset, const std::string& fileName);

// True when both lists are present with equal counts and equal elements position by position.
bool VerseListsEqual(const TVerseList& a, const TVerseList& b);
// The number of elements of a that also occur in b; 0 when either is absent.
int CountCommon(const TVerseList& a, const TVerseList& b);

// The operations below replace list a: they build the new block completely, then free the old
// one, and return a.
//
// a := the elements of a that occur in b. Absent b: a unchanged. Absent a stays absent.
TVerseList& IntersectVerseLists(TVerseList& a, const TVerseList& b);
// a := the ascending merge of a and b, each number once. Absent b: a unchanged. Absent a with a
// present b: a becomes a copy of b.
TVerseList& UnionVerseLists(TVerseList& a, const TVerseList& b);
// a := the elements of b that do not occur in a ("b without a"). Absent a removes nothing: a
// becomes a copy of b. Absent b leaves nothing to keep: a becomes absent.
TVerseList& ReverseDifference(TVerseList& a, const TVerseList& b);

// The position (1..Count) of `number` in the list by binary search, or -1 when the list is absent,
// empty or lacks it.
int FindInVerseList(uint16_t number, const TVerseList& list);
