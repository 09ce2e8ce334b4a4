// SPDX-License-Identifier: GPL-2.0-or-later
#include "VerseList.h"

#include <algorithm>

#include "EngineErrors.h"
#include "PosixFile.h"

namespace {

std::unique_ptr<uint16_t[]> NewBlock(size_t count) {
  // One extra element holds the count in front; make_unique for arrays value-initialises, so every
  // verse starts at 0.
  auto block = std::make_unique<uint16_t[]>(count + 1);  // zeroed
  block[0] = static_cast<uint16_t>(count);
  return block;
}

uint16_t ReadLe16(const unsigned char* p) {
  // Low byte first: the bytes 0x34 0x12 give 0x1234.
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

TVerseList TVerseList::WithCount(uint16_t count) {
  return TVerseList(NewBlock(count));
}

TVerseList TVerseList::FromVerses(std::span<const uint16_t> verses) {
  if (verses.size() > MaxCount)
    throw ERangeError("Verse list of " + std::to_string(verses.size()) + " verses");
  TVerseList list = WithCount(static_cast<uint16_t>(verses.size()));
  // Copying starts after the count, since Verses() skips element 0.
  std::copy(verses.begin(), verses.end(), list.Verses().begin());
  return list;
}

TVerseList TVerseList::Of(std::initializer_list<uint16_t> verses) {
  return FromVerses(std::span<const uint16_t>(verses.begin(), verses.size()));
}

TVerseList TVerseList::FromBlock(std::span<const uint16_t> block) {
  // The emptiness test comes first so that reading block[0] stays in bounds; {2, 5, 9} passes,
  // while {3, 5, 9} throws.
  if (block.empty() || size_t{block[0]} > block.size() - 1)
    throw ERangeError("Verse list block shorter than its count");
  return FromVerses(block.subspan(1, block[0]));
}

TVerseList TVerseList::FromBytes(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // The length must be exactly two bytes per value, count included: a count of 3 needs 8 bytes.
  if (bytes.size() < 2 || bytes.size() != 2 * (size_t{ReadLe16(p)} + 1))
    throw EInputError("Verse list bytes do not match their count");
  TVerseList list = WithCount(ReadLe16(p));
  // k starts at 1 because WithCount has already written the count into element 0.
  for (size_t k = 1; k < list.BlockSize(); ++k)
    list.block_[k] = ReadLe16(p + 2 * k);
  return list;
}

std::span<const uint16_t> TVerseList::Verses() const {
  if (!block_) return {};
  return {block_.get() + 1, Count()};
}

std::span<uint16_t> TVerseList::Verses() {
  if (!block_) return {};
  return {block_.get() + 1, Count()};
}

std::string TVerseList::ToBytes() const {
  std::string bytes;
  bytes.reserve(2 * BlockSize());
  for (size_t k = 0; k < BlockSize(); ++k) {
    // Low byte then high byte, the inverse of ReadLe16; an absent list has BlockSize 0 and gives
    // an empty string.
    bytes += static_cast<char>(block_[k] & 0xFF);
    bytes += static_cast<char>(block_[k] >> 8);
  }
  return bytes;
}

TVerseList NewVerseList() {
  return TVerseList::WithCount(0);
}

void FreeVerseList(TVerseList& list) {
  list.Free();
}

TVerseList CopyVerseList(const TVerseList& list) {
  if (list.Absent()) return {};
  return TVerseList::FromVerses(list.Verses());
}

TVerseList LoadVerseList(uint64_t offset, const std::string& fileName) {
  TPosixFile file;
  if (!file.Open(fileName, TOpenMode::Read, false)) throw EFileOpenError(fileName);
  // A negative size is taken as 0, which the check below then reports as damage.
  const uint64_t fileSize = static_cast<uint64_t>(std::max<int64_t>(file.Size(), 0));
  const std::string where = "verse list at " + std::to_string(offset) + " in " + fileName;
  // Written as a subtraction rather than offset + 2 > fileSize, so the test cannot overflow.
  if (offset > fileSize || fileSize - offset < 2) {
    ReportDamage(where, "count lies past the end of the file");
    return NewVerseList();
  }
  unsigned char countBytes[2];
  if (file.ReadAt(static_cast<int64_t>(offset), countBytes, 2) != 2) {
    ReportDamage(where, "count cannot be read");
    return NewVerseList();
  }
  const uint16_t count = ReadLe16(countBytes);
  // The division avoids overflow: with fileSize 10 and offset 0, the 8 bytes after the count hold
  // 4 numbers, so a count of 5 is damage.
  if ((fileSize - offset - 2) / 2 < count) {
    ReportDamage(where, "count " + std::to_string(count) + " runs past the end of the file");
    return NewVerseList();
  }
  std::string bytes(2 * size_t{count}, '\0');
  if (file.ReadAt(static_cast<int64_t>(offset) + 2, bytes.data(), bytes.size()) != bytes.size()) {
    ReportDamage(where, "verses cannot be read");
    return NewVerseList();
  }
  TVerseList list = TVerseList::WithCount(count);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::span<uint16_t> verses = list.Verses();
  for (size_t k = 0; k < count; ++k)
    verses[k] = ReadLe16(p + 2 * k);
  return list;
}

bool VerseListsEqual(const TVerseList& a, const TVerseList& b) {
  // Two absent lists count as unequal.
  if (a.Absent() || b.Absent() || a.Count() != b.Count()) return false;
  return std::equal(a.Verses().begin(), a.Verses().end(), b.Verses().begin());
}

// The walks below index both lists from 1 as the blocks do; each is one pass over each list, so
// they end and stay within the blocks even on lists that are not sorted (damaged files); the
// result is then merely not meaningful.

int CountCommon(const TVerseList& a, const TVerseList& b) {
  if (a.Absent() || b.Absent()) return 0;
  const size_t na = a.Count(), nb = b.Count();
  int common = 0;
  size_t j = 1;
  // A merge walk in which j only moves forward: a {2, 5, 7} and b {5, 7, 9} give 2.
  for (size_t i = 1; i <= na; ++i) {
    const uint16_t x = a[i];
    while (j <= nb && b[j] < x)
      ++j;
    if (j <= nb && b[j] == x) ++common;
  }
  return common;
}

TVerseList& IntersectVerseLists(TVerseList& a, const TVerseList& b) {
  if (a.Absent() || b.Absent()) return a;
  // The common elements are counted first so the new block has its exact size; the count is at
  // most a.Count(), so it fits the cast.
  TVerseList result = TVerseList::WithCount(static_cast<uint16_t>(CountCommon(a, b)));
  std::span<uint16_t> out = result.Verses();
  const size_t na = a.Count(), nb = b.Count();
  size_t j = 1, k = 0;
  for (size_t i = 1; i <= na; ++i) {
    const uint16_t x = a[i];
    while (j <= nb && b[j] < x)
      ++j;
    if (j <= nb && b[j] == x) out[k++] = x;
  }
  // The move frees a's old block only after the result is complete.
  a = std::move(result);
  return a;
}

namespace {

// One walk of the union: `emit` receives the result in order; it returns false to stop.
template <typename TEmit>
void UnionWalk(const TVerseList& a, const TVerseList& b, TEmit emit) {
  const size_t na = a.Count(), nb = b.Count();
  size_t j = 1;
  for (size_t i = 1; i <= na; ++i) {
    const uint16_t x = a[i];
    while (j <= nb && b[j] < x)
      if (!emit(b[j++])) return;
    // An equal element advances both lists, so it is emitted once: a {1, 3} and b {2, 3, 4} give
    // 1, 2, 3, 4.
    if (j <= nb && b[j] == x) ++j;
    if (!emit(x)) return;
  }
  while (j <= nb)
    if (!emit(b[j++])) return;
}

}  // namespace

TVerseList& UnionVerseLists(TVerseList& a, const TVerseList& b) {
  if (b.Absent()) return a;
  if (a.Absent()) {
    a = CopyVerseList(b);
    return a;
  }
  size_t size = 0;
  // The first walk only counts, and stops once the count passes MaxCount, so size never exceeds
  // MaxCount + 1.
  UnionWalk(a, b, [&size](uint16_t) { return ++size <= TVerseList::MaxCount; });
  if (size > TVerseList::MaxCount) {
    // Only lists with repeated or unsorted numbers get here: ascending verse numbers 1..65535
    // always fit. Keep what fits rather than wrap the count.
    ReportDamage("UnionVerseLists", "result longer than a verse list can hold");
    size = TVerseList::MaxCount;
  }
  TVerseList result = TVerseList::WithCount(static_cast<uint16_t>(size));
  std::span<uint16_t> out = result.Verses();
  size_t k = 0;
  // The second walk fills the block, stopping when out is full, which happens early only after the
  // size was cut to MaxCount.
  UnionWalk(a, b, [&out, &k](uint16_t x) {
    if (k == out.size()) return false;
    out[k++] = x;
    return true;
  });
  a = std::move(result);
  return a;
}

namespace {

template <typename TEmit>
void ReverseDifferenceWalk(const TVerseList& a, const TVerseList& b, TEmit emit) {
  const size_t na = a.Count(), nb = b.Count();
  size_t i = 1;
  // Walks b and drops what is found in a: a {2, 4} and b {1, 2, 3} give {1, 3}.
  for (size_t j = 1; j <= nb; ++j) {
    const uint16_t y = b[j];
    while (i <= na && a[i] < y)
      ++i;
    if (i <= na && a[i] == y)
      ++i;
    else
      emit(y);
  }
}

}  // namespace

TVerseList& ReverseDifference(TVerseList& a, const TVerseList& b) {
  if (b.Absent()) {
    a.Free();
    return a;
  }
  if (a.Absent()) {
    a = CopyVerseList(b);
    return a;
  }
  size_t size = 0;
  ReverseDifferenceWalk(a, b, [&size](uint16_t) { ++size; });
  // At most b.Count() elements are emitted, so the size fits the cast.
  TVerseList result = TVerseList::WithCount(static_cast<uint16_t>(size));
  std::span<uint16_t> out = result.Verses();
  size_t k = 0;
  ReverseDifferenceWalk(a, b, [&out, &k](uint16_t y) { out[k++] = y; });
  a = std::move(result);
  return a;
}

int FindInVerseList(uint16_t number, const TVerseList& list) {
  if (list.Empty()) return -1;
  size_t lo = 1, hi = list.Count();
  // This narrows lo..hi until they are adjacent or equal; a one-element list skips the loop. To
  // find 12 in {3, 8, 12}: mid 2, 12 > 8, so lo becomes 2, then hi 3 matches.
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    if (number > list[mid])
      lo = mid;
    else
      hi = mid;
  }
  if (list[lo] == number) return static_cast<int>(lo);
  if (list[hi] == number) return static_cast<int>(hi);
  return -1;
}
