// SPDX-License-Identifier: GPL-2.0-or-later
#include "DataSetWriter.h"

#include <filesystem>
#include <stdexcept>

#include "RecordFixture.h"
#include "TempDir.h"

namespace {

// Creates the folder and its parents, then returns it with a trailing '/' so that file names can
// be appended. An empty folder is returned unchanged.
std::string Folder(const std::string& folder) {
  std::filesystem::create_directories(folder);
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

// The first line is the book count followed by the book numbers; for books 1 and 40 that is "2 1
// 40\r\n".
std::string TitlesFileText(const TDataSet& set) {
  std::string text = std::to_string(set.Books.size());
  for (const TDataSetBook& book : set.Books)
    text += " " + std::to_string(book.Number);
  text += "\r\n";
  // Loops over pointers to members: first all titles, then all names, then all abbreviations, one
  // line per book in the set's code page.
  for (auto field : {&TDataSetBook::Title, &TDataSetBook::Name, &TDataSetBook::Abbreviation}) {
    for (const TDataSetBook& book : set.Books)
      text += Utf8ToCodePage(book.*field, set.CodePage) + "\r\n";
  }
  return text;
}

std::string StructureFileText(const std::vector<std::vector<int>>& books) {
  std::string text;
  for (const auto& chapters : books) {
    // One line per book: the chapter count, then each chapter's size. For chapters {3, 5} the line
    // is "2 3 5\r\n".
    text += std::to_string(chapters.size());
    for (int size : chapters)
      text += " " + std::to_string(size);
    text += "\r\n";
  }
  return text;
}

TRecordPairBytes RecordPairBytes(const std::vector<std::string>& records) {
  TRecordPairBytes pair;
  // The 4-byte head comes first, so the first block starts at offset 4.
  pair.Data = Le32(-1);  // free-list head: no free block
  for (const std::string& record : records) {
    if (record.empty()) {
      // An empty record gets slot -1 and adds no block, so later offsets are unaffected.
      pair.Pointers += Le32(-1);
      continue;
    }
    // The throw comes before either file is written, so WriteRecordPair leaves no half-written
    // pair.
    if (record.size() > 65535) throw std::invalid_argument("record longer than 65535 bytes");
    // The slot is the block's byte offset in the data file, taken before the block is appended.
    pair.Pointers += Le32(static_cast<int32_t>(pair.Data.size()));
    pair.Data += UsedBlock(record);
  }
  return pair;
}

void WriteRecordPair(const std::string& pointerFile, const std::string& dataFile,
                     const std::vector<std::string>& records) {
  TRecordPairBytes pair = RecordPairBytes(records);
  WriteFileBytes(pointerFile, pair.Pointers);
  WriteFileBytes(dataFile, pair.Data);
}

void WriteDataSet(const std::string& folder, const TDataSet& set) {
  const std::string dir = Folder(folder);
  WriteFileBytes(dir + "BibleTitles.txt", TitlesFileText(set));
  // Titles are always written; the other files depend on the set's flags and optionals.
  if (set.WriteStructure) {
    std::vector<std::vector<int>> books;
    for (const TDataSetBook& book : set.Books)
      books.push_back(book.ChapterSizes);
    WriteFileBytes(dir + "BibleStructure.csv", StructureFileText(books));
  }
  // Written byte for byte, with no code-page conversion.
  if (set.Diff) WriteFileBytes(dir + "_Diff_.txt", *set.Diff);
  if (set.WriteText) {
    std::vector<std::string> records;
    for (const std::string& verse : set.Verses)
      records.push_back(Utf8ToCodePage(verse, set.CodePage));
    WriteRecordPair(dir + "CompactPoint.bin", dir + "CompactText.bin", records);
  }
  // LinksP.bin is written with no bytes at all.
  if (set.WriteLinks) WriteFileBytes(dir + "LinksP.bin", "");
  if (set.Words) WriteWordListFiles(dir, *set.Words, set.CodePage);
}

std::vector<std::vector<int>> SmallStandardStructure(
    const std::vector<std::pair<int, std::vector<int>>>& special) {
  // Book numbers in `special` are 1-based. at() throws for a number outside 1 to 86.
  std::vector<std::vector<int>> books(86, std::vector<int>{2});
  for (const auto& [book, chapters] : special)
    books.at(static_cast<size_t>(book - 1)) = chapters;
  return books;
}

void WriteStandardStructure(const std::string& programDir,
                            const std::vector<std::vector<int>>& books) {
  WriteFileBytes(Folder(programDir) + "BibleStructure.txt", StructureFileText(books));
}
