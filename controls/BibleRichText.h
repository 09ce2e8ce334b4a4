// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The plain part of the verse text view (TBibleRichEdit1): the appended text with its fragments,
// the boxes of its layout, hit testing, the selection and the texts of a copy. Nothing here needs
// a screen: fonts are TFontSpec values and widths come from a TTextMeasurer, so tests run it with
// fixed-width metrics and the widget with the real fonts (docs/verse-view.md).
//
// Positions ("view positions") count the characters of the text that are neither CR nor LF, from
// 0: SelStart, SelLength, Anchor, MousePos, TotalChars, CharAt and CharCount are positions.
// CurStart and CurEnd are offsets into ViewText, CR and LF counted.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CodePages.h"
#include "EngineErrors.h"
#include "FontSpec.h"

// Widths and heights of 8-bit text in a font, in pixels. The text is in the code page of the
// font's character set (CharsetCodePage).
class TTextMeasurer {
 public:
  virtual ~TTextMeasurer() = default;
  virtual int TextWidth(const TFontSpec& font, std::string_view text) = 0;
  // The height of "gM": the height of a row of the font.
  virtual int TextHeight(const TFontSpec& font) = 0;
};

// Copying text whose character set has no UTF-16 conversion: "Unknown charset " + the number.
class EUnknownCharset : public EOrvellaError {
 public:
  explicit EUnknownCharset(int charset);
};

// The UTF-16 text of 8-bit text in a character set, as a copy puts it on the clipboard: 161 and
// 204 through Windows-1253 and -1251; 238 keeps bytes up to 0x80 and turns the Romanian cedilla
// letters 0xAA 0xBA 0xDE 0xFE into the comma-below letters U+0218 to U+021B, any other byte
// through Windows-1250; 0 through Windows-1252; any other set keeps bytes up to 0x80 and throws
// EUnknownCharset for a byte above.
std::u16string CharsetToUtf16(std::string_view text, int charset);

// One fragment of appended text: its characters (markup removed, CR LF pairs kept) and a copy of
// the drawing font at the moment it was cut.
struct TTextFrag {
  TFontSpec Font;
  std::string Text;
};

// One laid-out box: a run of one fragment's characters without CR and LF. Right is Left plus the
// text width, except for the last box of a row that another row follows: there it is the right
// edge of the text area minus 1, so that a click right of a row's end hits the row. Bottom is Top
// plus the height of "gM". Top counts from the first row of the text (0).
struct TTextBox {
  int Frag = 0;    // index into Frags
  int Start = 0;   // first character in the fragment's text
  int Length = 0;  // number of characters
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TSelection {
  int Start = 0;
  int Length = 0;
  bool operator==(const TSelection&) const = default;
};

// The scroll bar's values after a layout; the scroll position is the document y shown at the top.
struct TScrollSetup {
  bool HasSmallStep = false;  // false: the small step stays as it was
  int SmallStep = 0;
  int LargeStep = 0;
  int Maximum = 0;
  bool Enabled = false;
};

// A box found by BoxAt, with the position of its first character.
struct TBoxHit {
  const TTextBox* Box = nullptr;  // null when no box is there
  int K = 0;                      // TotalChars when no box is there
};

class TBibleRichText {
 public:
  using TByteSet = std::bitset<256>;

  // Digits, A-Z, a-z and every byte from 0xC0 on.
  static TByteSet DefaultWordChars();

  // --- Appending ---

  // Empties the text, the fragments and the boxes; the selection becomes empty at position 0.
  void Clear();
  // Appends text with its inline marks in the drawing font: "\" toggles bold and "|" italic (both
  // dropped); "{" starts and "}" ends a footnote, kept in the text and, while MarkFound is set,
  // coloured in FootntColor; words found in MarkedWordList stand in fragments of their own,
  // coloured in FoundWordColor while MarkFound is set. Every change of style or colour starts a
  // new fragment. Text appended while boxes exist is not laid out until the next Layout.
  void AddText(std::string_view text);
  // The drawing font becomes a copy of Font, bold with the head's character set for the head and
  // plain (neither bold nor italic) with the body's character set for the body. Character sets
  // below 0 mean Font's own.
  void AddHeadAndBody(std::string_view head, std::string_view body, int headCharset = -1,
                      int bodyCharset = -1);
  // Characters of ViewText other than CR and LF.
  int CharCount() const;

  // --- Layout ---

  // Wraps the fragments into boxes that fit left of `textRight` (the scroll bar's left edge) and
  // returns the scroll bar's values for a view `viewHeight` high.
  TScrollSetup Layout(TTextMeasurer& measurer, int textRight, int viewHeight);
  bool LaidOut() const { return !Boxes.empty(); }
  bool NeedsLayout() const { return Boxes.empty() && !Frags.empty(); }
  std::string_view BoxText(const TTextBox& box) const;
  const TFontSpec& BoxFont(const TTextBox& box) const { return Frags[box.Frag].Font; }

  // --- Hit testing (scroll position `top` = the document y at the view's top) ---

  TBoxHit BoxAt(int x, int y, int top) const;
  // The 1-based index of the character under x in the box, estimated from proportional widths in
  // at most four measurements; 0 without a box or for an empty one.
  int CharInBox(TTextMeasurer& measurer, int x, const TTextBox* box) const;
  int CharAt(TTextMeasurer& measurer, int x, int y, int top) const;

  // --- Mouse selection ---

  // A press: a left press without Shift sets Anchor under the mouse; with Shift, Anchor moves to
  // the far end of the selection from the point, so that the selection extends from there.
  void MouseDown(TTextMeasurer& measurer, int x, int y, int top, bool leftButton, bool shift);
  // A move with the left button down: the selection from Anchor to the character under the mouse.
  TSelection MouseMove(TTextMeasurer& measurer, int x, int y, int top);
  // A left release: the dragged selection, or with AutoMark the word clicked on.
  TSelection MouseUp(TTextMeasurer& measurer, int x, int y, int top);

  // --- Selection and copying ---

  // The selected characters of ViewText, CR LF pairs inside included; a selection that begins
  // after a line break starts with it. Empty when SelStart lies beyond the text.
  std::string SelText() const;
  // Fills PlainSel, RtfSel and UnicodeSel from the selection. Throws EUnknownCharset (leaving the
  // three empty) when a selected byte has no UTF-16 conversion.
  void BuildClipboardTexts();

  // The scroll position that brings the current verse (CurStart to CurEnd) into a view `height`
  // high now showing `top`: 0 when CurVerse is 1. Lay out first.
  int ScrollToCurrent(int top, int height) const;

  // --- State (callers set the fields marked so directly) ---

  std::vector<TTextFrag> Frags;
  std::vector<TTextBox> Boxes;
  std::string ViewText;  // everything appended since the last Clear, markup removed
  int CurX = 0, CurY = 0, TotalChars = 0;
  int SelStart = 0;  // set by callers
  int SelLength = 0;
  int Anchor = 0, MousePos = 0;
  TByteSet WordChars = DefaultWordChars();  // set by callers
  bool MarkFound = false;                   // set by callers
  bool AutoMark = false;
  int CurStart = 0, CurEnd = 0;  // set by callers
  int CurVerse = 0;              // set by callers
  TFontSpec Font;                // base font of AddHeadAndBody; callers set its colour
  TFontSpec DrawFont;            // the font AddText cuts fragments with
  // The lower-case words to colour; the word search's MarkedWords() unless a caller points it
  // elsewhere. Never null.
  const std::vector<std::string>* MarkedWordList;
  std::string PlainSel, RtfSel;
  std::u16string UnicodeSel;

  TBibleRichText();

 private:
  bool IsMarkedWord(std::string_view word) const;
};
