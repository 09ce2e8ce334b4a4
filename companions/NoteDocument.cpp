// SPDX-License-Identifier: GPL-2.0-or-later
#include "NoteDocument.h"

#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace {

// The size is halved: 24 half-points become 12 pt. The colour is read as 0xRRGGBB, so 0x336699
// gives red 0x33, green 0x66, blue 0x99. An empty font name or an absent colour sets nothing, so
// the document's defaults apply.
QTextCharFormat CharFormat(const TRtfFormat& f) {
  QTextCharFormat format;
  if (!f.FontName.empty()) format.setFontFamilies({QString::fromStdU16String(f.FontName)});
  format.setFontPointSize(f.HalfPoints / 2.0);
  format.setFontWeight(f.Bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(f.Italic);
  format.setFontUnderline(f.Underline);
  format.setFontStrikeOut(f.Strike);
  if (f.Color)
    format.setForeground(QColor(static_cast<int>((*f.Color >> 16) & 0xFF),
                                static_cast<int>((*f.Color >> 8) & 0xFF),
                                static_cast<int>(*f.Color & 0xFF)));
  return format;
}

Qt::Alignment Alignment(TRtfAlign align) {
  switch (align) {
    case TRtfAlign::Center:
      return Qt::AlignHCenter;
    case TRtfAlign::Right:
      return Qt::AlignRight;
    case TRtfAlign::Justify:
      return Qt::AlignJustify;
    case TRtfAlign::Left:
      break;
  }
  return Qt::AlignLeft;
}

TRtfAlign Align(Qt::Alignment alignment) {
  // Centre is tested before right and justify, so the first matching bit decides.
  if (alignment & Qt::AlignHCenter) return TRtfAlign::Center;
  if (alignment & Qt::AlignRight) return TRtfAlign::Right;
  if (alignment & Qt::AlignJustify) return TRtfAlign::Justify;
  return TRtfAlign::Left;
}

TRtfFormat Format(const QTextCharFormat& format, const QFont& defaultFont) {
  // resolve fills every property the format leaves unset from the document's default font.
  const QFont font = format.font().resolve(defaultFont);
  TRtfFormat f;
  const QStringList families = font.families();
  f.FontName = (families.isEmpty() ? font.family() : families.front()).toStdU16String();
  const double points = font.pointSizeF();
  // For example, 11.5 pt becomes 23 half-points, clamped to 2..3276. A font with no point size
  // (pixel-sized) gives 24, which is 12 pt.
  f.HalfPoints = points > 0 ? std::clamp(static_cast<int>(std::lround(points * 2)), 2, 3276) : 24;
  f.Bold = font.weight() >= QFont::DemiBold;
  f.Italic = font.italic();
  f.Underline = font.underline();
  f.Strike = font.strikeOut();
  // A colour is stored only for an explicit brush that has a style. The mask drops the alpha.
  if (format.hasProperty(QTextFormat::ForegroundBrush) &&
      format.foreground().style() != Qt::NoBrush)
    f.Color = format.foreground().color().rgb() & 0xFFFFFF;
  return f;
}

}  // namespace

void SetNoteDocument(QTextDocument& document, const TRtfDocument& note) {
  document.clear();
  QTextCursor cursor(&document);
  // The whole load is one edit block.
  cursor.beginEditBlock();
  bool first = true;
  for (const TRtfParagraph& p : note.Paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(Alignment(p.Align));
    // A cleared document already has one block, so the first paragraph reformats it and each later
    // one inserts a new block. The mark format becomes the block's character format.
    if (first) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(CharFormat(p.MarkFormat));
      first = false;
    } else {
      cursor.insertBlock(block, CharFormat(p.MarkFormat));
    }
    for (const TRtfRun& run : p.Runs)
      cursor.insertText(QString::fromStdU16String(run.Text), CharFormat(run.Format));
  }
  cursor.endEditBlock();
}

TRtfDocument NoteOfDocument(const QTextDocument& document) {
  const QFont defaultFont = document.defaultFont();
  TRtfDocument note;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    TRtfParagraph p;
    p.Align = Align(block.blockFormat().alignment());
    p.MarkFormat = Format(block.charFormat(), defaultFont);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const TRtfFormat format = Format(fragment.charFormat(), defaultFont);
      const std::u16string text = fragment.text().toStdU16String();
      // Neighbouring fragments with equal formats merge into one run. A fragment with empty text
      // never starts a new run.
      if (!p.Runs.empty() && p.Runs.back().Format == format)
        p.Runs.back().Text += text;
      else if (!text.empty())
        p.Runs.push_back(TRtfRun{text, format});
    }
    // Every block yields a paragraph, empty ones included, so blank lines survive the round trip.
    note.Paragraphs.push_back(std::move(p));
  }
  return note;
}
