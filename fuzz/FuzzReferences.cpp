// SPDX-License-Identifier: GPL-2.0-or-later
// Verse references as users type or copy them: normalised, split into a book name, matched with
// the abbreviation table and the version's book names, and parsed into position, chapter and
// verse.

#include <cstdint>
#include <string>

#include "BibleUnit.h"
#include "BookNames.h"
#include "EngineErrors.h"
#include "FuzzSupport.h"

namespace {

const TBible* Bible = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpProgram();
  Bible = &AlphaBetaVersion();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string normal = text;
  NormalizeBookName(normal);
  std::string again = normal;
  NormalizeBookName(again);
  Expect(again == normal, "a normal form stays as it is");
  (void)SplitBookName(normal);
  try {
    std::string rest = normal;
    const int position = Bible->FindBook(rest);
    Expect(position >= -1 && position <= Bible->BookCount, "a position of the version or none");
    const TParsedReference parsed = Bible->ParseReference(text, 1);
    Expect(parsed.Position >= 0 && parsed.Position <= Bible->BookCount,
           "a parsed position of the version, or 0 for a book it lacks");
  } catch (const EConvertError&) {
    // the table's values are all numbers; nothing should get here
    Expect(false, "the real abbreviation table converts");
  }
  return 0;
}
