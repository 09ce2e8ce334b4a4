// SPDX-License-Identifier: GPL-2.0-or-later
#include "BibleRichPainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "QtText.h"

namespace {

// Compares every font field except Color, so fonts that differ only in colour share one measured
// entry; the colour is applied at paint time through ViewColor.
bool SameMetrics(const TFontSpec& a, const TFontSpec& b) {
  return a.Size == b.Size && a.Style == b.Style && a.Charset == b.Charset && a.Name == b.Name;
}

QFont DrawingFont(const TFontSpec& spec) {
  QFont font(Utf8Text(spec.Name));
  font.setStyleHint(QFont::SansSerif);
  // A size of 0 or below falls back to 10 points.
  font.setPointSize(spec.Size > 0 ? spec.Size : 10);
  font.setBold((spec.Style & fsBold) != 0);
  font.setItalic((spec.Style & fsItalic) != 0);
  font.setUnderline((spec.Style & fsUnderline) != 0);
  font.setStrikeOut((spec.Style & fsStrikeOut) != 0);
  // Each character as wide as its advance, so that a sum of advances is the drawn width at any
  // device-pixel ratio: no kerning, no ligatures, no horizontal hinting.
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

}  // namespace

// A high byte of 0x80 marks a system colour whose index is in the low byte; codes not listed, such
// as 8, fall through to the palette's Text colour. Any other value is read as 0x00BBGGRR with red
// in the low byte: 0x000000FF gives QColor(255, 0, 0).
QColor ViewColor(uint32_t color, const QPalette& palette) {
  if ((color & 0xFF000000u) == 0x80000000u) {
    switch (color & 0xFFu) {
      case 5:  // window
        return palette.color(QPalette::Base);
      case 13:
        return palette.color(QPalette::Highlight);
      case 14:
        return palette.color(QPalette::HighlightedText);
      case 15:  // button face
        return palette.color(QPalette::Button);
      case 17:  // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
      default:  // window text and the rest
        return palette.color(QPalette::Text);
    }
  }
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// Each byte becomes exactly one QChar, so offsets in the string match byte offsets in the box.
QString BoxString(std::string_view bytes, const TFontSpec& font) {
  const TCodePage codePage = CharsetCodePage(font.Charset);
  QString s(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = s.data();
  for (char b : bytes)
    *out++ = QChar(static_cast<char16_t>(CodePageChar(static_cast<unsigned char>(b), codePage)));
  return s;
}

// Looks up the cached entry, checking last_ first because consecutive calls usually ask for the
// same font. A new entry measures all 256 bytes once. Entries are held by unique_ptr, so last_ and
// the returned references stay valid when entries_ grows.
TQtTextMeasurer::TEntry& TQtTextMeasurer::Entry(const TFontSpec& font) {
  if (last_ != nullptr && SameMetrics(last_->Spec, font)) return *last_;
  for (const std::unique_ptr<TEntry>& entry : entries_) {
    if (SameMetrics(entry->Spec, font)) {
      last_ = entry.get();
      return *last_;
    }
  }
  auto entry = std::make_unique<TEntry>();
  entry->Spec = font;
  entry->Font = DrawingFont(font);
  const QFontMetricsF metrics(entry->Font);
  const TCodePage codePage = CharsetCodePage(font.Charset);
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<char16_t>(CodePageChar(static_cast<unsigned char>(b), codePage));
    entry->Advances[static_cast<size_t>(b)] = metrics.horizontalAdvance(QChar(c));
  }
  entry->Height = static_cast<int>(std::ceil(metrics.height()));  // a row of "gM"
  entry->Ascent = metrics.ascent();
  entries_.push_back(std::move(entry));
  last_ = entries_.back().get();
  return *last_;
}

int TQtTextMeasurer::TextWidth(const TFontSpec& font, std::string_view text) {
  const TEntry& entry = Entry(font);
  qreal width = 0;
  for (char b : text)
    width += entry.Advances[static_cast<unsigned char>(b)];
  // The 0.001 keeps a floating-point sum that lands a hair above a whole number from rounding up a
  // full pixel: 30.0000001 gives 30, not 31.
  return static_cast<int>(std::ceil(width - 0.001));
}

int TQtTextMeasurer::TextHeight(const TFontSpec& font) {
  return Entry(font).Height;
}

const QFont& TQtTextMeasurer::QtFont(const TFontSpec& font) {
  return Entry(font).Font;
}

qreal TQtTextMeasurer::Ascent(const TFontSpec& font) {
  return Entry(font).Ascent;
}

void PaintRichText(QPainter& painter, const TBibleRichText& text, TQtTextMeasurer& measurer,
                   const TPaintArea& area) {
  // k below counts the view positions of the boxes already passed, so that SelStart - k is the
  // selection start within the current box.
  const int P = area.Top;
  const int E = area.TextRight;
  const int H = area.Height;
  // Without boxes, including text that still needs a layout, only the background is filled.
  if (text.Boxes.empty()) {
    painter.fillRect(QRect(0, 0, std::max(E, 0), H), area.Back);
    return;
  }
  int k = 0;
  bool ranThrough = true;
  for (const TTextBox& box : text.Boxes) {
    const int len = box.Length;
    // Boxes wholly above the view are skipped, but their characters still count toward k.
    if (box.Bottom - P + 1 < 0) {
      k += len;
      continue;
    }
    const int rowTop = box.Top - P;
    const int rowHeight = box.Bottom - box.Top + 1;
    const std::string_view bytes = text.BoxText(box);
    const TFontSpec& font = text.BoxFont(box);
    const QColor fontColor = ViewColor(font.Color, area.Palette);
    // Splits the box into plain, selected and plain parts. For SelStart 5, SelLength 4, k 3 and
    // len 10: a = 2 and z = 6, so [0,2) is plain, [2,6) is highlighted and [6,10) is plain.
    const int a = std::clamp(text.SelStart - k, 0, len);
    const int z = std::clamp(text.SelStart - k + text.SelLength, 0, len);
    const int bounds[4] = {0, a, z, len};
    painter.setFont(measurer.QtFont(font));
    const qreal baseline = rowTop + measurer.Ascent(font);
    int x = box.Left;
    for (int part = 0; part < 3; ++part) {
      const int from = bounds[part], to = bounds[part + 1];
      if (to <= from) continue;
      const std::string_view piece =
          bytes.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
      // Each part is cut at the scroll bar's edge; once nothing is left to draw, the remaining
      // parts are dropped.
      const int right = std::min(x + measurer.TextWidth(font, piece), E);
      if (right <= x) break;
      const QRect rect(x, rowTop, right - x, rowHeight);
      const bool selected = part == 1;
      painter.fillRect(rect, selected ? area.Highlight : area.Back);
      // The clip keeps glyph overhang inside its own part, so it cannot cover the neighbouring
      // highlight or the scroll bar.
      painter.setClipRect(rect);
      painter.setPen(selected ? area.HighlightText : fontColor);
      painter.drawText(QPointF(x, baseline), BoxString(piece, font));
      painter.setClipping(false);
      x = right;
    }
    if (x < E) painter.fillRect(QRect(x, rowTop, E - x, rowHeight), area.Back);
    k += len;
    // The first box whose row starts at or below the view's bottom ends the loop. The trailing
    // fill is then skipped because the view is already covered.
    if (rowTop >= H) {
      ranThrough = false;
      break;
    }
  }
  // When the last box was reached, the rest of its row and everything below it up to the view's
  // height are filled with the background.
  if (ranThrough) {
    const TTextBox& last = text.Boxes.back();
    const int rowTop = last.Top - P;
    const int rowBottom = last.Bottom - P + 1;
    if (last.Right < E)
      painter.fillRect(QRect(last.Right, rowTop, E - last.Right, rowBottom - rowTop), area.Back);
    if (rowBottom < H)
      painter.fillRect(QRect(0, rowBottom, std::max(E, 0), H - rowBottom), area.Back);
  }
}
