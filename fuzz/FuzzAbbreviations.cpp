// SPDX-License-Identifier: GPL-2.0-or-later
// The abbreviation table "Abrevs.txt": any text, each entry looked up as the reference parser
// looks names up.

#include <cstdint>
#include <string>

#include "BookNames.h"
#include "EngineErrors.h"
#include "FuzzSupport.h"

namespace {

void Look(const TAbbreviations& table, std::string_view name) {
  try {
    const int book = table.Book(name);
    Expect(book == -1 || (book >= 1 && book <= 87), "a book number is 1 to 87, or none");
  } catch (const EConvertError&) {
    // a value that is not a number fails the lookup that reaches it, as documented
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TAbbreviations table = TAbbreviations::FromText(text);
  for (const TAbbreviations::TEntry& entry : table.Entries())
    Look(table, entry.Name);
  Look(table, text.substr(0, 16));
  const std::string fileName = ScratchDir() + "Abrevs.txt";
  WriteFile(fileName, text);
  Expect(TAbbreviations::LoadFromFile(fileName).Entries().size() == table.Entries().size(),
         "the file reads as its text");
  return 0;
}
