// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A commentary of the program's own (docs/formats/commentary.md): a folder holding
// Commentary.idx (the commentary's books and chapters and one row per verse that has an entry)
// and Commentary.txt (the title and the entries, UTF-8 plain text). Verses are in the
// commentary's own numbering; each row also names the verse's place in the standard numbering,
// so that a window can follow the current verse. An entry for a run of verses is stored once and
// every verse of the run points at it.
//
//   TCommentary commentary(folder);
//   std::optional<std::string> note = commentary.Entry(position, chapter, verse);

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PosixFile.h"
#include "StandardStructure.h"

inline constexpr const char* CommentaryIndexName = "Commentary.idx";
inline constexpr const char* CommentaryTextName = "Commentary.txt";
// The folder of the commentaries inside a data folder.
inline constexpr const char* CommentariesFolder = "Commentaries/";

struct TCommentaryBook {
  int Book = 0;                   // standard book number, 1 to 87
  std::vector<int> ChapterSizes;  // verse count of each chapter, chapter 1 first
};

// A verse by its place in the commentary's own numbering (Position counts its books from 1).
struct TCommentaryVerse {
  int Position = 0, Chapter = 0, Verse = 0;
  auto operator<=>(const TCommentaryVerse&) const = default;
};

// What the encoder takes: the verses of the entries. `Standard` is all zero for a verse without
// a place in the standard numbering.
struct TCommentaryRow {
  TCommentaryVerse Verse;
  TVerseRef Standard;
  int Entry = 0;  // index into the entries
};

struct TCommentaryBytes {
  std::string Index, Text;  // Commentary.idx and Commentary.txt
};

// The two files of a commentary. Rows are sorted by verse here; throws ERangeError when a row
// lies outside the books' structure, names an entry that does not exist, or two rows name one
// verse, and when the books break the format's limits.
TCommentaryBytes EncodeCommentary(const std::string& title,
                                  const std::vector<TCommentaryBook>& books,
                                  const std::vector<std::string>& entries,
                                  std::vector<TCommentaryRow> rows);

// The parsed index, checked whole: every count, place and text range inside its limits.
struct TCommentaryIndex {
  struct TRow {
    TCommentaryVerse Verse;
    TVerseRef Standard;
    uint32_t Offset = 0, Length = 0;
  };
  uint32_t TitleLength = 0;
  uint32_t TextSize = 0;
  std::vector<TCommentaryBook> Books;
  std::vector<TRow> Rows;  // strictly ascending by Verse
};

// Throws EInputError naming what is wrong when `bytes` is no commentary index, or when its text
// file would have to be `textSize` bytes and is not.
TCommentaryIndex ParseCommentaryIndex(std::string_view bytes, uint64_t textSize);

class TCommentary {
 public:
  // Reads the index of the commentary in `folder` and opens its text file, which stays open.
  // EFileOpenError when either file is missing; EInputError when the index is damaged or does
  // not match the text file's size.
  explicit TCommentary(const std::string& folder);

  const std::string& Title() const { return title_; }
  const std::vector<TCommentaryBook>& Books() const { return index_.Books; }
  // The position (from 1) of a standard book number; 0 when the commentary lacks the book.
  int PositionOf(int book) const;
  // Verses with an entry, and the entries (a run of verses counts once; counted at each call).
  int VerseCount() const { return static_cast<int>(index_.Rows.size()); }
  int EntryCount() const;

  // The entry of a verse in the commentary's numbering; nothing when the verse has none.
  // EInputError when the text file was cut short since it was opened.
  std::optional<std::string> Entry(const TCommentaryVerse& verse) const;
  // The entry of the verse the commentary places at a verse of the standard numbering (where
  // several verses land on one standard verse, the first of them).
  std::optional<std::string> EntryAtStandard(const TVerseRef& standard) const;
  // The commentary's verse at a standard verse; nothing when none of its entries is there.
  std::optional<TCommentaryVerse> VerseAtStandard(const TVerseRef& standard) const;

 private:
  std::string Read(const TCommentaryIndex::TRow& row) const;
  const TCommentaryIndex::TRow* FindStandard(const TVerseRef& standard) const;

  std::string folder_;
  TCommentaryIndex index_;
  std::string title_;
  TPosixFile text_;
  // Row numbers ordered by standard place, then row; made at the first lookup by standard place.
  mutable std::vector<uint32_t> byStandard_;
  mutable bool byStandardMade_ = false;
};
