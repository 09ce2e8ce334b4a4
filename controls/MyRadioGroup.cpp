// SPDX-License-Identifier: GPL-2.0-or-later
#include "MyRadioGroup.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

#include "MyCheckBox.h"

TMyRadioGroup::TMyRadioGroup(QWidget* parent) : QGroupBox(parent) {}

void TMyRadioGroup::SetItems(const QStringList& items) {
  items_ = items;
  Rebuild();
}

void TMyRadioGroup::SetColumns(int columns) {
  columns_ = std::max(1, columns);
  Arrange();
}

void TMyRadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= ButtonCount()) return;
  itemIndex_ = index;
  // Only a click raises OnClick; checking the button from here is no click.
  buttons_[index]->setChecked(true);
}

TMyRadio* TMyRadioGroup::Button(int index) const {
  return index >= 0 && index < ButtonCount() ? buttons_[index] : nullptr;
}

void TMyRadioGroup::Rebuild() {
  rebuilding_ = true;
  const int lines = static_cast<int>(items_.size());
  while (ButtonCount() > lines) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  // A chosen line that went with its button leaves nothing chosen; an index pointing past the
  // lines would send readers of Items() out of range.
  if (itemIndex_ >= lines) itemIndex_ = -1;
  while (ButtonCount() < lines) {
    const int index = ButtonCount();
    auto* button = new TMyRadio(this);
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &TMyRadio::clicked, this, [this, index] { ButtonClick(index); });
    button->show();
    buttons_.push_back(button);
  }
  for (int i = 0; i < lines; ++i)
    buttons_[i]->SetCaption(items_[i]);
  if (itemIndex_ >= 0) buttons_[itemIndex_]->setChecked(true);
  rebuilding_ = false;
  Arrange();
}

void TMyRadioGroup::Arrange() {
  const int n = ButtonCount();
  if (n == 0) return;
  const int c = columns_;
  const int h = QFontMetrics(font()).size(Qt::TextSingleLine, QStringLiteral("gM")).height();
  const int rows = n / c + (n % c >= 1 ? 1 : 0);
  const int w = (width() - 16) / c;
  const int q = (height() - 2 * h) / rows;
  for (int i = 0; i < n; ++i) {
    TMyRadio* button = buttons_[i];
    button->setGeometry((i % c) * w + 8, (i / c) * q + h + q / 2, std::max(0, w),
                        button->sizeHint().height());
  }
}

void TMyRadioGroup::ButtonClick(int index) {
  itemIndex_ = index;
  emit OnClick();
}

void TMyRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  if (!rebuilding_) Arrange();
}

void TMyRadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  // The row spacing follows the height of the group's font.
  if (event->type() == QEvent::FontChange) Arrange();
}
