// SPDX-License-Identifier: GPL-2.0-or-later
// A dictionary: its key index (.ind) and article pair (.ibp, .ibf). The keys are listed, found
// and their articles read.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "LargeStringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // index, pointer file, data file, words to find (one a line)
  const std::vector<std::string> parts = SplitInput(data, size, 4);
  const std::string base = ScratchDir() + "dic";
  WriteFile(base + ".ind", parts[0]);
  WriteFile(base + ".ibp", parts[1]);
  WriteFile(base + ".ibf", parts[2]);
  TDicList list(base + ".ind");
  const int count = list.Count();
  for (int i = 0; i < count && i < 200; ++i) {
    Expect(list.Item(i).size() <= 32, "a key is at most 32 bytes");
    (void)list.ReadArticle(i);
  }
  std::string_view probes = parts[3];
  for (int k = 0; k < 8 && !probes.empty(); ++k) {
    const std::string probe(probes.substr(0, probes.find('\n')));
    probes.remove_prefix(std::min(probes.size(), probe.size() + 1));
    const int at = list.Find(probe);
    Expect(at >= 0 && at <= count, "a word is found at 0 to the count");
    int position = -1;
    (void)list.FindKey(probe, position);
    Expect(position == at, "FindKey and Find agree");
  }
  (void)list.LetterSet();
  return 0;
}
