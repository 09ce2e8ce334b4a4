// SPDX-License-Identifier: GPL-2.0-or-later
#include "LinksFixture.h"

#include "RecordFixture.h"
#include "TempDir.h"

TLinksBytes LinksFileBytes(const TLinksTable& table) {
  TLinksBytes bytes;
  for (const auto& entry : table) {
    if (!entry) {
      // An absent entry adds nothing to Links.bin.
      bytes.Slots += Le32(-1);
      continue;
    }
    // The slot counts 2-byte units: after an entry of two verses (6 bytes), the next slot is 3.
    bytes.Slots += Le32(static_cast<int32_t>(bytes.Links.size() / 2));
    bytes.Links += Le16(static_cast<uint16_t>(entry->size()));
    for (uint16_t verse : *entry)
      bytes.Links += Le16(verse);
  }
  return bytes;
}

void WriteLinksFiles(const std::string& dir, const TLinksTable& table) {
  TLinksBytes bytes = LinksFileBytes(table);
  WriteFileBytes(dir + "Links.bin", bytes.Links);
  WriteFileBytes(dir + "LinksP.bin", bytes.Slots);
}
