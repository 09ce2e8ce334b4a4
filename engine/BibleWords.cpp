// SPDX-License-Identifier: GPL-2.0-or-later
// TBible: the word list and the concordance of a version (docs/formats/word-list.md).

#include <algorithm>

#include "BibleUnit.h"
#include "CaseFunctions.h"
#include "EngineErrors.h"
#include "LIFileStream.h"
#include "PosixFile.h"

namespace {

// ConcP.bin slot i counts 2-byte units into Conc.bin; -1 when there is no such slot.
int64_t EntryOffset(const std::string& dataDir, int i) {
  TLIFileStream pointers(dataDir + "ConcP.bin", TOpenMode::Read);  // throws when missing
  const int32_t slot = pointers.ReadSlot(i);
  if (slot < 0) {
    ReportDamage(pointers.FileName(), "no concordance slot for word " + std::to_string(i));
    return -1;
  }
  return 2 * int64_t{slot};
}

}  // namespace

int TBible::WordCount() const {
  return WordList ? WordList->RecordCount() : 0;
}

std::string TBible::WordAt(int i) const {
  if (!WordList || i < 0 || i >= WordCount()) return {};
  return WordList->ReadLine(i);
}

int TBible::FindWord(std::string_view w) const {
  const int n = WordCount();
  if (n == 0) return -1;
  int lo = 0, hi = n - 1;
  // Each probe narrows [lo, hi] while it spans three words or more, so the walk ends even on an
  // unsorted (damaged) list.
  do {
    const int mid = (lo + hi) / 2;
    const int c = Language.Compare(w, WordAt(mid));
    if (c == 0) return mid;
    if (c < 0)
      hi = mid;
    else
      lo = mid;
  } while (hi - lo >= 2);
  if (const int c = Language.Compare(w, WordAt(lo)); c < 0)
    return lo - 1;
  else if (c == 0)
    return lo;
  return Language.Compare(w, WordAt(hi)) > 0 ? hi + 1 : hi;
}

bool TBible::WordVerses(std::string_view w, TVerseList& list) const {
  const int i = FindWord(w);
  if (i < 0 || i >= WordCount()) return false;
  if (ToLower1251(WordAt(i)) != ToLower1251(w)) return false;
  TVerseList verses = ConcordanceList(i);
  FreeVerseList(list);
  list = std::move(verses);
  return true;
}

std::vector<int> TBible::WordsWithPrefix(std::string_view prefix) const {
  std::vector<int> words;
  if (prefix.empty()) return words;
  const std::string lowerPrefix = ToLower1251(prefix);
  // The words whose first letters sort equal to the prefix follow one another from the first
  // one at or after it; of those, the ones that match it in lower case are taken.
  for (int i = std::max(FindWord(prefix), 0); i < WordCount(); ++i) {
    const std::string word = WordAt(i);
    if (word.size() < prefix.size() || Language.Compare(prefix, word.substr(0, prefix.size())) != 0)
      break;
    if (ToLower1251(word).starts_with(lowerPrefix)) words.push_back(i);
  }
  return words;
}

TVerseList TBible::ConcordanceList(int i) const {
  if (!Found()) return NewVerseList();
  const int64_t offset = EntryOffset(DataDir, i);
  if (offset < 0) {
    // The entry is unknown, but a missing Conc.bin is still the error it always is.
    if (!RegularFileExists(DataDir + "Conc.bin")) throw EFileOpenError(DataDir + "Conc.bin");
    return NewVerseList();
  }
  return LoadVerseList(static_cast<uint64_t>(offset), DataDir + "Conc.bin");
}

uint16_t TBible::ConcordanceCount(int i) const {
  if (!Found()) return 0;
  const int64_t offset = EntryOffset(DataDir, i);
  TPosixFile conc;
  if (!conc.Open(DataDir + "Conc.bin", TOpenMode::Read, false))
    throw EFileOpenError(DataDir + "Conc.bin");
  unsigned char bytes[2];
  if (offset < 0 || conc.ReadAt(offset, bytes, 2) != 2) return 0;
  const uint16_t count = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  // The same limit as the list itself: an entry running past the file counts as empty.
  if ((conc.Size() - offset - 2) / 2 < count) {
    ReportDamage(conc.FileName(), "concordance entry of word " + std::to_string(i) + " too long");
    return 0;
  }
  return count;
}
