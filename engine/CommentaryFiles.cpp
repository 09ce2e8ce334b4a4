// SPDX-License-Identifier: GPL-2.0-or-later
#include "CommentaryFiles.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>

#include "EngineErrors.h"

namespace {

// The index starts with these 8 bytes. The 32-byte header then holds five 32-bit little-endian
// counts: title length, text size, books, chapters and rows, followed by a field at offset 28 that
// must be 0. A book record is two 16-bit values (book number and chapter count). A chapter record
// is one 16-bit verse count. A row record holds six 16-bit numbers, then a 32-bit offset and a
// 32-bit length.
constexpr char Magic[8] = {'O', 'R', 'V', 'C', 'M', 'T', '0', '1'};
constexpr size_t HeaderSize = 32;
constexpr size_t BookSize = 4;
constexpr size_t ChapterSize = 2;
constexpr size_t RowSize = 20;
// Limits of the format: no versification comes near them, and they keep every count small.
constexpr int MaxChapters = 1000;
// Both limits fit the 16-bit fields. MaxBookNo * MaxChapters bounds the header's chapter count.
constexpr int MaxVerses = 1000;

// Writes the low byte first and keeps only the low 16 bits of value.
void Put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out += static_cast<char>((value >> shift) & 0xFF);
}

// The caller has checked that the bytes are there.
uint32_t Get(std::string_view bytes, size_t at, int size) {
  // Reads little-endian. A size of 2 reads two bytes; any other size reads four.
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
  if (size == 2) return static_cast<uint32_t>(p[0] | p[1] << 8);
  return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Every parse check both reports the damage and aborts with EInputError. The constructor rethrows
// that error with the index file's name in front.
[[noreturn]] void Damaged(const std::string& what) {
  ReportDamage(CommentaryIndexName, what);
  throw EInputError(std::string("damaged commentary index: ") + what);
}

// Position counts the books from 1. The chapter must exist and the verse must be within that
// chapter's size. With books = [{Book 40, sizes {25, 23}}], (1,2,23) is inside, while (1,2,24) and
// (2,1,1) are outside.
bool InStructure(const std::vector<TCommentaryBook>& books, const TCommentaryVerse& v) {
  if (v.Position < 1 || static_cast<size_t>(v.Position) > books.size()) return false;
  const std::vector<int>& sizes = books[static_cast<size_t>(v.Position) - 1].ChapterSizes;
  return v.Chapter >= 1 && static_cast<size_t>(v.Chapter) <= sizes.size() && v.Verse >= 1 &&
         v.Verse <= sizes[static_cast<size_t>(v.Chapter) - 1];
}

// Book 0 marks a verse with no standard place and is valid only when all three fields are 0.
// Otherwise chapter and verse need only be positive; they are not checked against any structure.
bool ValidStandard(const TVerseRef& s) {
  if (s.Book == 0) return s.Chapter == 0 && s.Verse == 0;
  return s.Book >= 1 && s.Book <= MaxBookNo && s.Chapter >= 1 && s.Verse >= 1;
}

// Orders by book, then chapter, then verse, whatever comparisons TVerseRef itself has.
auto StandardKey(const TVerseRef& s) {
  return std::tuple(s.Book, s.Chapter, s.Verse);
}

}  // namespace

// Works in a fixed order: check the books, append each entry to the title in Text while noting its
// (offset, length), sort and check the rows, then write header, book records, chapter sizes and
// rows. That is the layout ParseCommentaryIndex reads.
TCommentaryBytes EncodeCommentary(const std::string& title,
                                  const std::vector<TCommentaryBook>& books,
                                  const std::vector<std::string>& entries,
                                  std::vector<TCommentaryRow> rows) {
  if (books.empty() || books.size() > MaxBookNo)
    throw ERangeError("commentary: no books or too many");
  // Sized MaxBookNo + 1 so book numbers index it directly. A book number seen twice is rejected.
  std::vector<bool> seen(MaxBookNo + 1);
  size_t chapters = 0;
  for (const TCommentaryBook& book : books) {
    if (book.Book < 1 || book.Book > MaxBookNo || seen[static_cast<size_t>(book.Book)])
      throw ERangeError("commentary: book " + std::to_string(book.Book) + " misplaced");
    seen[static_cast<size_t>(book.Book)] = true;
    if (book.ChapterSizes.empty() || book.ChapterSizes.size() > MaxChapters)
      throw ERangeError("commentary: book " + std::to_string(book.Book) + " chapter count");
    for (int size : book.ChapterSizes)
      if (size < 1 || size > MaxVerses)
        throw ERangeError("commentary: book " + std::to_string(book.Book) + " verse count");
    chapters += book.ChapterSizes.size();
  }

  TCommentaryBytes out;
  // The title comes first, at offset 0 with length TitleLength, which is how the constructor reads
  // it back. Entry offsets therefore start after it. With a 5-byte title and entries "ab" and
  // "cde", the ranges are (5,2) and (7,3) and Text is 10 bytes.
  out.Text = title;
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  // Each entry is stored once. Every row naming the same Entry gets the same range, which is what
  // EntryCount counts on.
  for (const std::string& entry : entries) {
    // Keeps every offset and length within the 32-bit fields.
    if (out.Text.size() + entry.size() > std::numeric_limits<uint32_t>::max())
      throw ERangeError("commentary: text longer than 4 GiB");
    ranges.emplace_back(static_cast<uint32_t>(out.Text.size()),
                        static_cast<uint32_t>(entry.size()));
    out.Text += entry;
  }

  // Sorts by (Position, Chapter, Verse) through the defaulted <=>. The parser requires strictly
  // ascending verses, and Entry binary searches on them.
  std::sort(rows.begin(), rows.end(),
            [](const TCommentaryRow& a, const TCommentaryRow& b) { return a.Verse < b.Verse; });
  // After sorting, rows for the same verse are adjacent, so comparing each row with the one before
  // it catches every duplicate.
  for (size_t k = 0; k < rows.size(); ++k) {
    const TCommentaryRow& row = rows[k];
    if (!InStructure(books, row.Verse) || !ValidStandard(row.Standard) || row.Entry < 0 ||
        static_cast<size_t>(row.Entry) >= entries.size() ||
        (k > 0 && rows[k - 1].Verse == row.Verse))
      throw ERangeError("commentary: verse " + std::to_string(row.Verse.Position) + " " +
                        std::to_string(row.Verse.Chapter) + ":" + std::to_string(row.Verse.Verse) +
                        " misplaced");
  }

  out.Index.append(Magic, sizeof Magic);
  // Written in the order the parser reads them, at offsets 8, 12, 16, 20 and 24.
  Put32(out.Index, static_cast<uint32_t>(title.size()));
  Put32(out.Index, static_cast<uint32_t>(out.Text.size()));
  Put32(out.Index, static_cast<uint32_t>(books.size()));
  Put32(out.Index, static_cast<uint32_t>(chapters));
  Put32(out.Index, static_cast<uint32_t>(rows.size()));
  // The field at offset 28, which ParseCommentaryIndex rejects unless it is 0.
  Put32(out.Index, 0);
  for (const TCommentaryBook& book : books) {
    Put16(out.Index, book.Book);
    Put16(out.Index, static_cast<int>(book.ChapterSizes.size()));
  }
  // All chapter sizes follow all book records, book by book, in the same order as the books.
  for (const TCommentaryBook& book : books)
    for (int size : book.ChapterSizes)
      Put16(out.Index, size);
  for (const TCommentaryRow& row : rows) {
    Put16(out.Index, row.Verse.Position);
    Put16(out.Index, row.Verse.Chapter);
    Put16(out.Index, row.Verse.Verse);
    Put16(out.Index, row.Standard.Book);
    Put16(out.Index, row.Standard.Chapter);
    Put16(out.Index, row.Standard.Verse);
    // Entry was checked above to be a valid index into entries, and so into ranges.
    Put32(out.Index, ranges[static_cast<size_t>(row.Entry)].first);
    Put32(out.Index, ranges[static_cast<size_t>(row.Entry)].second);
  }
  return out;
}

// Checks the header first, then requires the exact size its counts imply. After that, every Get
// below stays inside bytes.
TCommentaryIndex ParseCommentaryIndex(std::string_view bytes, uint64_t textSize) {
  if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
    Damaged("not a commentary index");
  TCommentaryIndex index;
  index.TitleLength = Get(bytes, 8, 4);
  index.TextSize = Get(bytes, 12, 4);
  const uint32_t bookCount = Get(bytes, 16, 4);
  const uint32_t chapterCount = Get(bytes, 20, 4);
  const uint32_t rowCount = Get(bytes, 24, 4);
  if (Get(bytes, 28, 4) != 0) Damaged("unknown header field");
  // The header's text size must equal the real text file's size, so checking row ranges against
  // TextSize also bounds them in the file.
  if (index.TextSize != textSize) Damaged("the text file's size differs from the index's");
  if (index.TitleLength > index.TextSize) Damaged("title past the end of the text");
  if (bookCount < 1 || bookCount > MaxBookNo) Damaged("book count");
  // Counts are widened to uint64 below, so even a row count near 2^32 cannot overflow the expected
  // size.
  if (chapterCount > static_cast<uint32_t>(MaxBookNo) * MaxChapters) Damaged("chapter count");
  const uint64_t expected = HeaderSize + uint64_t{bookCount} * BookSize +
                            uint64_t{chapterCount} * ChapterSize + uint64_t{rowCount} * RowSize;
  // Both extra and missing bytes are rejected. For example, 1 book of 2 chapters with 3 rows needs
  // 32 + 4 + 4 + 60 = 100 bytes.
  if (bytes.size() != expected) Damaged("size does not match its counts");

  size_t at = HeaderSize;
  // chapterAt walks the chapter-size section while at walks the book records.
  size_t chapterAt = HeaderSize + size_t{bookCount} * BookSize;
  const size_t chaptersEnd = chapterAt + size_t{chapterCount} * ChapterSize;
  std::vector<bool> seen(MaxBookNo + 1);
  for (uint32_t b = 0; b < bookCount; ++b, at += BookSize) {
    TCommentaryBook book;
    book.Book = static_cast<int>(Get(bytes, at, 2));
    const uint32_t chapters = Get(bytes, at + 2, 2);
    if (book.Book < 1 || book.Book > MaxBookNo || seen[static_cast<size_t>(book.Book)])
      Damaged("book number " + std::to_string(book.Book));
    seen[static_cast<size_t>(book.Book)] = true;
    // chaptersEnd - chapterAt is the chapter-size space still unread. A book claiming more
    // chapters than remain would read into the rows, so it is rejected.
    if (chapters < 1 || chapters > MaxChapters || chaptersEnd - chapterAt < chapters * ChapterSize)
      Damaged("chapters of book " + std::to_string(book.Book));
    for (uint32_t c = 0; c < chapters; ++c, chapterAt += ChapterSize) {
      const int size = static_cast<int>(Get(bytes, chapterAt, 2));
      if (size < 1 || size > MaxVerses) Damaged("verse count of book " + std::to_string(book.Book));
      book.ChapterSizes.push_back(size);
    }
    index.Books.push_back(std::move(book));
  }
  // The books' chapter counts must add up exactly to the header's count.
  if (chapterAt != chaptersEnd) Damaged("chapter count does not match the books");

  at = chaptersEnd;
  index.Rows.reserve(rowCount);
  for (uint32_t r = 0; r < rowCount; ++r, at += RowSize) {
    TCommentaryIndex::TRow row;
    row.Verse = {static_cast<int>(Get(bytes, at, 2)), static_cast<int>(Get(bytes, at + 2, 2)),
                 static_cast<int>(Get(bytes, at + 4, 2))};
    row.Standard = {static_cast<int>(Get(bytes, at + 6, 2)),
                    static_cast<int>(Get(bytes, at + 8, 2)),
                    static_cast<int>(Get(bytes, at + 10, 2))};
    row.Offset = Get(bytes, at + 12, 4);
    row.Length = Get(bytes, at + 16, 4);
    const auto where = [r](const char* what) { return "row " + std::to_string(r) + ": " + what; };
    if (!InStructure(index.Books, row.Verse)) Damaged(where("verse outside the books"));
    // Strictly ascending, which also rejects duplicate verses. Entry's lower_bound relies on this
    // order.
    if (!index.Rows.empty() && !(index.Rows.back().Verse < row.Verse))
      Damaged(where("verses out of order"));
    if (!ValidStandard(row.Standard)) Damaged(where("standard verse"));
    // Length is compared with TextSize - Offset only after Offset <= TextSize has been checked, so
    // no 32-bit sum can wrap.
    if (row.Offset > index.TextSize || row.Length > index.TextSize - row.Offset)
      Damaged(where("entry past the end of the text"));
    index.Rows.push_back(row);
  }
  return index;
}

// Adds a trailing '/' unless the folder is empty or already ends in one. An empty folder leaves
// the file names relative.
TCommentary::TCommentary(const std::string& folder)
    : folder_(folder.empty() || folder.back() == '/' ? folder : folder + '/') {
  const std::string indexFile = folder_ + CommentaryIndexName;
  const std::string textFile = folder_ + CommentaryTextName;
  // One read of the whole index (a stream iterator would take most of the time of opening).
  TPosixFile file;
  if (!file.Open(indexFile, TOpenMode::Read, false)) throw EFileOpenError(indexFile);
  // The string is resized to what was actually read. A short read thus yields fewer bytes, which
  // the parser's exact-size check rejects.
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  file.Close();
  // The text file is opened before parsing because its size is checked against the index. It stays
  // open in text_ for later reads.
  if (!text_.Open(textFile, TOpenMode::Read, false)) throw EFileOpenError(textFile);
  try {
    index_ = ParseCommentaryIndex(bytes, static_cast<uint64_t>(text_.Size()));
  } catch (const EInputError& e) {
    throw EInputError(indexFile + ": " + e.what());
  }
  // Reads the title as a row with zero verse and standard place, covering bytes 0 to TitleLength
  // of the text.
  title_ = Read({{}, {}, 0, index_.TitleLength});
}

// Rows sharing an entry share (offset, length). Each range is packed into one 64-bit key (offset
// high, length low) and the distinct keys are counted after sort and unique. Ranges (5,2), (5,2)
// and (7,3) give 2.
int TCommentary::EntryCount() const {
  std::vector<uint64_t> ranges;
  ranges.reserve(index_.Rows.size());
  for (const TCommentaryIndex::TRow& row : index_.Rows)
    ranges.push_back(uint64_t{row.Offset} << 32 | row.Length);
  std::sort(ranges.begin(), ranges.end());
  return static_cast<int>(std::unique(ranges.begin(), ranges.end()) - ranges.begin());
}

// A linear search. The position is the book's order in the index, not its book number.
int TCommentary::PositionOf(int book) const {
  for (size_t k = 0; k < index_.Books.size(); ++k)
    if (index_.Books[k].Book == book) return static_cast<int>(k) + 1;
  return 0;
}

// The text is read at each request. A short read means the file has shrunk since it was opened,
// and is reported as damage.
std::string TCommentary::Read(const TCommentaryIndex::TRow& row) const {
  std::string text(row.Length, '\0');
  if (text_.ReadAt(row.Offset, text.data(), text.size()) != text.size()) {
    ReportDamage(folder_ + CommentaryTextName, "shorter than its index says");
    throw EInputError(folder_ + CommentaryTextName + ": shorter than its index says");
  }
  return text;
}

// A binary search that relies on Rows being strictly ascending by Verse.
std::optional<std::string> TCommentary::Entry(const TCommentaryVerse& verse) const {
  const auto found = std::lower_bound(
      index_.Rows.begin(), index_.Rows.end(), verse,
      [](const TCommentaryIndex::TRow& row, const TCommentaryVerse& v) { return row.Verse < v; });
  if (found == index_.Rows.end() || found->Verse != verse) return std::nullopt;
  return Read(*found);
}

// The table is filled inside a const method, which is why it is mutable. Rows with book 0 are left
// out. stable_sort keeps ascending row order, and so commentary-verse order, among equal standard
// places, so lower_bound finds the first verse at a shared place.
const TCommentaryIndex::TRow* TCommentary::FindStandard(const TVerseRef& standard) const {
  // Made at the first lookup: a command that reads by verse alone never needs it.
  if (!byStandardMade_) {
    for (uint32_t r = 0; r < index_.Rows.size(); ++r)
      if (index_.Rows[r].Standard.Book != 0) byStandard_.push_back(r);
    std::stable_sort(byStandard_.begin(), byStandard_.end(), [&](uint32_t a, uint32_t b) {
      return StandardKey(index_.Rows[a].Standard) < StandardKey(index_.Rows[b].Standard);
    });
    byStandardMade_ = true;
  }
  const auto found = std::lower_bound(
      byStandard_.begin(), byStandard_.end(), standard, [&](uint32_t r, const TVerseRef& s) {
        return StandardKey(index_.Rows[r].Standard) < StandardKey(s);
      });
  // lower_bound gives the first row whose key is not less than standard. The result counts only if
  // the place is exactly equal.
  if (found == byStandard_.end() || !(index_.Rows[*found].Standard == standard)) return nullptr;
  return &index_.Rows[*found];
}

std::optional<std::string> TCommentary::EntryAtStandard(const TVerseRef& standard) const {
  const TCommentaryIndex::TRow* row = FindStandard(standard);
  if (row == nullptr) return std::nullopt;
  return Read(*row);
}

// Uses the same lookup as EntryAtStandard but returns the verse instead of reading its text.
std::optional<TCommentaryVerse> TCommentary::VerseAtStandard(const TVerseRef& standard) const {
  const TCommentaryIndex::TRow* row = FindStandard(standard);
  if (row == nullptr) return std::nullopt;
  return row->Verse;
}
