// SPDX-License-Identifier: GPL-2.0-or-later
#include "StatusLine.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

// The ignored horizontal policy lets a layout give the line any width, even less than its hint, so
// no text length can push the window wider.
TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TStatusLine::SetText(const QString& text) {
  setText(text);
  setAccessibleDescription(text);
}

QRect TStatusLine::TextArea() const {
  // margin() is QLabel's inner margin, taken off each side of the frame's contents. Painting and
  // Cut measure against this same area, so the ellipsis appears exactly when Cut is true.
  return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool TStatusLine::Cut() const {
  return fontMetrics().horizontalAdvance(text()) > TextArea().width();
}

QSize TStatusLine::sizeHint() const {
  const QMargins m = contentsMargins();
  return {m.left() + m.right() + 2 * margin(),
          fontMetrics().height() + m.top() + m.bottom() + 2 * margin()};
}

QSize TStatusLine::minimumSizeHint() const {
  return sizeHint();
}

bool TStatusLine::event(QEvent* event) {
  // A tooltip event for text that fits, and every other event, goes on to QLabel, which shows the
  // widget's own toolTip. Returning true keeps that default tip from also appearing.
  if (event->type() == QEvent::ToolTip && Cut()) {
    // As a paragraph, so that the tip wraps its lines instead of running past the screen.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       QStringLiteral("<p>%1</p>").arg(text().toHtmlEscaped()), this);
    return true;
  }
  return QLabel::event(event);
}

// QLabel's own painting is never called, so its unelided text is never drawn; only the text below
// is painted.
void TStatusLine::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect area = TextArea();
  // elidedText returns the text unchanged when it fits the width.
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                        palette(), isEnabled(), shown, foregroundRole());
}
