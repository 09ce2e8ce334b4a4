// SPDX-License-Identifier: GPL-2.0-or-later
#include "NoteRtf.h"

#include <gtest/gtest.h>

#include <QTextDocument>

#include <functional>
#include <string>

#include "NoteDocument.h"

namespace {

// Turns a UTF-8 literal into UTF-16, so it can be compared with PlainText().
std::u16string U(const char* utf8) {
  return QString::fromUtf8(utf8).toStdU16String();
}

// The runs of the first paragraph.
const std::vector<TRtfRun>& Runs(const TRtfDocument& d) {
  // Uses front(), so the document must have at least one paragraph.
  return d.Paragraphs.front().Runs;
}

struct TRoundTripCase {
  const char* Name;
  std::string Rtf;
  const char* Text;  // UTF-8, paragraphs separated by '\n'
  // Optional: a null Check means the case tests only its text and its round trips.
  std::function<void(const TRtfDocument&)> Check;
};

const std::vector<TRoundTripCase>& RoundTripCases() {
  // Built once and kept, so the loop and any trace refer to the same cases.
  static const std::vector<TRoundTripCase> cases = {
      {"bold", R"({\rtf1 a\b b\b0 c})", "abc",
       [](const TRtfDocument& d) {
         ASSERT_EQ(Runs(d).size(), 3u);
         EXPECT_FALSE(Runs(d)[0].Format.Bold);
         EXPECT_TRUE(Runs(d)[1].Format.Bold);
         EXPECT_FALSE(Runs(d)[2].Format.Bold);
       }},
      {"italic in a group", R"({\rtf1 a{\i b}c})", "abc",
       [](const TRtfDocument& d) {
         ASSERT_EQ(Runs(d).size(), 3u);
         EXPECT_TRUE(Runs(d)[1].Format.Italic);
         EXPECT_FALSE(Runs(d)[2].Format.Italic);
       }},
      {"underline kinds", R"({\rtf1 \ul a\ulnone b\uldb c\ul0 d})", "abcd",
       [](const TRtfDocument& d) {
         ASSERT_EQ(Runs(d).size(), 4u);
         EXPECT_TRUE(Runs(d)[0].Format.Underline);
         EXPECT_FALSE(Runs(d)[1].Format.Underline);
         EXPECT_TRUE(Runs(d)[2].Format.Underline);
         EXPECT_FALSE(Runs(d)[3].Format.Underline);
       }},
      {"strike-out", R"({\rtf1 \strike a\strike0 b})", "ab",
       [](const TRtfDocument& d) { EXPECT_TRUE(Runs(d)[0].Format.Strike); }},
      {"colours",
       R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue0;}\cf1 r\cf2 k\cf0 a})", "rka",
       [](const TRtfDocument& d) {
         ASSERT_EQ(Runs(d).size(), 3u);
         // \cf1 names the first table entry after the empty slot. \cf0 selects no colour, so the
         // third run's Color stays empty.
         EXPECT_EQ(Runs(d)[0].Format.Color, 0xFF0000u);
         EXPECT_EQ(Runs(d)[1].Format.Color, 0x000000u);
         EXPECT_FALSE(Runs(d)[2].Format.Color.has_value());
       }},
      {"sizes", R"({\rtf1 \fs20 a\fs48 b})", "ab",
       [](const TRtfDocument& d) {
         EXPECT_EQ(Runs(d)[0].Format.HalfPoints, 20);
         EXPECT_EQ(Runs(d)[1].Format.HalfPoints, 48);
       }},
      {"fonts", R"({\rtf1\deff1{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}}a\f0 b})",
       "ab",
       [](const TRtfDocument& d) {
         // \deff1 makes Arial the font before any \f is given. \f0 then switches to Times New
         // Roman.
         EXPECT_EQ(Runs(d)[0].Format.FontName, u"Arial");
         EXPECT_EQ(Runs(d)[1].Format.FontName, u"Times New Roman");
       }},
      {"paragraphs and alignment", R"({\rtf1 \qc one\par\pard two\par\par\qr three})",
       "one\ntwo\n\nthree",
       [](const TRtfDocument& d) {
         // \par\par leaves an empty third paragraph. \pard resets the alignment, so "two" is Left.
         ASSERT_EQ(d.Paragraphs.size(), 4u);
         EXPECT_EQ(d.Paragraphs[0].Align, TRtfAlign::Center);
         EXPECT_EQ(d.Paragraphs[1].Align, TRtfAlign::Left);
         EXPECT_EQ(d.Paragraphs[3].Align, TRtfAlign::Right);
       }},
      {"Cyrillic through \\'hh in a Cyrillic font",
       R"({\rtf1\ansi{\fonttbl{\f0\fswiss\fcharset204 Verdana;}}\f0 \'c1\'ee\'e3 \'e5})", "Бог е",
       nullptr},
      {"Cyrillic through \\'hh and \\ansicpg", R"({\rtf1\ansi\ansicpg1251 \'c1\'ee\'e3})", "Бог",
       nullptr},
      {"Cyrillic through \\uN with fallbacks", R"({\rtf1\uc1 \u1041?\u1086\'ee\u1075? g})", "Бог g",
       nullptr},
      {"\\uN beyond 32767 and a pair", R"({\rtf1 \u-3?\u-10179?\u-8704?})",
       "\xEF\xBF\xBD\xF0\x9F\x98\x80", nullptr},
      {"\\uc0 and \\uc2", R"({\rtf1 {\uc0\u1041 a}{\uc2\u1041 xyb}})",
       "Бa\xD0\x91"
       "b",
       nullptr},
      {"escapes and named characters",
       R"({\rtf1 a\\b\{c\}\tab d\line e\~f\emdash\ldblquote g\rdblquote})",
       "a\\b{c}\td\xE2\x80\xA8"
       "e\xC2\xA0"
       "f\xE2\x80\x94\xE2\x80\x9Cg\xE2\x80\x9D",
       nullptr},
      {"field results kept, instructions and unknown groups skipped",
       R"({\rtf1 {\*\generator X;}{\info{\title T}}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}} )"
       R"({\*\unknown hidden}{\pict 0123}{\stylesheet{\s0 Normal;}}end})",
       "link end", nullptr},
      {"binary data skipped", R"({\rtf1 a\bin3 {}\c})", "ac", nullptr},
      {"plain note header", PlainNoteToRtf("\xc1\xee\xe3\r\n{x}\\y"), "Бог\n{x}\\y",
       [](const TRtfDocument& d) {
         EXPECT_EQ(Runs(d)[0].Format.FontName, u"Verdana");
         EXPECT_EQ(Runs(d)[0].Format.HalfPoints, 20);
       }},
  };
  return cases;
}

// Each case is checked three ways: reading, writing and reading again, and loading into and saving
// from the editor.
TEST(NoteRtfTest, EveryFormattingKindReadsAndSurvivesRoundTrips) {
  for (const TRoundTripCase& c : RoundTripCases()) {
    SCOPED_TRACE(c.Name);
    const TRtfDocument read = ReadRtf(c.Rtf);
    EXPECT_EQ(read.PlainText(), U(c.Text));
    if (c.Check) c.Check(read);

    // The writer's text reads back as the same note, and so on for ever.
    const std::string written = WriteRtf(read);
    // Writing the read note and reading it back gives the same note, and writing that again gives
    // the same bytes. Writing therefore reaches a fixed point at once.
    EXPECT_EQ(ReadRtf(written), read) << written;
    EXPECT_EQ(WriteRtf(ReadRtf(written)), written);

    // Through the editor: what it shows stays, and the RTF settles after one save.
    QTextDocument document;
    LoadNoteRtf(document, c.Rtf);
    // QTextDocument separates blocks with QChar::ParagraphSeparator, which is turned into '\n' to
    // match the case's text.
    EXPECT_EQ(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
              QString::fromUtf8(c.Text));
    const std::string saved = SaveNoteRtf(document);
    if (c.Check) c.Check(ReadRtf(saved));
    QTextDocument again;
    LoadNoteRtf(again, saved);
    // The editor's first save may differ from the source RTF, but loading that save and saving
    // again must give identical bytes.
    EXPECT_EQ(SaveNoteRtf(again), saved);
  }
}

TEST(NoteRtfTest, TheEditorKeepsEachFormatOfAWrittenNote) {
  TRtfFormat plain;
  plain.FontName = u"DejaVu Sans";
  TRtfFormat fancy = plain;
  fancy.Bold = fancy.Italic = fancy.Underline = fancy.Strike = true;
  fancy.HalfPoints = 36;
  fancy.Color = 0x3366CC;
  fancy.FontName = u"DejaVu Serif";
  TRtfDocument note;
  // The first paragraph holds a plain run and a run with every format field set (18 points, colour
  // 0x3366CC). The second paragraph is empty but still carries `fancy`, so an empty paragraph's
  // format must also survive the editor.
  note.Paragraphs.push_back({{{u"Бог ", plain}, {u"е любов", fancy}}, TRtfAlign::Justify, fancy});
  note.Paragraphs.push_back({{}, TRtfAlign::Right, fancy});

  QTextDocument document;
  SetNoteDocument(document, note);
  EXPECT_EQ(NoteOfDocument(document), note);
  EXPECT_EQ(ReadRtf(WriteRtf(note)), note);
}

struct TMalformedCase {
  const char* Name;
  std::string Rtf;
  const char* Text;
};

std::string Repeat(std::string_view s, size_t n) {
  std::string out;
  // Reserves once, since the nesting case repeats its piece 100000 times.
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i)
    out += s;
  return out;
}

TEST(NoteRtfTest, MalformedRtfGivesTheTextItCan) {
  const std::vector<TMalformedCase> cases = {
      {"no closing brace", "{\\rtf1 abc", "abc"},
      {"closing braces too many", "{\\rtf1 abc}}} def", "abc"},
      {"groups never closed", "{\\rtf1 {{{\\b abc", "abc"},
      {"a huge size", "{\\rtf1 \\fs99999999999999999999999 a}", "a"},
      {"a huge negative \\u", "{\\rtf1 \\u-99999999999999?a}", "a"},
      {"a huge \\uc", "{\\rtf1 \\uc999999999 \\u1041 abc}", "Б"},
      {"a huge colour index", "{\\rtf1 \\cf2147483647 a}", "a"},
      {"a huge \\bin", "{\\rtf1 a\\bin99999999999 bcd}", "a"},
      {"a cut \\'h", "{\\rtf1 a\\'4", "a"},
      {"a cut \\'", "{\\rtf1 a\\'", "a"},
      {"a cut control word", "{\\rtf1 a\\", "a"},
      {"a cut \\u", "{\\rtf1 a\\u", "a"},
      {"no header", "just text", "just text"},
      {"nothing", "", ""},
      {"a font table never closed", "{\\rtf1{\\fonttbl{\\f0 Arial", ""},
      {"nesting far too deep", Repeat("{", 100000) + "deep" + Repeat("}", 100000) + "after",
       "deep"},
      {"a control word of a million letters", "{\\rtf1 a\\" + std::string(1000000, 'x') + " b}",
       "ab"},
  };
  for (const TMalformedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRtfDocument read = ReadRtf(c.Rtf);
    EXPECT_EQ(read.PlainText(), U(c.Text));
    // Even a note read from damaged input must round-trip through the writer unchanged.
    EXPECT_EQ(ReadRtf(WriteRtf(read)), read);
  }
}

TEST(NoteRtfTest, ADocumentOfEndlessParagraphsStopsAtTheLimit) {
  // Ten paragraphs more than the limit still give exactly MaxRtfDocumentUnits paragraphs.
  const TRtfDocument read = ReadRtf("{\\rtf1 " + Repeat("\\par ", MaxRtfDocumentUnits + 10) + "}");
  EXPECT_EQ(read.Paragraphs.size(), MaxRtfDocumentUnits);
}

TEST(NoteRtfTest, PlainTextNotesGetTheFixedHeader) {
  // CRLF becomes \par, the byte 0xE0 becomes \'e0, and the brace is escaped. The text follows a
  // fixed header that selects font 2 (Verdana) at \fs20, which is 10 points.
  EXPECT_EQ(PlainNoteToRtf("a\r\n\xe0{"),
            "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f1\\froman"
            "\\fcharset2 Symbol;}{\\f2\\fswiss\\fcharset204 Verdana;}}\\f2\\fs20 a\\par \\'e0\\{}");
}

}  // namespace
