#include "RFileStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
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
                           const std::string& dataFileName)
    : dataFileName_(dataFileName) {
  try {
    pointers_ = std::make_unique<TLIFileStream>(pointerFileName, mode);
  } catch (const std::exception&) {
    openFailed_ = true;
    return;
  }
  if (mode != TOpenMode::Read) {
    uint8_t head[HeadSize];
    PutLe32(head, NoBlock);
    CreateFileIfMissing(dataFileName, head, sizeof head);
  }
  if (!data_.Open(dataFileName, mode, /*createMissing=*/false)) openFailed_ = true;
}

std::unique_ptr<TRFileStream> TRFileStream::CreateFromBase(const std::string& baseName,
                                                           TOpenMode mode) {
  return std::make_unique<TRFileStream>(ChangeFileExt(baseName, PointerFileExt), mode,
                                        ChangeFileExt(baseName, DataFileExt));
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
  return data_.ReadAt(offset, buffer, size);
}

int TRFileStream::RecordCount() {
  if (openFailed_) return 0;
  return static_cast<int>(std::min<int64_t>(pointers_->Count(), INT_MAX));
}

std::optional<int32_t> TRFileStream::ReadLink(int64_t at) const {
  uint8_t bytes[LinkSize];
  if (data_.ReadAt(at, bytes, sizeof bytes) != sizeof bytes) return std::nullopt;
  return GetLe32(bytes);
}

std::optional<uint16_t> TRFileStream::ReadLength(int64_t at) const {
  uint8_t bytes[LengthSize];
  if (data_.ReadAt(at, bytes, sizeof bytes) != sizeof bytes) return std::nullopt;
  return GetLe16(bytes);
}

TRFileStream::THeader TRFileStream::ReadHeader(int64_t at) const {
  uint8_t bytes[LengthSize + LinkSize];
  const size_t got = data_.ReadAt(at, bytes, sizeof bytes);
  THeader header;
  if (got >= LengthSize) header.Length = GetLe16(bytes);
  if (got == sizeof bytes) header.Link = GetLe32(bytes + LengthSize);
  return header;
}

void TRFileStream::WriteLink(int64_t at, int32_t value) {
  uint8_t bytes[LinkSize];
  PutLe32(bytes, value);
  if (!data_.WriteAt(at, bytes, sizeof bytes)) throw EWriteError(dataFileName_);
}

void TRFileStream::WriteLength(int64_t at, uint16_t value) {
  uint8_t bytes[LengthSize];
  PutLe16(bytes, value);
  if (!data_.WriteAt(at, bytes, sizeof bytes)) throw EWriteError(dataFileName_);
}

void TRFileStream::FreeListError(const std::string& what) {
  ReportDamage(dataFileName_, what);
  UserPrompts().ShowMessage(std::string(FreeSpaceListError));
}

std::optional<TRFileStream::TBlock> TRFileStream::RecordBlock(int i) {
  if (openFailed_ || i < 0) return std::nullopt;
  const int32_t b = pointers_->ReadSlot(i);
  if (b < 0) return std::nullopt;
  const int64_t size = data_.Size();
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
  if (data_.ReadAt(block->Offset + LengthSize, bytes.data(), bytes.size()) != bytes.size())
    return std::nullopt;
  return bytes;
}

std::string TRFileStream::ReadRecordText(int i) {
  std::optional<std::vector<uint8_t>> bytes = ReadRecord(i);
  if (!bytes) return {};
  return std::string(bytes->begin(), bytes->end());
}

std::string TRFileStream::ReadLine(int i) {
  if (openFailed_ || i < 0) return {};
  int64_t at = pointers_->ReadSlot(i);
  if (at < 0) return {};
  std::string line;
  char chunk[LineChunk];
  for (;;) {
    size_t got = data_.ReadAt(at, chunk, sizeof chunk);
    char* end = std::find(chunk, chunk + got, LineEnd);
    line.append(chunk, end);
    if (end != chunk + got || got < sizeof chunk) return line;
    at += static_cast<int64_t>(got);
  }
}

void TRFileStream::WriteRecord(int i, const void* data, size_t n) {
  if (n > MaxRecordLength) throw std::invalid_argument("a record holds at most 65535 bytes");
  if (i < 0) throw std::out_of_range("negative record number");
  if (openFailed_) {
    if (n == 0) return;
    throw EWriteError(dataFileName_);
  }
  DeleteRecord(i);
  if (n == 0) return;
  const size_t body = std::max<size_t>(n, MinBody);
  // Room for the block at the end and a split remainder behind it, so no offset ever wraps.
  if (data_.Size() + LengthSize + static_cast<int64_t>(body) + MinSplitRemainder > MaxDataFileSize)
    throw EWriteError(dataFileName_);
  const int64_t b = AllocateBlock(n);
  std::vector<uint8_t> block(LengthSize + body, 0);
  PutLe16(block.data(), static_cast<uint16_t>(n));
  std::memcpy(block.data() + LengthSize, data, n);
  // Bytes first, slot last: a program that dies in between leaves an unused block, never a slot
  // that names unwritten bytes.
  if (!data_.WriteAt(b, block.data(), block.size())) throw EWriteError(dataFileName_);
  pointers_->WriteSlot(i, static_cast<int32_t>(b));
}

int64_t TRFileStream::AllocateBlock(size_t n) {
  const int64_t need = std::max<int64_t>(static_cast<int64_t>(n), MinBody);
  const int64_t size = data_.Size();  // nothing is written while the chain is walked
  const int64_t limit = ChainStepLimit(size);
  int64_t p = HeadOffset;  // the position of the link being followed
  std::optional<int32_t> link = ReadLink(p);
  for (int64_t steps = 1;; ++steps) {
    if (!link || *link < 0) {
      // The chain ends here: the record goes to the end of the file. The terminator is written
      // before the size is taken, so a data file without a head gets one and never a record over
      // it.
      WriteLink(p, NoBlock);
      return data_.Size();
    }
    const int64_t f = *link;
    THeader header;
    if (steps <= limit && f >= FirstBlockOffset) header = ReadHeader(f);
    const int64_t l = std::max<int64_t>(header.Length.value_or(0), MinBody);
    if (!header.Length || f + LengthSize + l > size) {
      FreeListError("free chain broken or looping at link " + std::to_string(p));
      WriteLink(HeadOffset, NoBlock);
      return data_.Size();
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
  const std::optional<TBlock> block = RecordBlock(i);
  if (!block) {
    if (i < pointers_->Count() && pointers_->ReadSlot(i) != NoBlock) {
      // The slot names no readable block: clear it, but free nothing, since whatever it points
      // at may belong to another record or to the free chain.
      pointers_->WriteSlot(i, NoBlock);
    }
    return;
  }
  pointers_->WriteSlot(i, NoBlock);
  FreeBlock(block->Offset, block->Length);
}

void TRFileStream::FreeBlock(int64_t b, uint16_t length) {
  const int64_t l = length;
  const int64_t size = data_.Size();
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
