// SPDX-License-Identifier: GPL-2.0-or-later
#include "MySpin.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <charconv>
#include <string>

#include "EditGuard.h"

// The edit starts as "0", which Value reads as 0.
TMySpinEdit::TMySpinEdit(QWidget* parent) : QAbstractSpinBox(parent), guard_(new TEditGuard(this)) {
  lineEdit()->setText(QStringLiteral("0"));
  // FixValue sets fixing_ around its setText, so only that change passes without OnChange.
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
    if (!fixing_) emit OnChange();
  });
}

int TMySpinEdit::Value() const {
  std::string text = lineEdit()->text().toStdString();
  const char* begin = text.data();
  const char* end = begin + text.size();
  // std::from_chars accepts a leading '-' but not '+', so one '+' is skipped here.
  if (begin != end && *begin == '+') ++begin;
  int value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Empty text, trailing characters or a number beyond int all read as minValue_, e.g. "12a" or ""
  // gives MinValue, while "+12" gives 12.
  if (error != std::errc() || stop != end) return minValue_;
  return value;
}

void TMySpinEdit::SetValue(int value) {
  lineEdit()->setText(QString::number(CheckValue(value)));
}

void TMySpinEdit::FixValue(int value) {
  fixing_ = true;
  lineEdit()->setText(QString::number(value));
  fixing_ = false;
}

int TMySpinEdit::CheckValue(int value) {
  // An inverted range switches the check off entirely.
  if (minValue_ > maxValue_) return value;
  if (value < minValue_) {
    // For example, with 1..50 and no OnMin, -3 gives 1. With a handler, the result is whatever the
    // text reads after the handler ran.
    if (!OnMin) return minValue_;
    OnMin();
    return Value();
  }
  if (value > maxValue_) {
    if (!OnMax) return maxValue_;
    OnMax();
    return Value();
  }
  return value;
}

void TMySpinEdit::SetPopupMenu(QMenu* menu) {
  guard_->SetPopupMenu(menu);
}

void TMySpinEdit::stepBy(int steps) {
  if (isReadOnly()) {
    QApplication::beep();
    return;
  }
  // The step goes through SetValue, so CheckValue applies; with Increment -1, one step up lowers
  // the number by 1.
  SetValue(Value() + steps * increment_);
}

QAbstractSpinBox::StepEnabled TMySpinEdit::stepEnabled() const {
  // Beyond a limit the owner decides (OnMin, OnMax), so both ways are always open.
  return StepUpEnabled | StepDownEnabled;
}

QValidator::State TMySpinEdit::validate(QString& input, int&) const {
  // With the editor off, only the unchanged text is acceptable, which rejects every keystroke.
  if (!editorEnabled_)
    return input == lineEdit()->text() ? QValidator::Acceptable : QValidator::Invalid;
  const QString decimal = locale().decimalPoint();
  // Each character is checked on its own, so any mix of digits, signs and decimal-point characters
  // passes; Value reads a text that is no number as MinValue.
  for (const QChar c : input) {
    if (!c.isDigit() && c != QLatin1Char('+') && c != QLatin1Char('-') && !decimal.contains(c))
      return QValidator::Invalid;
  }
  return QValidator::Acceptable;
}

void TMySpinEdit::focusInEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusInEvent(event);
  // Focus by keyboard selects the whole number; a mouse click keeps the caret where it was placed.
  if (autoSelect_ && event->reason() != Qt::MouseFocusReason) selectAll();
}

void TMySpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  const int value = Value();
  // Value is read again because CheckValue may have run OnMin or OnMax, which can change the text;
  // SetValue then checks that new value.
  if (CheckValue(value) != value) SetValue(Value());
}
