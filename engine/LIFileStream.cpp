// SPDX-License-Identifier: GPL-2.0-or-later
#include "LIFileStream.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "EngineErrors.h"
#include "RecordFormat.h"

using namespace RecordFormat;

namespace {
// Far beyond any real file, small enough that 4 * slot never overflows.
constexpr int64_t MaxSlot = std::numeric_limits<int64_t>::max() / 8;
}  // namespace

TLIFileStream::TLIFileStream(const std::string& fileName, TOpenMode mode) {
  // The file is created when missing; any failure to open throws instead of leaving a half-built
  // stream.
  if (!file_.Open(fileName, mode, /*createMissing=*/true)) throw EFileOpenError(fileName);
}

TLIFileStream::~TLIFileStream() = default;

int64_t TLIFileStream::Seek(int64_t slots, TSeekOrigin origin) {
  // A slot count out of range, or a target before byte 0, leaves the position unchanged. For
  // example, with a 10-byte file, Seek(-1, End) moves to byte 6 and returns 6 / 4 = 1.
  if (slots >= -MaxSlot && slots <= MaxSlot) {
    int64_t base = 0;
    if (origin == TSeekOrigin::Current) base = position_;
    if (origin == TSeekOrigin::End) base = file_.Size();
    int64_t target = base + SlotSize * slots;
    if (target >= 0) position_ = target;
  }
  return position_ / SlotSize;
}

int64_t TLIFileStream::Size() const {
  return file_.Size() / SlotSize;
}

int64_t TLIFileStream::Count() const {
  return Size();
}

int32_t TLIFileStream::ReadSlot(int64_t i) {
  // NoBlock stands for an out-of-range slot and for a short read; the position still moves past
  // whatever bytes were read.
  if (i < 0 || i > MaxSlot) return NoBlock;
  uint8_t bytes[SlotSize];
  size_t got = file_.ReadAt(SlotSize * i, bytes, sizeof bytes);
  position_ = SlotSize * i + static_cast<int64_t>(got);
  return got == sizeof bytes ? GetLe32(bytes) : NoBlock;
}

void TLIFileStream::WriteSlot(int64_t i, int32_t value) {
  if (i < 0 || i > MaxSlot) throw std::out_of_range("slot number out of range");
  const int64_t at = SlotSize * i;
  // The filler runs from the file's last byte, so a trailing partial slot becomes part of a -1.
  int64_t end = file_.Size();
  // The gap up to the slot is filled with 0xFF bytes in chunks of at most 64 KiB, so each skipped
  // slot reads back as -1. For example, an 8-byte file written at slot 5 gets 12 filler bytes,
  // making slots 2 to 4 -1.
  if (end < at) {
    const std::vector<uint8_t> filler(static_cast<size_t>(std::min<int64_t>(at - end, 1 << 16)),
                                      0xFF);
    while (end < at) {
      size_t chunk = static_cast<size_t>(std::min<int64_t>(at - end, filler.size()));
      if (!file_.WriteAt(end, filler.data(), chunk)) throw EWriteError(FileName());
      end += static_cast<int64_t>(chunk);
    }
  }
  uint8_t bytes[SlotSize];
  PutLe32(bytes, value);
  if (!file_.WriteAt(at, bytes, sizeof bytes)) throw EWriteError(FileName());
  // The position ends just past the written slot, as after a sequential write.
  position_ = at + SlotSize;
}
