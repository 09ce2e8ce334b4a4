// SPDX-License-Identifier: GPL-2.0-or-later
#include "IndexFixture.h"

#include <filesystem>
#include <utility>

#include "RFileStream.h"

#include "RecordFixture.h"
#include "TempDir.h"

std::string LetterSetBytes(std::string_view letters) {
  std::string bytes(32, '\0');
  for (char c : letters) {
    const unsigned char b = static_cast<unsigned char>(c);
    // Letter byte b sets bit b % 8 of byte b / 8. For example, 65 sets bit 1 of byte 8.
    bytes[b / 8] = static_cast<char>(bytes[b / 8] | (1 << (b % 8)));
  }
  return bytes;
}

std::string ByteRange(unsigned char first, unsigned char last) {
  std::string bytes;
  // The counter is unsigned int, so a range ending at 255 stops at 256; an unsigned char counter
  // would wrap and never stop. If first is greater than last, the result is empty.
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
  // The data starts with the -1 free-list head, so the first block is at 4 and its key at 6.
  std::string data = Le32(-1);
  std::vector<int32_t> keys;
  for (const std::string& article : articles) {
    // The block's offset is the data size before it is appended, giving slot i for article i.
    const auto block = static_cast<int32_t>(data.size());
    slots += Le32(block);
    keys.push_back(block + 2);  // the text starts after the length word
    data += UsedBlock(article);
  }
  // Writes the slots and data through TPairFiles under the same base.
  TPairFiles(Base).Write(slots, data);
  WriteFileBytes(Index, IndexFileBytes(letters, keys));
  return keys;
}

std::vector<std::vector<int>> WriteDictionary(const std::string& indexFile, std::string_view title,
                                              std::string_view letters,
                                              const std::vector<TDictionaryWord>& words) {
  std::filesystem::create_directories(std::filesystem::path(indexFile).parent_path());
  // The articles are written through the engine's own stream, so each key is read back from its
  // pointer slot rather than computed.
  auto articles = TRFileStream::CreateFromBase(indexFile, TOpenMode::ReadWrite);
  auto entries =
      TRFileStream::CreateFromBase(ChangeFileExt(indexFile, "C.ibp"), TOpenMode::ReadWrite);
  // Record 0 is kept for the title even when none is written; articles always start at record 1.
  if (!title.empty()) articles->WriteRecord(0, title);
  std::vector<int32_t> keys;
  std::vector<std::vector<int>> records;
  int record = 1;
  for (size_t w = 0; w < words.size(); ++w) {
    // An entry is a 16-bit count followed by the record numbers. A word with explanations in
    // records 1 and 2 gets 2, 1, 2.
    std::string entry = Le16(static_cast<uint16_t>(words[w].Explanations.size()));
    records.emplace_back();
    for (const std::string& text : words[w].Explanations) {
      articles->WriteRecord(record, words[w].Key + "\r\n" + text);
      // Only a word's first explanation yields a key: its slot plus 2 skips the length word. A
      // word with no explanations would add no key and shift the keys of the words after it.
      if (records.back().empty()) keys.push_back(articles->Pointers()->ReadSlot(record) + 2);
      entry += Le16(static_cast<uint16_t>(record));
      records.back().push_back(record++);
    }
    // Entry records are numbered from 0 by word, unlike the articles.
    entries->WriteRecord(static_cast<int>(w), entry);
  }
  // The index is written last, once every key is known.
  WriteFileBytes(indexFile, IndexFileBytes(letters, keys));
  return records;
}
