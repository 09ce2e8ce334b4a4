#include "LinksFixture.h"

#include "RecordFixture.h"
#include "TempDir.h"

namespace {

void AppendLe16(std::string& bytes, uint16_t v) {
  bytes += static_cast<char>(v & 0xFF);
  bytes += static_cast<char>(v >> 8);
}

}  // namespace

TLinksBytes LinksFileBytes(const TLinksTable& table) {
  TLinksBytes bytes;
  for (const auto& entry : table) {
    if (!entry) {
      bytes.Slots += Le32(-1);
      continue;
    }
    bytes.Slots += Le32(static_cast<int32_t>(bytes.Links.size() / 2));
    AppendLe16(bytes.Links, static_cast<uint16_t>(entry->size()));
    for (uint16_t verse : *entry)
      AppendLe16(bytes.Links, verse);
  }
  return bytes;
}

void WriteLinksFiles(const std::string& dir, const TLinksTable& table) {
  TLinksBytes bytes = LinksFileBytes(table);
  WriteFileBytes(dir + "Links.bin", bytes.Links);
  WriteFileBytes(dir + "LinksP.bin", bytes.Slots);
}
