// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Writes the cross-reference files of a data set (LinksP.bin, Links.bin) byte by byte from their
// format: one 32-bit slot per verse, the entry's position in Links.bin in 2-byte units or -1;
// each entry a 16-bit count and that many 16-bit verse numbers, all little-endian.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Entry of the verse with version index k + 1 at element k; nothing: slot -1. The entries are
// stored in verse order, the first one at slot 0.
using TLinksTable = std::vector<std::optional<std::vector<uint16_t>>>;

struct TLinksBytes {
  std::string Links, Slots;  // Links.bin, LinksP.bin
};
TLinksBytes LinksFileBytes(const TLinksTable& table);

// Writes both files into `dir` (ending in '/').
void WriteLinksFiles(const std::string& dir, const TLinksTable& table);
