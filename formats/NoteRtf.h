// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The rich text of the notes as plain data, and its RTF form. A note is a list of paragraphs,
// each a list of runs of equally formatted characters; companions/NoteDocument.h moves it in and
// out of the editor. Plain C++: the reader and the writer run without a screen (tests, fuzzing).
//
// The reader takes RTF from any editor: fonts and their character sets, colours, bold, italic,
// underline, strike-out, sizes, paragraphs and their alignment, "\'hh" and "\uN" escapes, the
// usual named characters; the text of fields is kept, groups it does not know are skipped. Damaged
// input (unbalanced groups, huge numbers, cut escapes, deep nesting) gives as much text as can be
// read: never an error, and the time taken grows with the input's length alone.
//
// What the writer writes, the reader reads back as the same document (ReadRtf(WriteRtf(d)) == d
// for every d that ReadRtf gave), so a note keeps what it shows through any number of saves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TRtfFormat {
  std::u16string FontName;  // empty: the editor's default font
  int HalfPoints = 24;      // size in half points, 2 to 3276
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  std::optional<uint32_t> Color;  // 0xRRGGBB; none: the automatic colour
  bool operator==(const TRtfFormat&) const = default;
};

enum class TRtfAlign { Left, Center, Right, Justify };

struct TRtfRun {
  // Characters of the note: no control characters but the tab; U+2028 is a line break inside
  // the paragraph.
  std::u16string Text;
  TRtfFormat Format;
  bool operator==(const TRtfRun&) const = default;
};

struct TRtfParagraph {
  std::vector<TRtfRun> Runs;  // never empty runs; neighbours differ in format
  TRtfAlign Align = TRtfAlign::Left;
  // The format at the paragraph's end: the size and font of an empty line.
  TRtfFormat MarkFormat;
  bool operator==(const TRtfParagraph&) const = default;
};

struct TRtfDocument {
  std::vector<TRtfParagraph> Paragraphs;  // at least one after ReadRtf
  // The text, paragraphs separated by '\n'.
  std::u16string PlainText() const;
  bool operator==(const TRtfDocument&) const = default;
};

// Beyond this many characters and paragraphs the reader stops: a note is a few pages, and a
// damaged file of repeated "\par" must not take the memory of the machine.
inline constexpr size_t MaxRtfDocumentUnits = 4'000'000;
// Groups nested deeper than this share the state of the deepest one.
inline constexpr int MaxRtfGroupDepth = 200;

TRtfDocument ReadRtf(std::string_view rtf);
// Every character as "\uN" with a Windows-1251 fallback, fonts in the Cyrillic character set.
std::string WriteRtf(const TRtfDocument& document);

// A note record that is plain text (it does not begin with "{\rtf"), as RTF: the fixed header
// (Verdana in the Cyrillic character set, 10 points), then the Windows-1251 text with line feeds
// dropped, carriage returns as paragraph ends, bytes from 0x80 on as "\'hh", and backslashes and
// braces escaped so that they show as typed.
std::string PlainNoteToRtf(std::string_view text);
