// SPDX-License-Identifier: GPL-2.0-or-later
// Verse lists as the concordance and cross-reference files store them: read at any offset of any
// file, then combined. Lists read from a file keep whatever order the file has; of ascending
// lists the combinations are ascending and hold what they must.

#include <algorithm>
#include <cstdint>
#include <string>

#include "EngineErrors.h"
#include "FuzzSupport.h"
#include "VerseList.h"

namespace {

bool Ascending(const TVerseList& list) {
  const auto verses = list.Verses();
  return std::adjacent_find(verses.begin(), verses.end(),
                            [](uint16_t a, uint16_t b) { return a >= b; }) == verses.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the file, operations (two offsets, then which combinations)
  const std::vector<std::string> parts = SplitInput(data, size, 2);
  const std::string fileName = ScratchDir() + "Conc.bin";
  WriteFile(fileName, parts[0]);
  TOps ops(parts[1]);
  const TVerseList a = LoadVerseList(ops.Word(), fileName);
  const TVerseList b = LoadVerseList(ops.Word(), fileName);
  Expect(a.Present() && b.Present(), "a list read from a file is present");
  try {
    const TVerseList whole = TVerseList::FromBytes(parts[0]);
    Expect(2 * (size_t{whole.Count()} + 1) == parts[0].size(), "the bytes hold the list exactly");
  } catch (const EInputError&) {
    // bytes that do not match their count: the documented error
  }
  const bool sorted = Ascending(a) && Ascending(b);

  TVerseList both = CopyVerseList(a);
  IntersectVerseLists(both, b);
  TVerseList either = CopyVerseList(a);
  UnionVerseLists(either, b);
  TVerseList bWithoutA = CopyVerseList(a);
  ReverseDifference(bWithoutA, b);
  (void)CountCommon(a, b);
  (void)VerseListsEqual(a, b);
  for (uint16_t v : a.Verses())
    (void)FindInVerseList(v, b);
  if (!sorted) return 0;
  Expect(Ascending(both) && Ascending(either) && Ascending(bWithoutA), "results stay ascending");
  Expect(both.Count() == CountCommon(a, b), "the intersection holds the common verses");
  Expect(either.Count() == a.Count() + b.Count() - both.Count(), "the union holds each once");
  Expect(bWithoutA.Count() == b.Count() - both.Count(), "b without a drops the common verses");
  for (uint16_t v : a.Verses())
    Expect(FindInVerseList(v, a) > 0, "every verse of a list is found in it");
  return 0;
}
