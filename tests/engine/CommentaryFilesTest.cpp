// SPDX-License-Identifier: GPL-2.0-or-later
#include "CommentaryFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineErrors.h"
#include "TempDir.h"

namespace {

// Genesis (2 chapters) and John (3 chapters) in a numbering of their own. Genesis 1:3-5 share
// one entry; John 3:16 holds Greek; Genesis 2:1 has no standard place.
const std::vector<TCommentaryBook> kBooks = {{1, {5, 3}}, {54, {51, 25, 36}}};
// Entry 2 holds non-ASCII text, so the text file must carry it unchanged.
const std::vector<std::string> kEntries = {"First note.", "A run of verses.",
                                           "perish (Greek - ἀπόλλυμι)", "No place."};
// Each row gives a verse as book position, chapter and verse, then a standard place by book
// number, then an entry index. Genesis 1:5 shares the standard place 1:4, and Genesis 2:1 has
// none. The rows are listed out of order, yet the sample decodes even though out-of-order rows are
// refused, so the encoder writes them in order.
const std::vector<TCommentaryRow> kRows = {
    {{2, 3, 16}, {54, 3, 16}, 2}, {{1, 1, 1}, {1, 1, 1}, 0}, {{1, 1, 3}, {1, 1, 3}, 1},
    {{1, 1, 4}, {1, 1, 4}, 1},    {{1, 1, 5}, {1, 1, 4}, 1}, {{1, 2, 1}, {}, 3},
};

TCommentaryBytes Sample() {
  return EncodeCommentary("Test Notes", kBooks, kEntries, kRows);
}

void Write(const TTempDir& dir, const TCommentaryBytes& bytes) {
  WriteFileBytes(dir.File(CommentaryIndexName), bytes.Index);
  WriteFileBytes(dir.File(CommentaryTextName), bytes.Text);
}

// Writes a 16-bit value low byte first at the given offset, for the damage cases below.
void Put16(std::string& bytes, size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Where the parts of the sample's index begin.
constexpr size_t kBooksAt = 32;
// 32 + 2 books × 4 bytes = 40.
constexpr size_t kChaptersAt = kBooksAt + 2 * 4;
// 40 + 5 chapters (2 + 3) × 2 bytes = 50.
constexpr size_t kRowsAt = kChaptersAt + 5 * 2;
constexpr size_t kRowSize = 20;

}  // namespace

TEST(CommentaryFilesTest, EntriesAreFoundByVerseAndByStandardPlaceLinkedRunsStoredOnce) {
  TTempDir dir;
  const TCommentaryBytes bytes = Sample();
  Write(dir, bytes);
  // The run's text is in the file once.
  EXPECT_EQ(bytes.Text.find("A run"), bytes.Text.rfind("A run"));

  const TCommentary commentary(dir.Path());
  EXPECT_EQ(commentary.Title(), "Test Notes");
  EXPECT_EQ(commentary.Books().size(), 2u);
  // Book positions start at 1, and a book the commentary lacks, such as 40, gives 0.
  EXPECT_EQ(commentary.PositionOf(54), 2);
  EXPECT_EQ(commentary.PositionOf(40), 0);
  // There are six rows and four distinct entries.
  EXPECT_EQ(commentary.VerseCount(), 6);
  EXPECT_EQ(commentary.EntryCount(), 4);
  for (int verse : {3, 4, 5})
    EXPECT_EQ(commentary.Entry({1, 1, verse}), "A run of verses.") << verse;
  EXPECT_EQ(commentary.Entry({2, 3, 16}), "perish (Greek - ἀπόλλυμι)");
  // A verse inside the books but without a row gives nullopt, as does a book position past the
  // last.
  EXPECT_EQ(commentary.Entry({1, 1, 2}), std::nullopt);
  EXPECT_EQ(commentary.Entry({3, 1, 1}), std::nullopt);

  EXPECT_EQ(commentary.EntryAtStandard({54, 3, 16}), "perish (Greek - ἀπόλλυμι)");
  // Two verses land on Genesis 1:4 of the standard numbering: the first of them answers.
  EXPECT_EQ(commentary.VerseAtStandard({1, 1, 4}), (TCommentaryVerse{1, 1, 4}));
  EXPECT_EQ(commentary.EntryAtStandard({1, 2, 1}), std::nullopt);
}

TEST(CommentaryFilesTest, EncodingRefusesRowsOutsideTheBooksOrTheEntries) {
  // Each vector is one rejected set of rows. The last case gives a standard chapter and verse with
  // book 0.
  const std::vector<TCommentaryRow> bad[] = {
      {{{3, 1, 1}, {}, 0}},                      // no third book
      {{{1, 2, 4}, {}, 0}},                      // Genesis 2 has 3 verses
      {{{1, 1, 1}, {}, 4}},                      // no fifth entry
      {{{1, 1, 1}, {}, 0}, {{1, 1, 1}, {}, 1}},  // one verse twice
      {{{1, 1, 1}, {0, 1, 1}, 0}},               // a standard place without a book
  };
  for (const auto& rows : bad)
    EXPECT_THROW(EncodeCommentary("t", kBooks, kEntries, rows), ERangeError);
  // Two books with the same number are refused even with no rows.
  EXPECT_THROW(EncodeCommentary("t", {{1, {5}}, {1, {5}}}, kEntries, {}), ERangeError);
}

TEST(CommentaryFilesTest, DamagedFilesGiveAClearErrorNeverAWrongEntry) {
  using TDamage = std::function<void(std::string & index, std::string & text)>;
  // Each case damages one field of a freshly encoded sample. The offsets follow the constants
  // above: the second book starts at kBooksAt + 4, and a row field sits at kRowsAt plus a small
  // offset.
  const std::pair<const char*, TDamage> cases[] = {
      {"magic", [](std::string& i, std::string&) { i[0] = 'X'; }},
      {"cut short", [](std::string& i, std::string&) { i.resize(i.size() - 1); }},
      {"header only", [](std::string& i, std::string&) { i.resize(32); }},
      {"text cut", [](std::string&, std::string& t) { t.pop_back(); }},
      {"no books", [](std::string& i, std::string&) { Put16(i, 16, 0); }},
      {"reserved field", [](std::string& i, std::string&) { i[28] = 1; }},
      {"title past the text", [](std::string& i, std::string&) { Put16(i, 10, 1); }},
      {"book number 0", [](std::string& i, std::string&) { Put16(i, kBooksAt, 0); }},
      {"book twice", [](std::string& i, std::string&) { Put16(i, kBooksAt + 4, 1); }},
      {"chapters past the table", [](std::string& i, std::string&) { Put16(i, kBooksAt + 6, 4); }},
      {"verse count 0", [](std::string& i, std::string&) { Put16(i, kChaptersAt, 0); }},
      {"verse outside its chapter", [](std::string& i, std::string&) { Put16(i, kRowsAt + 4, 9); }},
      {"rows out of order",
       [](std::string& i, std::string&) { Put16(i, kRowsAt + kRowSize + 4, 1); }},
      {"entry past the text",
       [](std::string& i, std::string&) { Put16(i, kRowsAt + 12 + 2, 0x100); }},
      {"length past the text",
       [](std::string& i, std::string&) { Put16(i, kRowsAt + 16, 0x7FFF); }},
      {"standard chapter without book",
       [](std::string& i, std::string&) { Put16(i, kRowsAt + 6, 0); }},
  };
  for (const auto& [name, damage] : cases) {
    TCommentaryBytes bytes = Sample();
    damage(bytes.Index, bytes.Text);
    TTempDir dir;
    Write(dir, bytes);
    // The damage must be caught when the commentary is built, not later on an Entry call.
    EXPECT_THROW(TCommentary{dir.Path()}, EInputError) << name;
  }

  TTempDir missing;
  // An empty folder fails to open. So does a folder holding only the index, since the text file is
  // needed as well.
  EXPECT_THROW(TCommentary{missing.Path()}, EFileOpenError);
  WriteFileBytes(missing.File(CommentaryIndexName), Sample().Index);
  EXPECT_THROW(TCommentary{missing.Path()}, EFileOpenError);
}
