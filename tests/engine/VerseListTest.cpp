// SPDX-License-Identifier: GPL-2.0-or-later
#include "VerseList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineErrors.h"
#include "TempDir.h"

namespace {

// Copies the verses, without the leading count, into a vector so they can be compared.
std::vector<uint16_t> Elements(const TVerseList& list) {
  return {list.Verses().begin(), list.Verses().end()};
}

using V = std::vector<uint16_t>;

// Little-endian 16-bit values as file bytes.
std::string Le16(std::initializer_list<uint16_t> values) {
  // Each value becomes two bytes, low byte first.
  std::string bytes;
  for (uint16_t v : values) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  }
  return bytes;
}

}  // namespace

TEST(VerseListTest, AbsentAndEmptyAreDistinct) {
  TVerseList absent;
  TVerseList empty = NewVerseList();
  EXPECT_TRUE(absent.Absent());
  // An absent list has no block at all.
  EXPECT_EQ(absent.Block(), nullptr);
  EXPECT_EQ(absent.BlockSize(), 0u);
  EXPECT_TRUE(empty.Present());
  // An empty list still owns a block of one word, and that word holds the count 0.
  ASSERT_EQ(empty.BlockSize(), 1u);
  EXPECT_EQ(empty.Block()[0], 0);
  EXPECT_EQ(absent.Count(), 0);
  EXPECT_EQ(empty.Count(), 0);

  TVerseList list = TVerseList::Of({4, 9});
  FreeVerseList(list);
  EXPECT_TRUE(list.Absent());
  // Freeing an already absent list must not fail.
  FreeVerseList(list);  // freeing an absent list is harmless
  EXPECT_TRUE(list.Absent());
}

TEST(VerseListTest, RawBlockIsCountFirstAndRoundTripsThroughBytes) {
  TVerseList list = TVerseList::Of({1, 300, 65535});
  ASSERT_EQ(list.BlockSize(), 4u);
  // The block is the count followed by the verses, so three verses take four words.
  EXPECT_EQ(V(list.Block(), list.Block() + 4), (V{3, 1, 300, 65535}));
  EXPECT_EQ(list.ToBytes(), Le16({3, 1, 300, 65535}));
  TVerseList back = TVerseList::FromBytes(list.ToBytes());
  EXPECT_TRUE(VerseListsEqual(back, list));
  TVerseList fromBlock = TVerseList::FromBlock({list.Block(), list.BlockSize()});
  EXPECT_TRUE(VerseListsEqual(fromBlock, list));

  // The count says 3, but only two numbers follow.
  EXPECT_THROW(TVerseList::FromBytes(Le16({3, 1, 2})), EInputError);  // one number short
  // A single byte is not even one whole 16-bit count.
  EXPECT_THROW(TVerseList::FromBytes("\x01"), EInputError);
  const uint16_t shortBlock[] = {5, 1, 2};
  // The count of 5 asks for more words than the three in the block. An empty block has no count at
  // all.
  EXPECT_THROW(TVerseList::FromBlock(shortBlock), ERangeError);
  EXPECT_THROW(TVerseList::FromBlock({}), ERangeError);
  // An absent list writes no bytes at all.
  EXPECT_EQ(TVerseList().ToBytes(), "");
}

TEST(VerseListTest, CopyIsIndependentAndKeepsAbsence) {
  TVerseList list = TVerseList::Of({2, 5});
  TVerseList copy = CopyVerseList(list);
  ASSERT_TRUE(copy.Present());
  EXPECT_NE(copy.Block(), list.Block());
  EXPECT_EQ(Elements(copy), (V{2, 5}));
  copy.Verses()[0] = 3;
  // The index operator counts from 1, so list[1] is the first verse, which the write to the copy
  // left at 2.
  EXPECT_EQ(list[1], 2);
  // A copy of an absent list is absent too. A copy of an empty list is present and empty.
  EXPECT_TRUE(CopyVerseList(TVerseList()).Absent());
  TVerseList emptyCopy = CopyVerseList(NewVerseList());
  EXPECT_TRUE(emptyCopy.Present());
  EXPECT_EQ(emptyCopy.Count(), 0);
}

TEST(VerseListTest, EqualityNeedsBothListsPresent) {
  EXPECT_TRUE(VerseListsEqual(NewVerseList(), NewVerseList()));
  EXPECT_FALSE(VerseListsEqual(TVerseList::Of({1, 2}), TVerseList::Of({1, 2, 3})));
  EXPECT_FALSE(VerseListsEqual(TVerseList::Of({1, 2}), TVerseList::Of({1, 3})));
  EXPECT_TRUE(VerseListsEqual(TVerseList::Of({1, 2}), TVerseList::Of({1, 2})));
  // Two absent lists are never equal, and neither are an absent list and an empty one.
  EXPECT_FALSE(VerseListsEqual(TVerseList(), TVerseList()));
  EXPECT_FALSE(VerseListsEqual(TVerseList(), NewVerseList()));
  EXPECT_FALSE(VerseListsEqual(NewVerseList(), TVerseList()));
}

// Lists as vectors for the case tables; `absent` marks a list without a block.
struct TSide {
  // True for a list that has no block; Verses is then ignored.
  bool Absent;
  V Verses;
};
const TSide Absent{true, {}};
TSide L(V verses) {
  return {false, std::move(verses)};
}
// Builds the list a side describes: a default list when it is absent, otherwise a list made from
// the verses.
TVerseList Make(const TSide& side) {
  return side.Absent ? TVerseList() : TVerseList::FromVerses(side.Verses);
}

// Common is the expected CountCommon. ReverseDifference is the expected b without a, which the
// operation leaves in a.
struct TSetCase {
  TSide A, B;
  int Common;
  TSide Intersection, Union, ReverseDifference;
};

TEST(VerseListTest, SetOperationsWalkBothListsInOrder) {
  const TSetCase cases[] = {
      // a, b, CountCommon, a∩b, a∪b, b without a
      {L({1, 3, 5}), L({2, 3, 6}), 1, L({3}), L({1, 2, 3, 5, 6}), L({2, 6})},
      {L({2, 4}), L({1, 2, 3, 4, 5}), 2, L({2, 4}), L({1, 2, 3, 4, 5}), L({1, 3, 5})},
      {L({1, 2, 3}), L({}), 0, L({}), L({1, 2, 3}), L({})},
      {L({}), L({1, 2, 3}), 0, L({}), L({1, 2, 3}), L({1, 2, 3})},
      {L({}), L({}), 0, L({}), L({}), L({})},
      {L({7}), L({7}), 1, L({7}), L({7}), L({})},
      {L({1, 2}), L({8, 9}), 0, L({}), L({1, 2, 8, 9}), L({8, 9})},
      {L({8, 9}), L({1, 2}), 0, L({}), L({1, 2, 8, 9}), L({1, 2})},
      {L({1, 65535}), L({65535}), 1, L({65535}), L({1, 65535}), L({})},
      // Absent lists: a filter that is absent changes nothing; an absent source stays absent.
      {L({1, 2}), Absent, 0, L({1, 2}), L({1, 2}), Absent},
      {Absent, L({1, 2}), 0, Absent, L({1, 2}), L({1, 2})},
      {Absent, Absent, 0, Absent, Absent, Absent},
      {L({}), Absent, 0, L({}), L({}), Absent},
      {Absent, L({}), 0, Absent, L({}), L({})},
  };
  for (const TSetCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "a=" << ::testing::PrintToString(c.A.Verses) << (c.A.Absent ? " absent" : "")
                 << " b=" << ::testing::PrintToString(c.B.Verses) << (c.B.Absent ? " absent" : ""));
    // b is built once and shared by every operation, which lets the loop check that none of them
    // changes it.
    const TVerseList b = Make(c.B);
    EXPECT_EQ(CountCommon(Make(c.A), b), c.Common);

    // Each operation changes its first list in place and returns a reference to it.
    const std::pair<TVerseList& (*)(TVerseList&, const TVerseList&), const TSide*> ops[] = {
        {IntersectVerseLists, &c.Intersection},
        {UnionVerseLists, &c.Union},
        {ReverseDifference, &c.ReverseDifference},
    };
    for (const auto& [op, expected] : ops) {
      // Each operation gets a freshly built a, because the one before it changed its own a.
      TVerseList a = Make(c.A);
      TVerseList& result = op(a, b);
      EXPECT_EQ(&result, &a);
      EXPECT_EQ(a.Absent(), expected->Absent);
      EXPECT_EQ(Elements(a), expected->Verses);
      EXPECT_EQ(Elements(b), c.B.Verses);  // b is never touched
    }
  }
}

TEST(VerseListTest, ReplacingOperationsGiveANewBlockAndAcceptTheSameListTwice) {
  TVerseList a = TVerseList::Of({1, 2, 3});
  TVerseList b = TVerseList::Of({2});
  const uint16_t* before = a.Block();
  IntersectVerseLists(a, b);
  // Intersection puts the result in a new block rather than reusing the old one.
  EXPECT_NE(a.Block(), before);
  EXPECT_EQ(Elements(a), (V{2}));

  TVerseList self = TVerseList::Of({4, 5});
  UnionVerseLists(self, self);
  EXPECT_EQ(Elements(self), (V{4, 5}));
  IntersectVerseLists(self, self);
  EXPECT_EQ(Elements(self), (V{4, 5}));
  // Taking a list away from itself leaves it present and empty, not absent.
  ReverseDifference(self, self);
  EXPECT_TRUE(self.Present());
  EXPECT_EQ(Elements(self), V{});
}

TEST(VerseListTest, UnionOfUnsortedDamageStaysWithinAVerseList) {
  // Repeated numbers (a damaged file) can make a merge longer than any list; it is cut, not
  // wrapped around.
  TVerseList a = TVerseList::FromVerses(std::vector<uint16_t>(40000, 7));
  TVerseList b = TVerseList::FromVerses(std::vector<uint16_t>(40000, 8));
  // The two lists hold 40000 + 40000 = 80000 numbers in all, which is more than MaxCount.
  UnionVerseLists(a, b);
  ASSERT_EQ(a.Count(), TVerseList::MaxCount);
  // Since 7 sorts before 8, positions 1 to 40000 hold a's 7s, and the 8s fill the rest up to
  // MaxCount.
  EXPECT_EQ(a[40000], 7);
  EXPECT_EQ(a[TVerseList::MaxCount], 8);
}

// FindInVerseList gives a verse's position counting from 1, or -1 when the verse is not in the
// list.
TEST(VerseListTest, FindInVerseListBySearch) {
  struct TCase {
    uint16_t Number;
    TSide List;
    int Expected;
  } cases[] = {
      {7, L({3, 7, 9}), 2},
      {8, L({3, 7, 9}), -1},
      {3, L({3, 7, 9}), 1},
      {9, L({3, 7, 9}), 3},
      {1, L({3, 7, 9}), -1},
      {10, L({3, 7, 9}), -1},
      {5, L({5}), 1},
      {4, L({5}), -1},
      {5, L({}), -1},
      {5, Absent, -1},
      {0, L({0, 1}), 1},
      {65535, L({1, 65535}), 2},
      {6, L({1, 2, 3, 4, 5, 6}), 6},
      {1, L({1, 2, 3, 4, 5, 6}), 1},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FindInVerseList(c.Number, Make(c.List)), c.Expected)
        << c.Number << " in " << ::testing::PrintToString(c.List.Verses);

  // Every member of a longer list is found at its place, every gap is not.
  std::vector<uint16_t> odd;
  // The odd numbers from 1 to 199 make 100 verses; v stands at position (v + 1) / 2, so 7 is at
  // position 4.
  for (uint16_t v = 1; v < 200; v += 2)
    odd.push_back(v);
  TVerseList list = TVerseList::FromVerses(odd);
  // The range runs past both ends, from 0 to 201, so the gaps at each end are checked too.
  for (uint16_t v = 0; v <= 201; ++v)
    EXPECT_EQ(FindInVerseList(v, list), v % 2 == 1 && v < 200 ? (v + 1) / 2 : -1) << v;
}

TEST(VerseListTest, LoadVerseListReadsTheListAtAnOffset) {
  TTempDir dir;
  const std::string file = dir.File("Conc.bin");
  // Two lists: (1, 2) at byte 0, () at byte 6, (5, 300, 65535) at byte 8.
  WriteFileBytes(file, Le16({2, 1, 2, 0, 3, 5, 300, 65535}));
  TVerseList first = LoadVerseList(0, file);
  EXPECT_EQ(Elements(first), (V{1, 2}));
  TVerseList empty = LoadVerseList(6, file);
  EXPECT_TRUE(empty.Present());
  EXPECT_EQ(empty.Count(), 0);
  TVerseList last = LoadVerseList(8, file);
  EXPECT_EQ(Elements(last), (V{5, 300, 65535}));
}

TEST(VerseListTest, LoadVerseListOfAMissingFileIsAFileOpenError) {
  TTempDir dir;
  try {
    LoadVerseList(0, dir.File("Conc.bin"));
    FAIL() << "no error";
  } catch (const EFileOpenError& e) {
    // The error carries the name of the file that could not be opened.
    EXPECT_EQ(e.FileName(), dir.File("Conc.bin"));
  }
  EXPECT_THROW(LoadVerseList(0, dir.Path()), EFileOpenError);  // a folder is no list file
}

TEST(VerseListTest, LoadVerseListOfADamagedFileGivesAnEmptyList) {
  TTempDir dir;
  const std::string file = dir.File("Conc.bin");
  struct TCase {
    const char* What;
    std::string Bytes;
    uint64_t Offset;
  } cases[] = {
      {"count runs past the end", Le16({3, 1, 2}), 0},
      {"count of 65535 in a short file", Le16({65535, 1}), 0},
      {"half a count at the end", Le16({1, 4}) + "\x01", 4},
      {"offset at the end", Le16({1, 4}), 4},
      {"offset past the end", Le16({1, 4}), 1000},
      {"offset near the largest value", Le16({1, 4}), UINT64_MAX - 1},
      {"empty file", "", 0},
  };
  for (const TCase& c : cases) {
    WriteFileBytes(file, c.Bytes);
    // Every damaged case gives a present empty list, not an error and not an absent list.
    TVerseList list = LoadVerseList(c.Offset, file);
    EXPECT_TRUE(list.Present()) << c.What;
    EXPECT_EQ(list.Count(), 0) << c.What;
  }
}
