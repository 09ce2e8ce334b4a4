// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The Qt side of the verse text view that needs no widget: fonts and their measurements, and the
// painting of the boxes onto any paint device (the widget, an image of a benchmark or a test).

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "BibleRichText.h"

class QPainter;

// A colour as the program stores it: 0x00BBGGRR, or a system colour code (0x80000000 plus the
// colour's index: 5 window, 8 window text, 13 highlight, 14 highlight text, 15 button face...),
// taken from `palette`.
QColor ViewColor(uint32_t color, const QPalette& palette);

// Widths from a table of advances per font and byte (each font is measured once), so that
// laying out a chapter costs additions, not text shaping. The fonts are drawn without kerning
// and shaping, so the drawn text is as wide as measured.
class TQtTextMeasurer : public TTextMeasurer {
 public:
  int TextWidth(const TFontSpec& font, std::string_view text) override;
  int TextHeight(const TFontSpec& font) override;

  // The QFont that draws `font`, and the distance from a row's top to its baseline.
  const QFont& QtFont(const TFontSpec& font);
  qreal Ascent(const TFontSpec& font);

 private:
  struct TEntry {
    TFontSpec Spec;  // colour ignored
    QFont Font;
    std::array<qreal, 256> Advances{};
    int Height = 0;
    qreal Ascent = 0;
  };
  TEntry& Entry(const TFontSpec& font);

  std::vector<std::unique_ptr<TEntry>> entries_;
  TEntry* last_ = nullptr;
};

// What a paint needs besides the text: the scroll position, the text area and the colours.
struct TPaintArea {
  int Top = 0;        // scroll position: the document y at the view's top
  int TextRight = 0;  // x of the scroll bar's left edge
  int Height = 0;     // the view's height
  QColor Back;        // BackColor
  QColor Highlight;   // the system highlight colours
  QColor HighlightText;
  QPalette Palette;  // for system colour codes in font colours
};

// Paints the boxes that reach into the view, the selection in the highlight colours and the
// background; stops at the first box below the view. Lays out nothing: a text that needs a
// layout paints as background.
void PaintRichText(QPainter& painter, const TBibleRichText& text, TQtTextMeasurer& measurer,
                   const TPaintArea& area);

// The text of a box's characters in Unicode, through its font's character set.
QString BoxString(std::string_view bytes, const TFontSpec& font);
