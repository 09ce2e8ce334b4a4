// SPDX-License-Identifier: GPL-2.0-or-later
// Cross references of a version: LinksP.bin holds one 32-bit slot per verse (the entry's position
// in Links.bin in 2-byte units, negative for none); Links.bin holds the entries as verse lists.

#include "BibleUnit.h"
#include "LIFileStream.h"

namespace {

// The list of the last read. The caller of CrossReferences borrows it until the next read.
TVerseList& LastLinksList() {
  static TVerseList lastLinks;
  return lastLinks;
}

}  // namespace

const TVerseList& LastLinks() {
  return LastLinksList();
}

const TVerseList* TBible::CrossReferences(int index) const {
  if (NoLinks) return nullptr;
  int32_t slot = -1;
  {
    TLIFileStream slots(DataDir + "LinksP.bin", TOpenMode::Read);
    slot = slots.ReadSlot(int64_t{index} - 1);  // -1 before the first slot and past the last
  }
  TVerseList& lastLinks = LastLinksList();
  FreeVerseList(lastLinks);
  if (slot < 0) return nullptr;
  lastLinks = LoadVerseList(2 * static_cast<uint64_t>(slot), DataDir + "Links.bin");
  return &lastLinks;
}
