#include "WordListFixture.h"

#include "TempDir.h"

namespace {

void AppendLe16(std::string& bytes, uint16_t v) {
  bytes += static_cast<char>(v & 0xFF);
  bytes += static_cast<char>(v >> 8);
}

void AppendLe32(std::string& bytes, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes += static_cast<char>((v >> shift) & 0xFF);
}

}  // namespace

void WriteWordListFiles(const std::string& dir, const std::vector<TWordEntry>& words,
                        TCodePage codePage) {
  std::string text, points;
  for (const TWordEntry& entry : words) {
    AppendLe32(points, static_cast<uint32_t>(text.size()));
    text += Utf8ToCodePage(entry.Word, codePage) + "\r\n";
  }
  std::vector<uint32_t> slots(words.size());
  std::string conc;
  AppendLe16(conc, 0xBEEF);  // pad: no entry starts at 0
  for (size_t k = words.size(); k-- > 0;) {
    slots[k] = static_cast<uint32_t>(conc.size() / 2);
    AppendLe16(conc, static_cast<uint16_t>(words[k].Verses.size()));
    for (uint16_t v : words[k].Verses)
      AppendLe16(conc, v);
  }
  std::string concPoints;
  for (uint32_t slot : slots)
    AppendLe32(concPoints, slot);
  WriteFileBytes(dir + "WordList.txt", text);
  WriteFileBytes(dir + "WordPoint.bin", points);
  WriteFileBytes(dir + "ConcP.bin", concPoints);
  WriteFileBytes(dir + "Conc.bin", conc);
}

const std::vector<TWordEntry>& BulgarianWords() {
  static const std::vector<TWordEntry> words = {
      {"Бог", {1, 3, 5}}, {"бога", {2}}, {"вяра", {3, 4}},
      {"ъгъл", {}},       {"ьо", {7}},   {"юг", {65535}},
  };
  return words;
}
