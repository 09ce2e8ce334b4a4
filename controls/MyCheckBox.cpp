// SPDX-License-Identifier: GPL-2.0-or-later
#include "MyCheckBox.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

QLabel* MakeCaptionLabel(QAbstractButton* owner) {
  auto* label = new QLabel(owner);
  // Captions come from language files and settings: never read them as markup.
  label->setTextFormat(Qt::PlainText);
  label->installEventFilter(owner);
  return label;
}

// Blanks covering the label's text in the owner's font, one more than fit, so that nothing of
// the label lies outside the owner's own caption area.
QString BlanksOver(const QAbstractButton* owner, const QLabel* label) {
  const int blank = std::max(1, owner->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
  const int width = label->fontMetrics().horizontalAdvance(label->text());
  return QString(width / blank + 1, QLatin1Char(' '));
}

// Puts the label where the owner's own caption would start, centred vertically; `fill` stretches
// it to the owner's right edge so that the whole row answers a click.
void PlaceCaptionLabel(QAbstractButton* owner, QLabel* label, int left, bool fill) {
  const QSize text = label->sizeHint();
  const int width = fill ? std::max(text.width(), owner->width() - left) : text.width();
  label->setGeometry(left, (owner->height() - text.height()) / 2, width, text.height());
}

// A press and release of the left button on the label, as a click: a double click counts once.
// Returns whether the event belonged to the click (and is used up).
bool LabelClick(QEvent* event, const QLabel* label, bool& pressed, bool& clicked) {
  clicked = false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      pressed = event->type() == QEvent::MouseButtonPress;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      clicked = pressed && label->rect().contains(mouse->position().toPoint());
      pressed = false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// ---- TMyCheckBox

TMyCheckBox::TMyCheckBox(QWidget* parent) : QCheckBox(parent), label_(MakeCaptionLabel(this)) {
  PlaceLabel();
}

TMyCheckBox::TMyCheckBox(const QString& caption, QWidget* parent) : TMyCheckBox(parent) {
  SetCaption(caption);
}

QString TMyCheckBox::Caption() const {
  return label_->text();
}

void TMyCheckBox::SetCaption(const QString& caption) {
  label_->setText(caption);
  setText(BlanksOver(this, label_));
  PlaceLabel();
}

void TMyCheckBox::Loaded() {
  PlaceLabel();
}

void TMyCheckBox::PlaceLabel() {
  QStyleOptionButton option;
  initStyleOption(&option);
  const int left = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).left();
  PlaceCaptionLabel(this, label_, left, true);
}

bool TMyCheckBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != label_) return QCheckBox::eventFilter(watched, event);
  bool clicked = false;
  const bool used = LabelClick(event, label_, labelPressed_, clicked);
  if (clicked) click();
  return used;
}

void TMyCheckBox::resizeEvent(QResizeEvent* event) {
  QCheckBox::resizeEvent(event);
  PlaceLabel();
}

void TMyCheckBox::changeEvent(QEvent* event) {
  QCheckBox::changeEvent(event);
  // A new font or style changes the label's size and the width of a blank.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    SetCaption(Caption());
  }
}

void TMyCheckBox::showEvent(QShowEvent* event) {
  QCheckBox::showEvent(event);
  if (!shown_) {
    shown_ = true;
    Loaded();
  }
}

// ---- TMyRadio

TMyRadio::TMyRadio(QWidget* parent) : TMyRadio(QString(), parent) {}

TMyRadio::TMyRadio(const QString& text, QWidget* parent)
    : QRadioButton(text, parent), label_(MakeCaptionLabel(this)) {
  setFocusPolicy(Qt::StrongFocus);
  SetCaption(text);
}

QString TMyRadio::Caption() const {
  return label_->text();
}

void TMyRadio::SetCaption(const QString& caption) {
  label_->setText(caption);
  // Without a parent the button waits for one (see changeEvent) before its text turns to blanks.
  if (parentWidget() != nullptr) setText(BlanksOver(this, label_));
  PlaceLabel();
}

void TMyRadio::Loaded() {
  if (Caption().isEmpty()) {
    SetCaption(objectName());
  } else {
    PlaceLabel();
  }
}

void TMyRadio::PlaceLabel() {
  QStyleOptionButton option;
  initStyleOption(&option);
  const int left = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).left();
  PlaceCaptionLabel(this, label_, left, false);
}

bool TMyRadio::eventFilter(QObject* watched, QEvent* event) {
  if (watched != label_) return QRadioButton::eventFilter(watched, event);
  bool clicked = false;
  const bool used = LabelClick(event, label_, labelPressed_, clicked);
  if (clicked) click();
  return used;
}

void TMyRadio::resizeEvent(QResizeEvent* event) {
  QRadioButton::resizeEvent(event);
  PlaceLabel();
}

void TMyRadio::changeEvent(QEvent* event) {
  QRadioButton::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ParentChange:
      // The first parent lets the text turn to blanks; the text drawn twice would show otherwise.
      SetCaption(Caption());
      break;
    default:
      break;
  }
}

void TMyRadio::showEvent(QShowEvent* event) {
  QRadioButton::showEvent(event);
  if (!shown_) {
    shown_ = true;
    Loaded();
  }
}
