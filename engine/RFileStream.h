#pragma once

// The record file pair: numbered variable-length records in a data file (length-prefixed blocks
// with a chain of free blocks) addressed through a pointer file of 32-bit slots. The format is
// described in docs/formats/record-file-pair.md.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TOpenMode { Read, Write, ReadWrite };
enum class TSeekOrigin { Begin, Current, End };

// A file stream whose positions and size count 4-byte slots.
class TLIFileStream {
 public:
  // Write and ReadWrite create a missing file empty first. Throws EFileOpenError on failure.
  TLIFileStream(const std::string& fileName, TOpenMode mode);
  ~TLIFileStream();
  TLIFileStream(const TLIFileStream&) = delete;
  TLIFileStream& operator=(const TLIFileStream&) = delete;

  // Seeks to byte 4 * slots from origin; returns the new byte position / 4.
  int64_t Seek(int64_t slots, TSeekOrigin origin);
  int64_t Size() const;   // byte size / 4
  int64_t Count() const;  // the same: the slot count
  // -1 when fewer than 4 bytes can be read at slot i.
  int32_t ReadSlot(int64_t i);
  // Extends the file with -1 slots up to i when needed, then writes slot i.
  void WriteSlot(int64_t i, int32_t value);

 private:
  // (members are the implementation's own)
};

class TRFileStream {
 public:
  // Never throws: a pair that cannot be opened has OpenFailed() and behaves as empty.
  TRFileStream(const std::string& pointerFileName, TOpenMode mode, const std::string& dataFileName);
  // BASE.ibf / BASE.ibp (the extension after the last '.' past the last '/', '\' or ':' is
  // replaced; a name without one gets it appended).
  static std::unique_ptr<TRFileStream> CreateFromBase(const std::string& baseName, TOpenMode mode);
  ~TRFileStream();
  TRFileStream(const TRFileStream&) = delete;
  TRFileStream& operator=(const TRFileStream&) = delete;

  bool OpenFailed() const;
  TLIFileStream* Pointers();  // nullptr when the pointer file could not be opened

  int RecordCount();
  // 0 for an absent record.
  uint16_t RecordLength(int i);
  // Nothing when the pair failed to open or the record is absent.
  std::optional<std::vector<uint8_t>> ReadRecord(int i);
  std::string ReadRecordText(int i);
  // Line-index pairs: the text from slot i's offset up to the first carriage return.
  std::string ReadLine(int i);
  // n = 0 deletes. n must be at most 65535.
  void WriteRecord(int i, const void* data, size_t n);
  void WriteRecord(int i, std::string_view data) { WriteRecord(i, data.data(), data.size()); }
  void DeleteRecord(int i);

 private:
  // (members are the implementation's own)
};
