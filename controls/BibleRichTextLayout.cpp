// SPDX-License-Identifier: GPL-2.0-or-later
// Layout of the verse text view: fragments wrapped into boxes, the scroll bar's values, hit
// testing, mouse selection and the scroll position of the current verse.

#include <algorithm>

#include "BibleRichText.h"

namespace {

// Wraps the fragments one by one; see TBibleRichText::Layout.
class TWrapper {
 public:
  TWrapper(TBibleRichText& text, TTextMeasurer& measurer, int textRight)
      : text_(text), measurer_(measurer), right_(textRight) {}

  void Fragment(int fi) {
    std::string& t = text_.Frags[static_cast<size_t>(fi)].Text;
    const int n = static_cast<int>(t.size());
    int r = 0;   // first character of the current row
    int b = -1;  // break candidate: the last space after which the row may end
    for (int i = 0; i < n; ++i) {
      const char c = t[static_cast<size_t>(i)];
      if (c == '\t') {
        t[static_cast<size_t>(i)] = ' ';  // a space from the next layout on
      } else if (c == '\r' || c == '\n') {
        // CR LF ends the row; a CR or an LF on its own is taken as a line break as well, so that
        // no character outside the positions lands in a box. The words before it wrap as those
        // at the end of a fragment do.
        EndRun(fi, r, b, i);
        NewRow();
        if (c == '\r' && i + 1 < n && t[static_cast<size_t>(i) + 1] == '\n') ++i;
        r = i + 1;
      } else if (c == ' ') {
        if (Width(fi, r, i) < Room()) {
          b = i;
          continue;
        }
        // The row is full.
        if (b >= r) {
          AddBox(fi, r, b + 1);  // the space stays at the end of the row
          r = b + 1;
          NewRow();
        } else if (b < 0 && text_.CurX > 0) {
          // The fragment began in the middle of a row and its first word does not fit there.
          AddBox(fi, r, r);
          NewRow();
        }
        // Now at the left edge; what is still too wide for a whole row is cut.
        r = CutOverlong(fi, r, i, /*atEnd=*/false);
        if (Width(fi, r, i) < Room()) b = i;
      }
    }
    EndRun(fi, r, b, n);
  }

  const TTextBox* Last() const { return text_.Boxes.empty() ? nullptr : &text_.Boxes.back(); }

 private:
  int Room() const { return right_ - text_.CurX; }

  // The characters from r to `end` (a line break or the end of the fragment), b the last break
  // candidate: the test is "at most" here where it is "less" at a space.
  void EndRun(int fi, int r, int b, int end) {
    if (Width(fi, r, end) <= Room()) {
      AddBox(fi, r, end);
      return;
    }
    if (b >= r) {
      AddBox(fi, r, b);
      r = b;  // the next row starts with the space
    }
    if (text_.CurX > 0) NewRow();
    r = CutOverlong(fi, r, end, /*atEnd=*/true);
    AddBox(fi, r, end);
  }

  // The width of characters from..to-1 of fragment fi.
  int Width(int fi, int from, int to) const {
    if (to <= from) return 0;
    const TTextFrag& frag = text_.Frags[static_cast<size_t>(fi)];
    return measurer_.TextWidth(frag.Font,
                               std::string_view(frag.Text).substr(static_cast<size_t>(from),
                                                                  static_cast<size_t>(to - from)));
  }

  // A run from..to-1 at the left edge that does not fit the whole row (by the test at a space, or
  // by the one at the end of a fragment): as many characters as fit (at least one) go on each row,
  // so that every character stays in exactly one box, in order. Returns where the rest begins.
  int CutOverlong(int fi, int from, int to, bool atEnd) {
    auto tooWide = [&](int w) { return atEnd ? w > Room() : w >= Room(); };
    while (text_.CurX == 0 && from < to && tooWide(Width(fi, from, to))) {
      int fit = from + 1;
      while (fit < to && Width(fi, from, fit + 1) <= Room())
        ++fit;
      AddBox(fi, from, fit);
      NewRow();
      from = fit;
    }
    return from;
  }

  void AddBox(int fi, int from, int to) {
    const TFontSpec& font = text_.Frags[static_cast<size_t>(fi)].Font;
    const std::string_view t = text_.Frags[static_cast<size_t>(fi)].Text;
    const std::string_view x = t.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    text_.TotalChars += static_cast<int>(x.size());
    const int w = x.empty() ? 0 : measurer_.TextWidth(font, x);
    const int h = measurer_.TextHeight(font);
    if (!text_.Boxes.empty() && text_.Boxes.back().Top < text_.CurY)
      text_.Boxes.back().Right = right_ - 1;
    text_.Boxes.push_back(
        {fi, from, to - from, text_.CurX, text_.CurY, text_.CurX + w, text_.CurY + h});
    text_.CurX += w;
  }

  // The row's height is that of its last box.
  void NewRow() {
    text_.CurX = 0;
    if (const TTextBox* last = Last()) text_.CurY += last->Bottom - last->Top;
  }

  TBibleRichText& text_;
  TTextMeasurer& measurer_;
  int right_;
};

}  // namespace

TScrollSetup TBibleRichText::Layout(TTextMeasurer& measurer, int textRight, int viewHeight) {
  Boxes.clear();
  CurX = CurY = TotalChars = 0;
  TWrapper wrapper(*this, measurer, textRight);
  for (size_t fi = 0; fi < Frags.size(); ++fi)
    wrapper.Fragment(static_cast<int>(fi));

  TScrollSetup setup;
  const int bottom = Boxes.empty() ? 0 : Boxes.back().Bottom;
  if (!Boxes.empty()) {
    const int small = 2 * bottom / static_cast<int>(Boxes.size());
    if (small > 0) {
      setup.HasSmallStep = true;
      setup.SmallStep = small;
    }
  }
  if (bottom - viewHeight > 0) {
    // A view no higher than the small step pages by the small step.
    setup.LargeStep = viewHeight > setup.SmallStep ? viewHeight - setup.SmallStep : setup.SmallStep;
    setup.Maximum = bottom - viewHeight;
    setup.Enabled = true;
  }
  return setup;
}

std::string_view TBibleRichText::BoxText(const TTextBox& box) const {
  return std::string_view(Frags[static_cast<size_t>(box.Frag)].Text)
      .substr(static_cast<size_t>(box.Start), static_cast<size_t>(box.Length));
}

TBoxHit TBibleRichText::BoxAt(int x, int y, int top) const {
  int k = 0;
  for (const TTextBox& box : Boxes) {
    if (box.Left <= x && x <= box.Right && box.Top - top <= y && y <= box.Bottom - top)
      return {&box, k};
    k += box.Length;
  }
  return {nullptr, TotalChars};
}

int TBibleRichText::CharInBox(TTextMeasurer& measurer, int x, const TTextBox* box) const {
  if (box == nullptr || box->Length == 0) return 0;
  const std::string_view t = BoxText(*box);
  const int last = box->Length;
  int n = last;
  for (int round = 0; round < 4; ++round) {
    const int m = n;
    const int w = measurer.TextWidth(BoxFont(*box), t.substr(0, static_cast<size_t>(m)));
    if (w <= 0) break;
    n = std::clamp((x - box->Left) * m / w + 1, 1, last);
    if (n == m) break;
  }
  return n;
}

int TBibleRichText::CharAt(TTextMeasurer& measurer, int x, int y, int top) const {
  const TBoxHit hit = BoxAt(x, y, top);
  const int n = CharInBox(measurer, x, hit.Box);
  return n > 0 ? hit.K + n - 1 : hit.K;
}

void TBibleRichText::MouseDown(TTextMeasurer& measurer, int x, int y, int top, bool leftButton,
                               bool shift) {
  if (!shift) {
    if (leftButton) Anchor = CharAt(measurer, x, y, top);
  } else {
    // Shift extends the selection from its far end.
    Anchor = CharAt(measurer, x, y, top) < Anchor ? SelStart + SelLength : SelStart;
  }
}

TSelection TBibleRichText::MouseMove(TTextMeasurer& measurer, int x, int y, int top) {
  MousePos = CharAt(measurer, x, y, top);
  if (MousePos > Anchor && MousePos > 0) return {Anchor, MousePos - Anchor};
  return {MousePos, Anchor - MousePos};
}

TSelection TBibleRichText::MouseUp(TTextMeasurer& measurer, int x, int y, int top) {
  const TBoxHit hit = BoxAt(x, y, top);
  const int n = CharInBox(measurer, x, hit.Box);
  MousePos = hit.Box != nullptr && hit.Box->Length > 0 ? hit.K + n - 1 : hit.K;
  if (Anchor < MousePos) return {Anchor, MousePos - Anchor};
  if (AutoMark && MousePos == Anchor) {
    // A click: the whole word under the mouse, within this box.
    const std::string_view t = hit.Box != nullptr ? BoxText(*hit.Box) : std::string_view();
    auto isWordChar = [&](int i) {  // 1-based
      return WordChars[static_cast<unsigned char>(t[static_cast<size_t>(i) - 1])];
    };
    const int len = static_cast<int>(t.size());
    if (n >= 1 && n <= len && isWordChar(n)) {
      int s = n;
      while (s > 0 && isWordChar(s))
        --s;
      int e = n;
      while (e <= len && isWordChar(e))
        ++e;
      return {hit.K + s, e - s - 1};
    }
    return {Anchor, 0};
  }
  return {MousePos, Anchor - MousePos};
}

int TBibleRichText::ScrollToCurrent(int top, int height) const {
  if (CurVerse == 1) return 0;
  // o: the offset in ViewText after each box (its CR LF counted).
  size_t o = 0;
  int t = 0;
  bool haveTop = false;
  int u = 0;
  for (const TTextBox& box : Boxes) {
    o += static_cast<size_t>(box.Length);
    if (o < ViewText.size() && ViewText[o] == '\r') o += 2;
    if (!haveTop && o > static_cast<size_t>(std::max(CurStart, 0)) && box.Top != 0) {
      t = box.Top;
      haveTop = true;
    }
    if (o >= static_cast<size_t>(std::max(CurEnd, 0))) {
      u = box.Bottom;
      break;
    }
  }
  int result = top;
  if (t < top) result = t;
  if (top + height < u) result = u - height;
  return result;
}
