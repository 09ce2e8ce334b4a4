// SPDX-License-Identifier: GPL-2.0-or-later
#include "RFileStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "EngineErrors.h"
#include "RecordFormat.h"
#include "UserPrompts.h"

using namespace RecordFormat;

namespace {

// A free chain can hold no more blocks than fit, without overlapping, into a data file of this
// size; a walk that takes more steps is going round a loop.
int64_t ChainStepLimit(int64_t dataSize) {
  return std::max<int64_t>(0, (dataSize - HeadSize) / MinBlockSize) + 1;
}

}  // namespace

std::string ChangeFileExt(const std::string& name, std::string_view ext) {
  size_t separator = name.find_last_of("/\\:");
  size_t dot = name.find_last_of('.');
  bool hasExt = dot != std::string::npos && (separator == std::string::npos || dot > separator);
  return (hasExt ? name.substr(0, dot) : name) + std::string(ext);
}

TRFileStream::TRFileStream(const std::string& pointerFileName, TOpenMode mode,
                           const std::string& dataFileName, TWriteSync sync)
    : dataFileName_(dataFileName), readOnly_(mode == TOpenMode::Read), sync_(sync) {
  // A change that a crash interrupted is undone before anything is read.
  if (RecoverJournal(dataFileName, pointerFileName, sync) == TRecovery::Failed) {
    ReportDamage(dataFileName, "an interrupted change cannot be rolled back");
    openFailed_ = true;
    return;
  }
  const TOpenMode fileMode = readOnly_ ? TOpenMode::Read : TOpenMode::ReadWrite;
  try {
    pointers_ = std::make_unique<TLIFileStream>(pointerFileName, fileMode);
  } catch (const std::exception&) {
    openFailed_ = true;
    return;
  }
  if (!readOnly_) {
    uint8_t head[HeadSize];
    PutLe32(head, NoBlock);
    CreateFileIfMissing(dataFileName, head, sizeof head);
  }
  if (!data_.Open(dataFileName, fileMode, /*createMissing=*/false)) {
    openFailed_ = true;
    return;
  }
  dataView_ = std::make_unique<TPendingWrites>(data_);
  pointerView_ = std::make_unique<TPendingWrites>(pointers_->File());
}

std::unique_ptr<TRFileStream> TRFileStream::CreateFromBase(const std::string& baseName,
                                                           TOpenMode mode, TWriteSync sync) {
  return std::make_unique<TRFileStream>(ChangeFileExt(baseName, PointerFileExt), mode,
                                        ChangeFileExt(baseName, DataFileExt), sync);
}

TRFileStream::~TRFileStream() = default;

bool TRFileStream::OpenFailed() const {
  return openFailed_;
}

TLIFileStream* TRFileStream::Pointers() {
  return pointers_.get();
}

size_t TRFileStream::ReadDataAt(int64_t offset, void* buffer, size_t size) const {
  if (openFailed_) return 0;
  return dataView_->ReadAt(offset, buffer, size);
}

int64_t TRFileStream::DataSize() const {
  return openFailed_ ? 0 : dataView_->Size();
}

int TRFileStream::RecordCount() {
  if (openFailed_) return 0;
  return static_cast<int>(std::min<int64_t>(pointers_->Count(), INT_MAX));
}

int32_t TRFileStream::Slot(int64_t i) const {
  uint8_t bytes[SlotSize];
  if (i < 0 || pointerView_->ReadAt(SlotSize * i, bytes, sizeof bytes) != sizeof bytes)
    return NoBlock;
  return GetLe32(bytes);
}

void TRFileStream::SetSlot(int64_t i, int32_t value) {
  const int64_t at = SlotSize * i;
  // The filler runs from the file's last byte, so a trailing partial slot becomes part of a -1.
  const int64_t end = pointerView_->Size();
  if (end < at) {
    const std::string filler(static_cast<size_t>(at - end), '\xFF');
    pointerView_->WriteAt(end, filler.data(), filler.size());
  }
  uint8_t bytes[SlotSize];
  PutLe32(bytes, value);
  pointerView_->WriteAt(at, bytes, sizeof bytes);
}

void TRFileStream::Change(const std::function<void()>& operation) {
  try {
    operation();
  } catch (...) {
    // Nothing of the change has reached the files: every record is as it was.
    dataView_->Clear();
    pointerView_->Clear();
    throw;
  }
  Commit();
}

void TRFileStream::Commit() {
  if (dataView_->Empty() && pointerView_->Empty()) return;
  if (readOnly_) {
    dataView_->Clear();
    pointerView_->Clear();
    throw EWriteError(dataFileName_);
  }
  const TCommitResult result =
      CommitPendingWrites(*dataView_, *pointerView_, JournalFileName(dataFileName_), sync_);
  if (result == TCommitResult::Committed) return;
  if (result == TCommitResult::JournalLeft) {
    // The files may hold part of the change: nothing more is read or written through this
    // object, and the next open rolls the change back.
    ReportDamage(dataFileName_, "a failed change could not be rolled back");
    openFailed_ = true;
  }
  throw EWriteError(dataFileName_);
}

std::optional<int32_t> TRFileStream::ReadLink(int64_t at) const {
  uint8_t bytes[LinkSize];
  if (dataView_->ReadAt(at, bytes, sizeof bytes) != sizeof bytes) return std::nullopt;
  return GetLe32(bytes);
}

std::optional<uint16_t> TRFileStream::ReadLength(int64_t at) const {
  uint8_t bytes[LengthSize];
  if (dataView_->ReadAt(at, bytes, sizeof bytes) != sizeof bytes) return std::nullopt;
  return GetLe16(bytes);
}

TRFileStream::THeader TRFileStream::ReadHeader(int64_t at) const {
  uint8_t bytes[LengthSize + LinkSize];
  const size_t got = dataView_->ReadAt(at, bytes, sizeof bytes);
  THeader header;
  if (got >= LengthSize) header.Length = GetLe16(bytes);
  if (got == sizeof bytes) header.Link = GetLe32(bytes + LengthSize);
  return header;
}

void TRFileStream::WriteLink(int64_t at, int32_t value) {
  uint8_t bytes[LinkSize];
  PutLe32(bytes, value);
  dataView_->WriteAt(at, bytes, sizeof bytes);
}

void TRFileStream::WriteLength(int64_t at, uint16_t value) {
  uint8_t bytes[LengthSize];
  PutLe16(bytes, value);
  dataView_->WriteAt(at, bytes, sizeof bytes);
}

void TRFileStream::FreeListError(const std::string& what) {
  ReportDamage(dataFileName_, what);
  UserPrompts().ShowMessage(std::string(FreeSpaceListError));
}

std::optional<TRFileStream::TBlock> TRFileStream::RecordBlock(int i) {
  if (openFailed_ || i < 0) return std::nullopt;
  const int32_t b = Slot(i);
  if (b < 0) return std::nullopt;
  const int64_t size = dataView_->Size();
  if (b < FirstBlockOffset || b + LengthSize > size) {
    ReportDamage(dataFileName_, "slot " + std::to_string(i) + " points outside the data file");
    return std::nullopt;
  }
  const std::optional<uint16_t> length = ReadLength(b);
  if (!length || *length == 0 || b + LengthSize + *length > size) {
    ReportDamage(dataFileName_, "record " + std::to_string(i) + " runs past the end or is empty");
    return std::nullopt;
  }
  return TBlock{b, *length};
}

uint16_t TRFileStream::RecordLength(int i) {
  std::optional<TBlock> block = RecordBlock(i);
  return block ? block->Length : 0;
}

std::optional<std::vector<uint8_t>> TRFileStream::ReadRecord(int i) {
  std::optional<TBlock> block = RecordBlock(i);
  if (!block) return std::nullopt;
  std::vector<uint8_t> bytes(block->Length);
  if (dataView_->ReadAt(block->Offset + LengthSize, bytes.data(), bytes.size()) != bytes.size())
    return std::nullopt;
  return bytes;
}

std::string TRFileStream::ReadRecordText(int i) {
  // Read straight into the text: a search reads thousands of verses, and a copy through a byte
  // vector costs each of them an allocation and a byte-by-byte loop.
  std::optional<TBlock> block = RecordBlock(i);
  if (!block) return {};
  std::string text(block->Length, '\0');
  if (dataView_->ReadAt(block->Offset + LengthSize, text.data(), text.size()) != text.size())
    return {};
  return text;
}

std::string TRFileStream::ReadLine(int i) {
  if (openFailed_ || i < 0) return {};
  int64_t at = Slot(i);
  if (at < 0) return {};
  std::string line;
  char chunk[LineChunk];
  for (;;) {
    const size_t got = dataView_->ReadAt(at, chunk, sizeof chunk);
    char* end =
        std::find_if(chunk, chunk + got, [](char c) { return c == LineEnd || c == LineFeed; });
    line.append(chunk, end);
    if (line.size() > MaxLineLength) {
      ReportDamage(dataFileName_, "line " + std::to_string(i) + " longer than " +
                                      std::to_string(MaxLineLength) + " bytes");
      return {};
    }
    if (end != chunk + got) {
      if (*end == LineFeed)
        ReportDamage(dataFileName_, "line " + std::to_string(i) + " ends without CR");
      return line;
    }
    if (got < sizeof chunk) return line;
    at += static_cast<int64_t>(got);
  }
}

void TRFileStream::WriteRecord(int i, const void* data, size_t n) {
  if (n > MaxRecordLength) throw std::invalid_argument("a record holds at most 65535 bytes");
  if (i < 0 || i > MaxRecordNumber) throw std::out_of_range("record number out of range");
  if (openFailed_) {
    if (n == 0) return;
    throw EWriteError(dataFileName_);
  }
  Change([&] {
    Delete(i);
    if (n == 0) return;
    const size_t body = std::max<size_t>(n, MinBody);
    // Room for the block at the end and a split remainder behind it, so no offset ever wraps.
    if (dataView_->Size() + LengthSize + static_cast<int64_t>(body) + MinSplitRemainder >
        MaxDataFileSize)
      throw EWriteError(dataFileName_);
    const int64_t b = AllocateBlock(n);
    std::vector<uint8_t> block(LengthSize + body, 0);
    PutLe16(block.data(), static_cast<uint16_t>(n));
    std::memcpy(block.data() + LengthSize, data, n);
    dataView_->WriteAt(b, block.data(), block.size());
    SetSlot(i, static_cast<int32_t>(b));
  });
}

int64_t TRFileStream::AllocateBlock(size_t n) {
  const int64_t need = std::max<int64_t>(static_cast<int64_t>(n), MinBody);
  const int64_t size = dataView_->Size();  // nothing is written while the chain is walked
  const int64_t limit = ChainStepLimit(size);
  int64_t p = HeadOffset;  // the position of the link being followed
  std::optional<int32_t> link = ReadLink(p);
  for (int64_t steps = 1;; ++steps) {
    if (!link || *link < 0) {
      // The chain ends here: the record goes to the end of the file. The terminator is written
      // before the size is taken, so a data file without a head gets one and never a record over
      // it.
      WriteLink(p, NoBlock);
      return dataView_->Size();
    }
    const int64_t f = *link;
    THeader header;
    if (steps <= limit && f >= FirstBlockOffset) header = ReadHeader(f);
    const int64_t l = std::max<int64_t>(header.Length.value_or(0), MinBody);
    if (!header.Length || f + LengthSize + l > size) {
      FreeListError("free chain broken or looping at link " + std::to_string(p));
      WriteLink(HeadOffset, NoBlock);
      return dataView_->Size();
    }
    const bool atEnd = f + LengthSize + l == size;
    const int64_t extra = l - need;
    // A block at the end one byte too large cannot be split (its rest would have length -1); it
    // is passed over like any block 1 to 5 bytes too large.
    const bool taken = extra == 0 || extra >= MinSplitRemainder || (atEnd && extra != 1);
    if (!taken) {
      p = f + LengthSize;
      link = header.Link;
      continue;
    }
    const int32_t next = header.Link.value_or(NoBlock);  // whole: f + 2 + 4 <= size
    if (need < l) {
      const int64_t rest = f + LengthSize + need;
      WriteLength(rest, static_cast<uint16_t>(l - need - LengthSize));
      WriteLink(rest + LengthSize, next);
      WriteLink(p, static_cast<int32_t>(rest));
    } else {
      WriteLink(p, next);
    }
    return f;
  }
}

void TRFileStream::DeleteRecord(int i) {
  if (openFailed_ || i < 0) return;
  Change([&] { Delete(i); });
}

void TRFileStream::Delete(int i) {
  const std::optional<TBlock> block = RecordBlock(i);
  if (!block) {
    if (i < pointerView_->Size() / SlotSize && Slot(i) != NoBlock) {
      // The slot names no readable block: clear it, but free nothing, since whatever it points
      // at may belong to another record or to the free chain.
      SetSlot(i, NoBlock);
    }
    return;
  }
  SetSlot(i, NoBlock);
  FreeBlock(block->Offset, block->Length);
}

void TRFileStream::FreeBlock(int64_t b, uint16_t length) {
  const int64_t l = length;
  const int64_t size = dataView_->Size();
  const int64_t limit = ChainStepLimit(size);

  // The first free block in chain order that touches B either absorbs it or is absorbed by it;
  // at most one merge per deletion.
  int64_t p = HeadOffset;
  int64_t f = ReadLink(p).value_or(NoBlock);
  for (int64_t steps = 1; f >= 0; ++steps) {
    if (f == b) {
      ReportDamage(dataFileName_, "a record's block is already in the free chain");
      return;
    }
    THeader header;
    if (steps <= limit && f >= FirstBlockOffset) header = ReadHeader(f);
    const std::optional<uint16_t> lf = header.Length;
    if (!lf || size < f + LengthSize + *lf) {
      FreeListError("free chain broken or looping at link " + std::to_string(p));
      WriteLink(HeadOffset, NoBlock);
      return;
    }
    // A link cut off by the end of the file ends this walk; the walk below then finds it.
    const int32_t n = header.Link.value_or(NoBlock);
    if (f + LengthSize + *lf == b && *lf + LengthSize + l <= int64_t{MaxRecordLength}) {
      WriteLength(f, static_cast<uint16_t>(*lf + LengthSize + l));
      return;
    }
    if (f == b + LengthSize + l && l + LengthSize + *lf <= int64_t{MaxRecordLength}) {
      WriteLength(b, static_cast<uint16_t>(l + LengthSize + *lf));
      WriteLink(b + LengthSize, n);
      WriteLink(p, static_cast<int32_t>(b));
      return;
    }
    p = f + LengthSize;
    f = n;
  }

  // No neighbour: B joins the end of the chain.
  p = HeadOffset;
  for (int64_t steps = 1;; ++steps) {
    const std::optional<int32_t> link = ReadLink(p);
    if (!link || *link < 0) break;
    if (*link == b) {
      ReportDamage(dataFileName_, "a record's block is already in the free chain");
      return;
    }
    if (steps > limit || *link < FirstBlockOffset || *link > size - MinBlockSize) {
      FreeListError("free chain link at " + std::to_string(p) + " points past the end");
      WriteLink(b + LengthSize, NoBlock);
      WriteLink(HeadOffset, static_cast<int32_t>(b));
      return;
    }
    p = *link + LengthSize;
  }
  WriteLink(b + LengthSize, NoBlock);
  WriteLink(p, static_cast<int32_t>(b));
}
