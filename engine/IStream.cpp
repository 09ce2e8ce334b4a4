// SPDX-License-Identifier: GPL-2.0-or-later
#include "IStream.h"

#include <algorithm>
#include <climits>

#include "CaseFunctions.h"
#include "EngineErrors.h"
#include "PosixFile.h"
#include "RecordFormat.h"

using namespace IndexFormat;

namespace {

// Keys compare by unsigned byte values (std::string_view::compare works through char_traits,
// which orders char as unsigned char), not by any language's alphabet.
bool Less(std::string_view a, std::string_view b) {
  return a.compare(b) < 0;
}

}  // namespace

TIStream::TIStream(const std::string& indexFileName, TOpenMode mode, const TLetterSet& extraLetters,
                   const std::string& pointerFileName, const std::string& dataFileName)
    : TRFileStream(pointerFileName, mode, dataFileName), letterSet_(extraLetters) {
  // The pair reports a failed open instead of throwing; it stands for the pair's creation failing
  // and leaves the stream without keys.
  if (OpenFailed()) return;
  keysUnavailable_ = false;
  indexFileName_ = indexFileName;
  ReadIndex(mode);
}

void TIStream::ReadIndex(TOpenMode mode) {
  TPosixFile index;
  if (!index.Open(indexFileName_, mode, /*createMissing=*/false)) return;
  uint8_t letters[LetterSetSize];
  if (index.ReadAt(LetterSetOffset, letters, sizeof letters) != sizeof letters) return;
  letterSet_ |= DecodeLetterSet(letters);

  // K = (size - 32) div 4, read in chunks; a short read ends the list at the last whole offset.
  const int64_t wanted =
      std::min<int64_t>((index.Size() - FirstKeyOffset) / KeyOffsetSize, INT_MAX);
  // Every key starts at a byte of its own in the article data: an index of more keys than that
  // (a file padded or cut into) is damage, found before anything that size is read.
  if (wanted > DataSize()) {
    ReportDamage(indexFileName_, std::to_string(wanted) + " keys, more than the " +
                                     std::to_string(DataSize()) + " bytes of article data hold");
    return;
  }
  constexpr int64_t ChunkKeys = 16384;
  std::vector<uint8_t> chunk;
  for (int64_t done = 0; done < wanted;) {
    const int64_t n = std::min(ChunkKeys, wanted - done);
    chunk.resize(static_cast<size_t>(n * KeyOffsetSize));
    const size_t got =
        index.ReadAt(FirstKeyOffset + done * KeyOffsetSize, chunk.data(), chunk.size());
    const size_t whole = got / KeyOffsetSize;
    for (size_t k = 0; k < whole; ++k)
      keyOffsets_.push_back(RecordFormat::GetLe32(chunk.data() + k * KeyOffsetSize));
    if (got != chunk.size()) break;
    done += n;
  }
}

int TIStream::KeyCount() const {
  return static_cast<int>(keyOffsets_.size());
}

std::string TIStream::KeyAt(int i) const {
  if (keysUnavailable_ || i < 0 || i >= KeyCount()) return {};
  char bytes[MaxKeyLength];
  const size_t got = ReadDataAt(keyOffsets_[static_cast<size_t>(i)], bytes, sizeof bytes);
  const char* end =
      std::find_if(bytes, bytes + got, [this](char c) { return !InLetterSet(letterSet_, c); });
  return std::string(static_cast<const char*>(bytes), end);
}

bool TIStream::FindKey(std::string_view s, int& position) const {
  position = 0;
  if (s.empty()) return true;
  // The first byte is tested as typed: a capital is not found in a set of small letters.
  if (KeyCount() == 0 || !InLetterSet(letterSet_, s.front())) return false;

  const std::string t = ToLower1251(s);
  auto lowerKey = [this](int i) { return ToLower1251(KeyAt(i)); };
  // Bisect until lo and hi are neighbours (or equal): t is then at or after key lo, or before
  // every key, and before key hi unless it is at or after the last key.
  int lo = 0;
  int hi = KeyCount() - 1;
  do {
    const int probe = lo + (hi - lo) / 2;
    if (Less(t, lowerKey(probe)))
      hi = probe;
    else
      lo = probe;
  } while (hi - lo >= 2);

  const std::string keyLo = lowerKey(lo);
  position = lo;
  if (Less(t, keyLo)) return false;
  if (t == keyLo) return true;
  const std::string keyHi = lowerKey(hi);
  position = hi;
  if (Less(t, keyHi)) return false;
  if (t == keyHi) return true;
  position = hi + 1;
  return false;
}
