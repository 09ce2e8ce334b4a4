// SPDX-License-Identifier: GPL-2.0-or-later
#include "DblButton.h"

#include <QPainter>
#include <algorithm>

// The button never takes the keyboard focus and is flat until SetFlat changes it.
TArrowButton::TArrowButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(true);
  // The buttons step the box beside them; the keyboard focus stays in that box.
  setFocusPolicy(Qt::NoFocus);
}

// update() schedules a repaint, so the arrow shows in the new colour at the next paint.
void TArrowButton::SetFigColor(const QColor& color) {
  figColor_ = color;
  update();
}

// The arrow is drawn after the base paint, so it lies over the button's frame and hover look. It
// uses the same colour for outline and fill, so the triangle is solid.
void TArrowButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  QPainter painter(this);
  painter.setPen(figColor_);
  painter.setBrush(figColor_);
  painter.drawPolygon(Figure(size()));
}

QPolygon TUpButton::Figure(QSize size) const {
  const int w = size.width();
  const int h = size.height();
  // The apex is at the top. For a 40×19 button the corners are (19,3), (34,14) and (3,14).
  return QPolygon({QPoint((w - 2) / 2, 3), QPoint(w - 6, h - 5), QPoint(3, h - 5)});
}

QPolygon TDnButton::Figure(QSize size) const {
  const int w = size.width();
  const int h = size.height();
  // The apex is at the bottom. For a 40×20 button the corners are (3,2), (35,2) and (19,15).
  return QPolygon({QPoint(3, 2), QPoint(w - 5, 2), QPoint((w - 2) / 2, h - 5)});
}

TDblButton::TDblButton(QWidget* parent)
    : QWidget(parent), UpButton(new TUpButton(this)), DnButton(new TDnButton(this)) {
  connect(UpButton, &QToolButton::clicked, this, &TDblButton::OnUpClick);
  connect(DnButton, &QToolButton::clicked, this, &TDblButton::OnDnClick);
  // The default 40×40 size, after Arrange, gives the up button 40×20 at y=0 and the down button
  // 40×19 at y=21.
  resize(40, 40);
  Arrange();
}

// Only the up button is read. SetFigColor and SetFlat always set both buttons, so either one
// stands for the pair.
QColor TDblButton::FigColor() const {
  return UpButton->FigColor();
}

void TDblButton::SetFigColor(const QColor& color) {
  UpButton->SetFigColor(color);
  DnButton->SetFigColor(color);
}

QString TDblButton::HintUp() const {
  return UpButton->toolTip();
}
void TDblButton::SetHintUp(const QString& hint) {
  UpButton->setToolTip(hint);
}
QString TDblButton::HintDn() const {
  return DnButton->toolTip();
}
void TDblButton::SetHintDn(const QString& hint) {
  DnButton->setToolTip(hint);
}

bool TDblButton::Flat() const {
  return UpButton->autoRaise();
}

void TDblButton::SetFlat(bool flat) {
  UpButton->setAutoRaise(flat);
  DnButton->setAutoRaise(flat);
}

void TDblButton::resizeEvent(QResizeEvent* event) {
  // The buttons are laid out anew before the base handler runs, so they always split the current
  // height.
  Arrange();
  QWidget::resizeEvent(event);
}

void TDblButton::Arrange() {
  const int w = width();
  const int upper = height() / 2;
  UpButton->setGeometry(0, 0, w, upper);
  // One pixel of the widget shows between the two buttons; a widget squeezed below two pixels
  // leaves the lower button empty rather than negative.
  DnButton->setGeometry(0, upper + 1, w, std::max(0, height() - upper - 1));
}
