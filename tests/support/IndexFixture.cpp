#include "IndexFixture.h"

#include <utility>

#include "RecordFixture.h"
#include "TempDir.h"

std::string LetterSetBytes(std::string_view letters) {
  std::string bytes(32, '\0');
  for (char c : letters) {
    const unsigned char b = static_cast<unsigned char>(c);
    bytes[b / 8] = static_cast<char>(bytes[b / 8] | (1 << (b % 8)));
  }
  return bytes;
}

std::string ByteRange(unsigned char first, unsigned char last) {
  std::string bytes;
  for (unsigned c = first; c <= last; ++c)
    bytes += static_cast<char>(c);
  return bytes;
}

std::string IndexFileBytes(std::string_view letters, const std::vector<int32_t>& offsets) {
  std::string bytes = LetterSetBytes(letters);
  for (int32_t offset : offsets)
    bytes += Le32(offset);
  return bytes;
}

TDictionaryFiles::TDictionaryFiles(std::string base)
    : Base(std::move(base)), Index(Base + ".ind"), Pointers(Base + ".ibp"), Data(Base + ".ibf") {}

std::vector<int32_t> TDictionaryFiles::Write(std::string_view letters,
                                             const std::vector<std::string>& articles) const {
  std::string slots;
  std::string data = Le32(-1);
  std::vector<int32_t> keys;
  for (const std::string& article : articles) {
    const auto block = static_cast<int32_t>(data.size());
    slots += Le32(block);
    keys.push_back(block + 2);  // the text starts after the length word
    data += UsedBlock(article);
  }
  TPairFiles(Base).Write(slots, data);
  WriteFileBytes(Index, IndexFileBytes(letters, keys));
  return keys;
}
