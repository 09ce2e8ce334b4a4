// SPDX-License-Identifier: GPL-2.0-or-later
// The verse text view's plain part with fixed-width metrics: every character 8 pixels wide, a row
// twice the font's point size high.

#include "BibleRichText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "ProgramValues.h"

namespace {

constexpr int CharWidth = 8;

class TFixedMeasurer : public TTextMeasurer {
 public:
  int TextWidth(const TFontSpec&, std::string_view text) override {
    ++WidthCalls;
    return static_cast<int>(text.size()) * CharWidth;
  }
  int TextHeight(const TFontSpec& font) override { return 2 * font.Size; }
  int WidthCalls = 0;
};

struct TFragView {
  std::string Text;
  int Style;
  uint32_t Color;
  bool operator==(const TFragView&) const = default;
};

std::vector<TFragView> Fragments(const TBibleRichText& text) {
  std::vector<TFragView> out;
  for (const TTextFrag& frag : text.Frags)
    out.push_back({frag.Text, frag.Font.Style, frag.Font.Color});
  return out;
}

struct TBoxView {
  std::string Text;
  int Left, Top, Right, Bottom;
  bool operator==(const TBoxView&) const = default;
};

std::vector<TBoxView> Boxes(const TBibleRichText& text) {
  std::vector<TBoxView> out;
  for (const TTextBox& box : text.Boxes)
    out.push_back({std::string(text.BoxText(box)), box.Left, box.Top, box.Right, box.Bottom});
  return out;
}

void PrintTo(const TFragView& f, std::ostream* os) {
  *os << "{\"" << f.Text << "\", style " << f.Style << ", colour " << f.Color << "}";
}
void PrintTo(const TBoxView& b, std::ostream* os) {
  *os << "{\"" << b.Text << "\", " << b.Left << ", " << b.Top << ", " << b.Right << ", " << b.Bottom
      << "}";
}

class BibleRichTextTest : public ::testing::Test {
 protected:
  BibleRichTextTest() {
    text.MarkedWordList = &marked;
    text.DrawFont.Color = Black;
  }
  // A view 10 characters wide (the text area ends at x 80) and 40 pixels high.
  TScrollSetup LayOut(int columns = 10, int height = 40) {
    return text.Layout(measurer, columns * CharWidth, height);
  }

  static constexpr uint32_t Black = 0;
  TBibleRichText text;
  TFixedMeasurer measurer;
  std::vector<std::string> marked;
};

}  // namespace

TEST_F(BibleRichTextTest, MarksSplitTheTextIntoFragments) {
  text.AddText("a\\bold\\ c");
  EXPECT_EQ(text.ViewText, "abold c");
  EXPECT_EQ(Fragments(text),
            (std::vector<TFragView>{{"a", 0, Black}, {"bold", fsBold, Black}, {" c", 0, Black}}));
  EXPECT_EQ(text.CharCount(), 7);

  text.Clear();
  text.AddText("|it|{n}\\");
  EXPECT_EQ(text.ViewText, "it{n}");
  EXPECT_EQ(Fragments(text), (std::vector<TFragView>{{"", 0, Black},
                                                     {"it", fsItalic, Black},
                                                     {"", 0, Black},
                                                     {"{n}", 0, Black},
                                                     {"", 0, Black},
                                                     {"", fsBold, Black}}));
  EXPECT_EQ(text.DrawFont.Style, fsBold);  // the style runs on into the next AddText
}

TEST_F(BibleRichTextTest, FootnotesAndFoundWordsAreColouredOnlyWhileMarkFound) {
  marked = {"word"};
  for (bool markFound : {true, false}) {
    SCOPED_TRACE(markFound);
    text.Clear();
    text.MarkFound = markFound;
    text.AddText("x{note}y");
    const uint32_t footnote = markFound ? FootntColor : Black;
    EXPECT_EQ(Fragments(text),
              (std::vector<TFragView>{{"x", 0, Black}, {"{note}", 0, footnote}, {"y", 0, Black}}));

    text.Clear();
    text.AddText("A Word, more\r\n");
    const uint32_t found = markFound ? FoundWordColor : Black;
    EXPECT_EQ(
        Fragments(text),
        (std::vector<TFragView>{{"A ", 0, Black}, {"Word", 0, found}, {", more\r\n", 0, Black}}));
  }
  // A word that reaches the end of the text is not looked up; Cyrillic words match by case.
  marked = {Cp("слово")};
  text.Clear();
  text.AddText(Cp("Слово и слово"));
  EXPECT_EQ(Fragments(text),
            (std::vector<TFragView>{
                {"", 0, Black}, {Cp("Слово"), 0, Black}, {Cp(" и слово"), 0, Black}}));
}

TEST_F(BibleRichTextTest, HeadIsBoldAndBodyPlainEachInItsCharacterSet) {
  text.Font = {"Verdana", 12, fsItalic, RUSSIAN_CHARSET, 0x123456};
  text.AddHeadAndBody("1 ", "|x", GREEK_CHARSET, RUSSIAN_CHARSET);
  ASSERT_EQ(text.Frags.size(), 3u);
  EXPECT_EQ(text.Frags[0].Font,
            (TFontSpec{"Verdana", 12, fsItalic | fsBold, GREEK_CHARSET, 0x123456}));
  EXPECT_EQ(text.Frags[1].Font, (TFontSpec{"Verdana", 12, 0, RUSSIAN_CHARSET, 0x123456}));
  EXPECT_EQ(text.Frags[2].Font.Style, fsItalic);
  text.AddHeadAndBody("h", "b");
  EXPECT_EQ(text.Frags.back().Font.Charset, RUSSIAN_CHARSET);
}

TEST_F(BibleRichTextTest, RowsBreakAfterTheLastSpaceThatFits) {
  // "one two" fits ten columns; the strict test at a space against "at most" at the end.
  text.AddText("one two");
  LayOut();
  EXPECT_EQ(Boxes(text), (std::vector<TBoxView>{{"one two", 0, 0, 56, 20}}));
  text.AddText(" three");  // appended while boxes exist: not laid out
  EXPECT_EQ(text.TotalChars, 7);
  EXPECT_EQ(text.CharCount(), 13);

  text.Clear();
  text.AddText("aaaa bbbbb cc");  // "aaaa bbbbb" is exactly 80 wide: not less than the room
  LayOut();
  EXPECT_EQ(Boxes(text),
            (std::vector<TBoxView>{{"aaaa ", 0, 0, 79, 20}, {"bbbbb cc", 0, 20, 64, 40}}));
  text.Clear();
  text.AddText(
      "aaaa bbbbbb");  // the end of the fragment does not fit: the row starts with the space
  LayOut();
  EXPECT_EQ(Boxes(text),
            (std::vector<TBoxView>{{"aaaa", 0, 0, 79, 20}, {" bbbbbb", 0, 20, 56, 40}}));
}

TEST_F(BibleRichTextTest, FragmentThatBeginsInARowWrapsWithLessRoomOnItsFirstRow) {
  // The bold fragment begins at x 40; the last one has 8 pixels left and starts the next row
  // with its space.
  text.AddText("12345\\67 8\\ ab");
  LayOut();
  EXPECT_EQ(Boxes(text), (std::vector<TBoxView>{{"12345", 0, 0, 40, 20},
                                                {"67 8", 40, 0, 72, 20},
                                                {"", 72, 0, 79, 20},
                                                {" ab", 0, 20, 24, 40}}));
  // Its first word does not fit: an empty box, and the word starts the next row.
  text.Clear();
  text.AddText("12345678\\89 ab cd\\");
  LayOut();
  EXPECT_EQ(Boxes(text), (std::vector<TBoxView>{{"12345678", 0, 0, 64, 20},
                                                {"", 64, 0, 79, 20},
                                                {"89 ab cd", 0, 20, 64, 40},
                                                {"", 64, 20, 64, 40}}));
}

TEST_F(BibleRichTextTest, LineBreaksMakeRowsAsHighAsTheirLastBox) {
  text.AddText("ab\r\n\r\ncd");
  text.Font.Size = 15;
  text.AddHeadAndBody("\r\nx", "");
  LayOut();
  EXPECT_EQ(Boxes(text), (std::vector<TBoxView>{{"ab", 0, 0, 79, 20},
                                                {"", 0, 20, 79, 40},
                                                {"cd", 0, 40, 16, 60},
                                                {"", 16, 40, 79, 70},
                                                {"x", 0, 70, 8, 100},
                                                {"", 8, 70, 8, 100}}));
  EXPECT_EQ(text.TotalChars, text.CharCount());
  // The words before a line break wrap as those at the end of a fragment.
  text.Clear();
  text.DrawFont = TFontSpec{};
  text.AddText("aaaa bbbbbb\r\ncc dd eeeeeeeeeeee\r\n");
  LayOut();
  EXPECT_EQ(Boxes(text), (std::vector<TBoxView>{{"aaaa", 0, 0, 79, 20},
                                                {" bbbbbb", 0, 20, 79, 40},
                                                {"cc dd", 0, 40, 79, 60},
                                                {" eeeeeeeee", 0, 60, 79, 80},
                                                {"eee", 0, 80, 79, 100},
                                                {"", 0, 100, 0, 120}}));
  EXPECT_EQ(text.TotalChars, text.CharCount());
  // A lone CR or LF breaks the row too and is no position.
  text.Clear();
  text.DrawFont = TFontSpec{};
  text.AddText("a\rb\nc");
  LayOut();
  EXPECT_EQ(text.TotalChars, 3);
  EXPECT_EQ(text.Boxes.back().Top, 40);
}

TEST_F(BibleRichTextTest, TabsBecomeSpacesAndWordsWiderThanARowAreCut) {
  text.AddText("a\tb");
  LayOut();
  EXPECT_EQ(text.Frags[0].Text, "a b");
  EXPECT_EQ(text.ViewText, "a\tb");

  text.Clear();
  text.AddText("abcdefghijklmnopqrstuvwxy z 0123456789012");
  LayOut();
  EXPECT_EQ(Boxes(text), (std::vector<TBoxView>{{"abcdefghij", 0, 0, 79, 20},
                                                {"klmnopqrst", 0, 20, 79, 40},
                                                {"uvwxy z", 0, 40, 79, 60},
                                                {" 012345678", 0, 60, 79, 80},
                                                {"9012", 0, 80, 32, 100}}));
  EXPECT_EQ(text.TotalChars, text.CharCount());
}

TEST_F(BibleRichTextTest, ScrollBarRangeAndSteps) {
  text.AddText("1\r\n2\r\n3\r\n4\r\n5");  // five rows, 100 high
  TScrollSetup setup = LayOut(10, 60);
  EXPECT_TRUE(setup.HasSmallStep);
  EXPECT_EQ(setup.SmallStep, 2 * 100 / 5);
  EXPECT_EQ(setup.LargeStep, 60 - 40);
  EXPECT_EQ(setup.Maximum, 40);
  EXPECT_TRUE(setup.Enabled);
  // A view no higher than the small step pages by the small step.
  for (int height : {40, 30}) {
    setup = LayOut(10, height);
    EXPECT_EQ(setup.LargeStep, 40) << height;
  }
  setup = LayOut(10, 100);
  EXPECT_FALSE(setup.Enabled);
  EXPECT_EQ(setup.Maximum, 0);
  text.Clear();
  setup = LayOut();
  EXPECT_FALSE(setup.HasSmallStep);
}

TEST_F(BibleRichTextTest, HitTestingFindsBoxAndCharacterInFourMeasurementsAtMost) {
  text.AddText("abc def\r\ngh");
  LayOut();
  const int top = 0;
  TBoxHit hit = text.BoxAt(100, 5, top);
  EXPECT_EQ(hit.Box, nullptr);
  EXPECT_EQ(hit.K, text.TotalChars);
  hit = text.BoxAt(70, 5, top);  // right of "abc def": the row's box reaches the text area's edge
  ASSERT_NE(hit.Box, nullptr);
  EXPECT_EQ(hit.K, 0);
  measurer.WidthCalls = 0;
  EXPECT_EQ(text.CharInBox(measurer, 70, hit.Box), 7);
  EXPECT_LE(measurer.WidthCalls, 4);
  EXPECT_EQ(text.CharInBox(measurer, 3, nullptr), 0);
  const std::pair<std::pair<int, int>, int> cases[] = {
      {{0, 0}, 0},  {{9, 19}, 1},  {{15, 5}, 1},  {{16, 5}, 2},
      {{9, 25}, 8}, {{60, 30}, 9}, {{60, 50}, 9},  // below the text
  };
  for (const auto& [point, position] : cases)
    EXPECT_EQ(text.CharAt(measurer, point.first, point.second, top), position)
        << point.first << "," << point.second;
  EXPECT_EQ(text.CharAt(measurer, 9, 5, 20), 8);  // scrolled down one row
}

TEST_F(BibleRichTextTest, MouseSelectsByDragClickShiftClickAndAutoMark) {
  text.AddText("A Word, more text");  // "A Word, m" on row 0 and so on
  LayOut(40);
  auto down = [&](int column, bool shift = false) {
    text.MouseDown(measurer, column * CharWidth + 1, 5, 0, true, shift);
  };
  auto move = [&](int column) { return text.MouseMove(measurer, column * CharWidth + 1, 5, 0); };
  auto up = [&](int column) { return text.MouseUp(measurer, column * CharWidth + 1, 5, 0); };

  // Left to right: the character under the release point is left out.
  down(2);
  EXPECT_EQ(move(4), (TSelection{2, 2}));
  EXPECT_EQ(up(6), (TSelection{2, 4}));
  // Right to left: from the character under the mouse up to, not including, the start.
  down(6);
  EXPECT_EQ(move(3), (TSelection{3, 3}));
  EXPECT_EQ(up(2), (TSelection{2, 4}));
  // A click without AutoMark selects nothing.
  down(3);
  EXPECT_EQ(up(3), (TSelection{3, 0}));
  // With AutoMark: the word under the mouse, nothing on the comma.
  text.AutoMark = true;
  down(3);
  EXPECT_EQ(up(3), (TSelection{2, 4}));
  down(6);
  EXPECT_EQ(up(6), (TSelection{6, 0}));

  // Shift-click extends from the far end of the selection.
  text.SelStart = 2;
  text.SelLength = 4;
  down(10, /*shift=*/true);
  EXPECT_EQ(text.Anchor, 2);
  EXPECT_EQ(up(10), (TSelection{2, 8}));
  text.SelStart = 2;
  text.SelLength = 4;
  down(0, /*shift=*/true);
  EXPECT_EQ(text.Anchor, 6);
  EXPECT_EQ(up(0), (TSelection{0, 6}));
}

TEST_F(BibleRichTextTest, SelTextKeepsLineBreaksInsideAndBeforeTheSelection) {
  text.AddText("ab\r\ncd");
  LayOut();
  text.SelStart = 0;
  text.SelLength = text.TotalChars;
  EXPECT_EQ(text.SelLength, 4);
  EXPECT_EQ(text.SelText(), "ab\r\ncd");
  const std::pair<TSelection, std::string> cases[] = {
      {{2, 1}, "\r\nc"}, {{1, 1}, "b"}, {{1, 0}, ""}, {{3, 5}, "d"}, {{4, 1}, ""}, {{9, 1}, ""},
  };
  for (const auto& [selection, expected] : cases) {
    text.SelStart = selection.Start;
    text.SelLength = selection.Length;
    EXPECT_EQ(text.SelText(), expected) << selection.Start << "+" << selection.Length;
  }
}

TEST_F(BibleRichTextTest, ClipboardTextsOfABoldHeadAndCyrillicBody) {
  text.Font = {"Verdana", 10, 0, RUSSIAN_CHARSET, 0};
  text.AddHeadAndBody("1 ", Cp("Да"));
  text.SelStart = 0;
  text.SelLength = 4;
  text.BuildClipboardTexts();
  EXPECT_EQ(text.PlainSel, Cp("1 Да"));
  EXPECT_EQ(text.UnicodeSel, u"1 \u0414\u0430");
  const std::string table =
      "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
      "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fswiss\\fcharset204 Verdana;}}";
  EXPECT_EQ(text.RtfSel, table + "\\f2 \\b 1 \\b0 \\'c4\\'e0}" + std::string(1, '\0'));

  // The body alone: C4 E0 as 8-bit text, U+0414 U+0430 as UTF-16.
  text.SelStart = 2;
  text.SelLength = 2;
  text.BuildClipboardTexts();
  EXPECT_EQ(text.PlainSel, "\xC4\xE0");
  EXPECT_EQ(text.UnicodeSel, u"\u0414\u0430");
  EXPECT_EQ(text.RtfSel, table + "\\f2 \\'c4\\'e0}" + std::string(1, '\0'));
}

TEST_F(BibleRichTextTest, ClipboardFontTableListsEveryFragmentAndTheBodyEscapesLineBreaks) {
  text.Font = {"Verdana", 10, 0, RUSSIAN_CHARSET, 0};
  text.AddHeadAndBody("h\r\n", "a|b|{c}", EASTEUROPE_CHARSET, RUSSIAN_CHARSET);
  text.DrawFont.Name = "arial";
  text.AddText("z");
  text.SelStart = 1;
  text.SelLength = 2;  // "a" and "b"
  text.BuildClipboardTexts();
  EXPECT_EQ(text.PlainSel, "ab");
  const std::string rtf(text.RtfSel.c_str());
  EXPECT_NE(rtf.find("{\\f2\\fswiss\\fcharset204 arial;}{\\f3\\fswiss\\fcharset204 Verdana;}"
                     "{\\f4\\fswiss\\fcharset238 Verdana;}}"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("}\\f3 a\\i b\\i0 }"), std::string::npos) << rtf;

  text.SelStart = 0;
  text.SelLength = text.CharCount();
  text.BuildClipboardTexts();
  EXPECT_EQ(text.PlainSel, "h\r\nab{c}z");
  EXPECT_NE(
      std::string(text.RtfSel.c_str()).find("\\f4 \\b h\\par \\b0 \\f3 a\\i b\\i0 {c}\\f2 z}"),
      std::string::npos)
      << text.RtfSel;
  EXPECT_EQ(text.UnicodeSel, u"h\r\nab{c}z");
}

TEST_F(BibleRichTextTest, UnicodeByCharacterSet) {
  EXPECT_EQ(CharsetToUtf16("\xE1\xE2", GREEK_CHARSET), u"\u03B1\u03B2");
  EXPECT_EQ(CharsetToUtf16("\xAA\xBA\xDE\xFE\xE3\x80", EASTEUROPE_CHARSET),
            u"\u0218\u0219\u021A\u021B\u0103\u0080");
  EXPECT_EQ(CharsetToUtf16("\xB6 \x93", ANSI_CHARSET), u"\u00B6 \u201C");
  EXPECT_EQ(CharsetToUtf16("ok\x80", DEFAULT_CHARSET), u"ok\u0080");
  try {
    CharsetToUtf16("\x81", 186);
    FAIL() << "no error";
  } catch (const EUnknownCharset& e) {
    EXPECT_STREQ(e.what(), "Unknown charset 186");
  }
  text.Font.Charset = DEFAULT_CHARSET;
  text.AddHeadAndBody("", Cp("Да"));
  text.SelStart = 0;
  text.SelLength = 2;
  EXPECT_THROW(text.BuildClipboardTexts(), EUnknownCharset);
  EXPECT_EQ(text.PlainSel, "");
  EXPECT_EQ(text.RtfSel, "");
}

TEST_F(BibleRichTextTest, ScrollToCurrentBringsTheCurrentVerseIntoView) {
  // A chapter of 30 verses, one row each after a title row: verse k's row has top 20 * k.
  text.AddText("Title");
  for (int k = 1; k <= 30; ++k) {
    if (k == 20) text.CurStart = static_cast<int>(text.ViewText.size());
    text.AddText("\r\n" + std::to_string(k) + " v");
    if (k == 20) text.CurEnd = static_cast<int>(text.ViewText.size());
  }
  LayOut(10, 100);
  text.CurVerse = 20;
  // From the top: the verse's last row ends the view.
  EXPECT_EQ(text.ScrollToCurrent(0, 100), 20 * 20 + 20 - 100);
  // From below: the row before the verse tops the view.
  EXPECT_EQ(text.ScrollToCurrent(500, 100), 19 * 20);
  // Already in view: stays.
  EXPECT_EQ(text.ScrollToCurrent(350, 100), 350);
  text.CurVerse = 1;
  EXPECT_EQ(text.ScrollToCurrent(350, 100), 0);
}

TEST_F(BibleRichTextTest, AnyBytesLayOutWithEveryPositionInOneBoxInOrder) {
  std::mt19937 rng(20240611);
  const std::string common = std::string("ab \\|{}\r\n\t\xE0\xC4.", 14) + '\0';
  const int charsets[] = {RUSSIAN_CHARSET, ANSI_CHARSET, EASTEUROPE_CHARSET, GREEK_CHARSET,
                          DEFAULT_CHARSET};
  marked = {"ab", Cp("да")};
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    text.Clear();
    text.DrawFont = TFontSpec{};
    text.DrawFont.Charset = charsets[rng() % 5];
    text.MarkFound = round % 2 == 0;
    for (int piece = static_cast<int>(rng() % 4); piece >= 0; --piece) {
      std::string s;
      for (int n = static_cast<int>(rng() % 60); n > 0; --n)
        s += rng() % 2 ? common[rng() % common.size()] : static_cast<char>(rng() % 256);
      text.AddText(s);
    }
    LayOut(static_cast<int>(rng() % 13), 40);

    std::string expected, laidOut;
    for (char c : text.ViewText)
      if (c != '\r' && c != '\n') expected += c == '\t' ? ' ' : c;
    for (const TTextBox& box : text.Boxes)
      laidOut += text.BoxText(box);
    ASSERT_EQ(laidOut, expected);
    EXPECT_EQ(text.TotalChars, text.CharCount());
    for (size_t b = 1; b < text.Boxes.size(); ++b)
      EXPECT_GE(text.Boxes[b].Top, text.Boxes[b - 1].Top);

    for (int probe = 0; probe < 5; ++probe) {
      const int x = static_cast<int>(rng() % 140) - 20, y = static_cast<int>(rng() % 300) - 20;
      const int at = text.CharAt(measurer, x, y, static_cast<int>(rng() % 50));
      EXPECT_GE(at, 0);
      EXPECT_LE(at, text.TotalChars);
    }
    text.SelStart = static_cast<int>(rng() % (text.TotalChars + 3));
    text.SelLength = static_cast<int>(rng() % (text.TotalChars + 3));
    EXPECT_LE(text.SelText().size(), text.ViewText.size());
    try {
      text.BuildClipboardTexts();
      EXPECT_EQ(text.UnicodeSel.size(), text.PlainSel.size());
    } catch (const EUnknownCharset&) {
      EXPECT_EQ(text.PlainSel, "");
    }
    text.CurVerse = 2;
    text.CurStart = static_cast<int>(rng() % (text.ViewText.size() + 5)) - 2;
    text.CurEnd = static_cast<int>(rng() % (text.ViewText.size() + 5)) - 2;
    const int top = text.ScrollToCurrent(10, 40);
    EXPECT_GE(top, 0);
  }
}
