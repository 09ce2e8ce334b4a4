// SPDX-License-Identifier: GPL-2.0-or-later
#include "WordListFixture.h"

#include "RecordFixture.h"
#include "TempDir.h"

void WriteWordListFiles(const std::string& dir, const std::vector<TWordEntry>& words,
                        TCodePage codePage) {
  std::string text, points;
  for (const TWordEntry& entry : words) {
    // Each entry is the byte offset of its word's line in the code-page text: words "ab" and "c"
    // give offsets 0 and 4, since CR LF adds 2 bytes.
    points += Le32(static_cast<int32_t>(text.size()));
    text += Utf8ToCodePage(entry.Word, codePage) + "\r\n";
  }
  std::vector<uint32_t> slots(words.size());
  std::string conc;
  conc += Le16(0xBEEF);  // pad: no entry starts at 0
  // Words are walked last to first, and slots count 16-bit units. After the pad, the last word's
  // entry lands at slot 1: for BulgarianWords "юг" is at slot 1 (count 1, verse 65535), and "ьо"
  // at slot 3.
  for (size_t k = words.size(); k-- > 0;) {
    slots[k] = static_cast<uint32_t>(conc.size() / 2);
    conc += Le16(static_cast<uint16_t>(words[k].Verses.size()));
    for (uint16_t v : words[k].Verses)
      conc += Le16(v);
  }
  std::string concPoints;
  for (uint32_t slot : slots)
    concPoints += Le32(static_cast<int32_t>(slot));
  WriteFileBytes(dir + "WordList.txt", text);
  WriteFileBytes(dir + "WordPoint.bin", points);
  WriteFileBytes(dir + "ConcP.bin", concPoints);
  WriteFileBytes(dir + "Conc.bin", conc);
}

const std::vector<TWordEntry>& BulgarianWords() {
  // The table is built once and shared by every caller.
  static const std::vector<TWordEntry> words = {
      {"Бог", {1, 3, 5}}, {"бога", {2}}, {"вяра", {3, 4}},
      {"ъгъл", {}},       {"ьо", {7}},   {"юг", {65535}},
  };
  return words;
}
