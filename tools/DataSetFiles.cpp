// SPDX-License-Identifier: GPL-2.0-or-later
#include "DataSetFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "DataTextReader.h"
#include "EngineErrors.h"
#include "LIFileStream.h"
#include "PosixFile.h"
#include "RFileStream.h"
#include "RecordFormat.h"
#include "StandardStructure.h"

namespace {

using RecordFormat::AppendLe16;
using RecordFormat::AppendLe32;

// A list is a 16-bit little-endian count followed by that many 16-bit verse numbers, so {5, 9}
// becomes 02 00 05 00 09 00; a longer list would not fit the count field, so it throws.
void AppendVerseList(std::string& bytes, const std::vector<uint16_t>& verses) {
  if (verses.size() > 65535) throw ERangeError("a verse list of more than 65535 verses");
  AppendLe16(bytes, static_cast<uint16_t>(verses.size()));
  for (uint16_t v : verses)
    AppendLe16(bytes, v);
}

// The position of the next entry in 2-byte units, as a slot holds it.
uint32_t EntrySlot(const std::string& bytes, const std::string& fileName) {
  // Slots hold half the byte offset, e.g. 10 bytes so far give slot 5; keeping it at most
  // INT32_MAX keeps it non-negative, since a reader takes a negative slot as no entry.
  if (bytes.size() / 2 > static_cast<size_t>(INT32_MAX)) throw EWriteError(fileName);
  return static_cast<uint32_t>(bytes.size() / 2);
}

}  // namespace

std::span<const char* const> DataSetFileNames() {
  // A static array, so the returned span stays valid for the whole run.
  static const char* const names[] = {
      "BibleTitles.txt",  "BibleStructure.csv", "_Diff_.txt",    "CompactText.bin",
      "CompactPoint.bin", "WordList.txt",       "WordPoint.bin", "Conc.bin",
      "ConcP.bin",        "Links.bin",          "LinksP.bin",
  };
  return names;
}

std::string FolderPath(const std::string& dir) {
  // "data" becomes "data/"; "data/" and "" are returned unchanged, so an empty dir gives names
  // relative to the working directory.
  return dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

void WriteWholeFile(const std::string& fileName, const std::string& bytes) {
  // trunc empties an existing file first; checking the stream after close catches a failed open,
  // write or final flush together.
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw EWriteError(fileName);
}

// For books 1 and 2 the first line is "2 1 2" followed by CR LF; then all titles, all names and
// all abbreviations, each group in book order.
std::string TitlesText(const std::vector<TTitleBook>& books) {
  std::string text = std::to_string(books.size());
  for (const TTitleBook& book : books) {
    text += ' ';  // appended piecewise: g++ 12 warns falsely (-Wrestrict) on "x" + string
    text += std::to_string(book.Number);
  }
  text += "\r\n";
  // The pointer-to-member loop writes one field for every book before moving to the next field.
  for (auto field : {&TTitleBook::Title, &TTitleBook::Name, &TTitleBook::Abbreviation})
    for (const TTitleBook& book : books)
      text += book.*field + "\r\n";
  return text;
}

// A book whose chapters have 31 and 25 verses becomes the line "2 31 25".
std::string StructureText(const std::vector<std::vector<uint8_t>>& books) {
  std::string text;
  for (const auto& chapters : books) {
    text += std::to_string(chapters.size());
    for (uint8_t size : chapters) {
      text += ' ';
      text += std::to_string(size);
    }
    text += "\r\n";
  }
  return text;
}

std::string DiffText(const std::vector<TDiffRecord>& records) {
  std::string text;
  // One line per record in the given order, fields separated by single spaces.
  for (const TDiffRecord& r : records)
    text += std::to_string(r.Book) + " " + std::to_string(r.Chapter) + " " +
            std::to_string(r.FirstVerse) + " " + std::to_string(r.ChapterShift) + " " +
            std::to_string(r.VerseShift) + "\r\n";
  return text;
}

// Each line's five numbers are range-checked by the reader as they are read, and the rest of the
// line is skipped.
std::vector<TDiffRecord> ReadDiffRecords(const std::string& dir) {
  const std::string fileName = FolderPath(dir) + "_Diff_.txt";
  std::vector<TDiffRecord> records;
  // A data set without shifts is valid: no file means no records.
  if (!std::filesystem::exists(fileName)) return records;
  TDataTextReader diff(fileName);
  if (!diff.Opened()) throw EFileOpenError(fileName);
  while (!diff.AtEnd()) {
    TDiffRecord r;
    r.Book = static_cast<int>(diff.ReadNumber(1, StandardBookCount, "book number"));
    r.Chapter = static_cast<int>(diff.ReadNumber(0, 255, "chapter"));
    r.FirstVerse = static_cast<int>(diff.ReadNumber(0, 255, "verse"));
    r.ChapterShift = static_cast<int>(diff.ReadNumber(-128, 127, "chapter shift"));
    r.VerseShift = static_cast<int>(diff.ReadNumber(-128, 127, "verse shift"));
    diff.SkipLine();
    // The shifted place must still fit a byte; e.g. chapter 3 with chapter shift -4 gives -1 and
    // throws.
    if (r.Chapter + r.ChapterShift < 0 || r.Chapter + r.ChapterShift > 255 ||
        r.FirstVerse + r.VerseShift < 0 || r.FirstVerse + r.VerseShift > 255)
      throw ERangeError(fileName + ": shifted chapter or verse out of range 0 to 255");
    records.push_back(r);
  }
  return records;
}

void WriteVerseTexts(const std::string& dir, const std::vector<std::string>& texts) {
  const std::string folder = FolderPath(dir);
  const std::string pointerFile = folder + "CompactPoint.bin";
  const std::string dataFile = folder + "CompactText.bin";
  std::error_code ignored;
  // Removing both files first makes the pair start empty, so no record of an older text can
  // outlive this import.
  std::filesystem::remove(pointerFile, ignored);
  std::filesystem::remove(dataFile, ignored);
  // A new pair that a failed import builds again: no flushing per record.
  TRFileStream pair(pointerFile, TOpenMode::ReadWrite, dataFile, TWriteSync::Unflushed);
  if (pair.OpenFailed()) throw EWriteError(dataFile);
  for (size_t k = 0; k < texts.size(); ++k) {
    // An empty text gets slot -1 and no data, so the pointer file still has one slot per text.
    if (texts[k].empty())
      pair.Pointers()->WriteSlot(static_cast<int64_t>(k), -1);
    else
      pair.WriteRecord(static_cast<int>(k), texts[k]);
  }
}

void WriteWordFiles(const std::string& dir, const std::vector<TWordListEntry>& words) {
  const std::string folder = FolderPath(dir);
  std::string list, points, conc, concPoints;
  for (const TWordListEntry& entry : words) {
    // Checked before the offset is cast to 32 bits.
    if (list.size() > static_cast<size_t>(INT32_MAX)) throw EWriteError(folder + "WordList.txt");
    AppendLe32(points, static_cast<uint32_t>(list.size()));
    list += entry.Word + "\r\n";
    AppendLe32(concPoints, EntrySlot(conc, folder + "Conc.bin"));
    AppendVerseList(conc, entry.Verses);
  }
  WriteWholeFile(folder + "WordList.txt", list);
  WriteWholeFile(folder + "WordPoint.bin", points);
  WriteWholeFile(folder + "Conc.bin", conc);
  WriteWholeFile(folder + "ConcP.bin", concPoints);
}

// Every verse gets a slot, so LinksP.bin has links.size() slots and slot k belongs to version
// index k + 1.
void WriteLinkFiles(const std::string& dir, const std::vector<std::vector<uint16_t>>& links) {
  const std::string folder = FolderPath(dir);
  std::string entries, slots;
  for (const auto& list : links) {
    if (list.empty()) {
      // 0xFFFFFFFF reads back as -1 in a signed 32-bit slot.
      AppendLe32(slots, 0xFFFFFFFFu);
      continue;
    }
    AppendLe32(slots, EntrySlot(entries, folder + "Links.bin"));
    AppendVerseList(entries, list);
  }
  // Links.bin first: a reader that finds LinksP.bin expects its entries.
  WriteWholeFile(folder + "Links.bin", entries);
  WriteWholeFile(folder + "LinksP.bin", slots);
}

// The scan keeps overwriting, so the last match wins: book numbers {1, 40, 1} give 3 for book 1.
int TDataSetShape::Position(int bookNumber) const {
  int position = 0;
  for (size_t k = 0; k < BookNumbers.size(); ++k)
    if (BookNumbers[k] == bookNumber) position = static_cast<int>(k) + 1;
  return position;
}

// Adds the verse counts of every book before the book's position, then those before its chapter,
// then the verse itself.
int TDataSetShape::VerseIndex(int bookNumber, int chapter, int verse) const {
  const int position = Position(bookNumber);
  if (position == 0) return 0;
  int index = 0;
  for (int k = 0; k + 1 < position; ++k)
    for (uint8_t size : ChapterSizes[static_cast<size_t>(k)])
      index += size;
  const auto& chapters = ChapterSizes[static_cast<size_t>(position) - 1];
  // A chapter or verse outside the book's structure gives 0, as a book absent from the version
  // does.
  if (chapter < 1 || chapter > static_cast<int>(chapters.size())) return 0;
  if (verse < 1 || verse > chapters[static_cast<size_t>(chapter) - 1]) return 0;
  return index + VersesBeforeChapter(chapters, chapter) + verse;
}

// The book count and numbers come from the first line of BibleTitles.txt; BibleStructure.csv then
// gives one line of chapter sizes per listed book, in the same order.
TDataSetShape ReadDataSetShape(const std::string& dir) {
  const std::string folder = FolderPath(dir);
  TDataSetShape shape;
  TDataTextReader titles(folder + "BibleTitles.txt");
  if (!titles.Opened()) throw EFileOpenError(folder + "BibleTitles.txt");
  const auto count = titles.ReadNumber(0, MaxBookNo, "book count");
  for (int64_t k = 0; k < count; ++k)
    shape.BookNumbers.push_back(static_cast<int>(titles.ReadNumber(1, MaxBookNo, "book number")));
  TDataTextReader structure(folder + "BibleStructure.csv");
  if (!structure.Opened()) throw EFileOpenError(folder + "BibleStructure.csv");
  for (int64_t k = 0; k < count; ++k) {
    shape.ChapterSizes.push_back(structure.ReadChapterSizes());
    for (uint8_t size : shape.ChapterSizes.back())
      shape.VerseCount += size;
    // Checked after each book so that every version index fits a uint16_t.
    if (shape.VerseCount > 65535)
      throw EOverflowError(folder + "BibleStructure.csv: more than 65535 verses");
  }
  return shape;
}

// Each verse's slot is read in turn; an entry whose count or body cannot be read is described in
// problems and that verse's list stays empty.
std::vector<std::vector<uint16_t>> ReadLinkFiles(const std::string& dir, int verseCount,
                                                 std::vector<std::string>& problems) {
  const std::string folder = FolderPath(dir);
  // A negative verseCount gives no lists.
  std::vector<std::vector<uint16_t>> links(static_cast<size_t>(std::max(verseCount, 0)));
  // No LinksP.bin means no links and no problem; a LinksP.bin without Links.bin is a problem.
  if (!std::filesystem::exists(folder + "LinksP.bin")) return links;
  TLIFileStream slots(folder + "LinksP.bin", TOpenMode::Read);
  TPosixFile entries;
  if (!entries.Open(folder + "Links.bin", TOpenMode::Read, false)) {
    problems.push_back("Links.bin cannot be opened");
    return links;
  }
  const int64_t size = entries.Size();
  for (int v = 1; v <= verseCount; ++v) {
    const int32_t slot = slots.ReadSlot(v - 1);
    if (slot < 0) continue;
    uint8_t countBytes[2];
    // Slots are in 2-byte units: slot 7 puts the count at bytes 14 and 15 and the verses from byte
    // 16.
    if (entries.ReadAt(int64_t{slot} * 2, countBytes, 2) != 2) {
      problems.push_back("verse " + std::to_string(v) + ": entry past the end of Links.bin");
      continue;
    }
    const int count = countBytes[0] | (countBytes[1] << 8);
    std::string body(static_cast<size_t>(count) * 2, '\0');
    // The size check catches a count that claims more verses than the file holds before anything
    // is read.
    if (int64_t{slot} * 2 + 2 + count * 2 > size ||
        entries.ReadAt(int64_t{slot} * 2 + 2, body.data(), body.size()) != body.size()) {
      problems.push_back("verse " + std::to_string(v) + ": entry runs past the end of Links.bin");
      continue;
    }
    auto& list = links[static_cast<size_t>(v) - 1];
    for (int k = 0; k < count; ++k)
      list.push_back(static_cast<uint16_t>(static_cast<uint8_t>(body[2 * k]) |
                                           (static_cast<uint8_t>(body[2 * k + 1]) << 8)));
  }
  return links;
}

// Walks every verse of the version in order, counting its version index, and maps its standard
// place after shifts to that index.
TStandardPlaces::TStandardPlaces(const TDataSetShape& shape,
                                 const std::vector<TDiffRecord>& shifts) {
  int index = 0;
  for (size_t k = 0; k < shape.BookNumbers.size(); ++k) {
    const int book = shape.BookNumbers[k];
    const auto& chapters = shape.ChapterSizes[k];
    std::vector<TDiffRecord> bookShifts;
    std::copy_if(shifts.begin(), shifts.end(), std::back_inserter(bookShifts),
                 [book](const TDiffRecord& r) { return r.Book == book; });
    for (int c = 1; c <= static_cast<int>(chapters.size()); ++c) {
      for (int v = 1; v <= chapters[static_cast<size_t>(c) - 1]; ++v) {
        ++index;
        // Books numbered above StandardBookCount still use up indexes but get no standard place.
        if (book > StandardBookCount) continue;
        int chapter = c, verse = v;
        // Every matching record in file order overrides the ones before: records for chapter 5
        // from verse 1 (shift 0, +1) and from verse 10 (shift 0, 0) put 5:3 at 5:4 but leave 5:12
        // at 5:12.
        for (const TDiffRecord& r : bookShifts)
          if (r.Chapter == c && r.FirstVerse <= v) {
            chapter = c + r.ChapterShift;
            verse = v + r.VerseShift;
          }
        // Key packs chapter and verse into 8 bits each, so places outside 0 to 255 are skipped.
        if (chapter < 0 || chapter > 255 || verse < 0 || verse > 255) continue;
        // emplace keeps the first index for a key, so when several version verses land on one
        // standard verse the earliest wins.
        indexes_.emplace(Key(book, chapter, verse), static_cast<uint16_t>(index));
      }
    }
  }
}

int TStandardPlaces::VersionIndex(int book, int chapter, int verse) const {
  // Out-of-range arguments return 0 before a key is built, since larger values would spill into
  // the neighbouring bits of Key and collide.
  if (book < 1 || book > StandardBookCount || chapter < 0 || chapter > 255 || verse < 0 ||
      verse > 255)
    return 0;
  const auto it = indexes_.find(Key(book, chapter, verse));
  return it == indexes_.end() ? 0 : it->second;
}
