// SPDX-License-Identifier: GPL-2.0-or-later
#include "LargeListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <exception>

#include "CaseFunctions.h"
#include "LargeStringList.h"
#include "MessageBoxes.h"
#include "QtText.h"

// The scroll bar starts with range 0–0 until a list is set. Focus given to the box goes to the
// combo box's edit field.
TLargeListBox::TLargeListBox(QWidget* parent)
    : QWidget(parent),
      ComboBox(new TBibleComboBox(this)),
      RowListBox(new TMyListBox(this)),
      ScrollBar(new QScrollBar(Qt::Vertical, this)) {
  RowListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RowListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RowListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  RowListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  ScrollBar->setFocusPolicy(Qt::NoFocus);
  ScrollBar->setRange(0, 0);
  ScrollBar->setSingleStep(1);
  setFocusProxy(ComboBox);

  connect(ComboBox, &TODComboBox::OnChange, this, [this] { TextChange(ComboBox); });
  connect(ComboBox, &TODComboBox::OnKeyPress, this, &TLargeListBox::OnKeyPress);
  connect(RowListBox, &QListWidget::currentRowChanged, this, &TLargeListBox::RowPicked);
  connect(RowListBox, &QListWidget::itemDoubleClicked, this,
          [this] { emit OnDblClick(RowListBox); });
  connect(RowListBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    if (popupMenu2_ != nullptr) popupMenu2_->popup(RowListBox->viewport()->mapToGlobal(pos));
  });
  connect(ScrollBar, &QScrollBar::valueChanged, this, &TLargeListBox::ScrollBarChange);
  // The filter on the list box catches keys, and the filter on its viewport catches the wheel.
  RowListBox->installEventFilter(this);
  RowListBox->viewport()->installEventFilter(this);
}

void TLargeListBox::SetList(TLargeStringList* list) {
  largeList_ = list;
  // A new list gets a fresh try of Item, even after the previous list failed.
  itemFailed_ = false;
  if (largeList_ != nullptr && largeList_->Count() > 0) {
    LocateText();
    return;
  }
  // Rows of the list shown before would have no entry behind them.
  topIndex_ = 0;
  itemIndex_ = -1;
  FillRows();
}

void TLargeListBox::SetBackButton(QAbstractButton* button, std::function<void()> click) {
  ComboBox->SetBackButton(button, std::move(click));
}

void TLargeListBox::SetNextButton(QAbstractButton* button, std::function<void()> click) {
  ComboBox->SetNextButton(button, std::move(click));
}

void TLargeListBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Resize();
}

void TLargeListBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The parts take the box's font and their heights follow it.
  if (event->type() == QEvent::FontChange) Resize();
}

void TLargeListBox::Resize() {
  const int top = ComboBox->height();
  ComboBox->setGeometry(0, 0, width(), top);
  RowListBox->setGeometry(0, top, width(), std::max(0, height() - top));
  const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollBar);
  // The bar overlays the right edge of the rows, 2 px below their top and 1 px short of their
  // bottom.
  ScrollBar->setGeometry(ComboBox->width() - barWidth, top + 2, barWidth,
                         std::max(0, RowListBox->height() - 1 - 2));
  FillRows();
}

int TLargeListBox::VisibleRows() {
  const int itemHeight = RowListBox->ItemHeight();
  const int rows = itemHeight > 0 ? RowListBox->viewport()->height() / itemHeight : 0;
  if (largeList_ != nullptr) {
    // Signals are blocked because a new maximum may clamp the value, and ScrollBarChange would
    // then refill the rows from inside FillRows. Example: a 100 px viewport with 16 px items gives
    // 6 rows; 50 entries then give a maximum of 44 and a page step of 5.
    const QSignalBlocker blocker(ScrollBar);
    // Nothing to scroll while the whole list fits.
    ScrollBar->setMaximum(std::max(0, largeList_->Count() - rows));
    if (rows >= 2) ScrollBar->setPageStep(rows - 1);
    topIndex_ = std::min(topIndex_, ScrollBar->maximum());
  }
  return rows;
}

QString TLargeListBox::RowText(int i) {
  if (!itemFailed_) {
    try {
      return ToQString(largeList_->Item(i), ComboBox->CodePage());
    } catch (const std::exception&) {
      // One error for the list (a word list without its concordance); the rows show the
      // entries without what Item adds to them. The box is shown after the rows are filled.
      itemFailed_ = true;
      const QString error = ErrorText(std::current_exception());
      // The message box is deferred until the current fill has finished.
      QTimer::singleShot(0, this, [error] { ShowErrorBox(error); });
    }
  }
  return ToQString(largeList_->ItemText(i), ComboBox->CodePage());
}

void TLargeListBox::FillRows() {
  const int rows = VisibleRows();
  const int last =
      largeList_ != nullptr ? std::min(topIndex_ + rows - 1, largeList_->Count() - 1) : -1;
  const int shown = std::max(0, last - topIndex_ + 1);
  const QSignalBlocker blocker(RowListBox);
  // The rows stay and take their new texts: adding and removing items would lay the list out
  // again at every step.
  while (RowListBox->count() > shown)
    delete RowListBox->takeItem(RowListBox->count() - 1);
  for (int r = 0; r < shown; ++r) {
    const QString text = RowText(topIndex_ + r);
    if (r < RowListBox->count())
      RowListBox->item(r)->setText(text);
    else
      RowListBox->addItem(text);
  }
  const int row = itemIndex_ - topIndex_;
  // The row is highlighted only while the selected entry is in view. Signals are blocked here, so
  // this never reaches RowPicked.
  RowListBox->setCurrentRow(row >= 0 && row < RowListBox->count() ? row : -1);
}

void TLargeListBox::LocateText() {
  if (largeList_ == nullptr) return;
  const std::string text = ComboBox->Text();
  const int i = largeList_->Find(text);
  const int rows = VisibleRows();
  const int r = std::max(rows - 1, 0);
  // Example for stBottom with 6 rows (r=5) and top 0: finding i=12 moves top to 7, so the entry
  // sits in the bottom row.
  if (ScrollType == stBottom) {
    if (i < topIndex_) topIndex_ = i;
    if (i > topIndex_ + r) topIndex_ = i - r;
  } else {
    // Example for stTop with 20 entries, r=5 and i=18: top becomes 17, then is pulled back to 14
    // so the last page stays full. The clamp below also lifts a negative top to 0.
    topIndex_ = i - 1;
    if (largeList_->Count() - 1 < topIndex_ + r) topIndex_ = largeList_->Count() - 1 - r;
  }
  topIndex_ = std::clamp(topIndex_, 0, ScrollBar->maximum());

  const std::string entry = largeList_->ItemText(i);
  // Only an entry of the list is selected; the empty text of a place before the first entry or
  // after the last never is.
  if (i >= 0 && i < largeList_->Count() && ToLower1251(text) == ToLower1251(entry)) {
    SetClearText(entry);
    SelectItem(i);
  } else {
    ComboBox->SetSelLength(0);
    SelectItem(-1);
  }
  {
    // The rows are filled once, below.
    const QSignalBlocker blocker(ScrollBar);
    // Blocking keeps ScrollBarChange from filling the rows a second time.
    ScrollBar->setValue(topIndex_);
  }
  FillRows();
}

void TLargeListBox::SetClearText(std::string_view text) {
  const std::string before = ComboBox->Text();
  const int caret = ComboBox->SelStart();
  {
    const QSignalBlocker blocker(ComboBox);
    const char last = before.empty() ? '\0' : before.back();
    // Example: the field "ab /" with "word" becomes "ab /word". The field "a" with "word" becomes
    // "word".
    if (before.size() >= 2 && (last == ' ' || last == '/'))
      ComboBox->SetText(before + std::string(text));
    else
      ComboBox->SetText(text);
  }
  ComboBox->SetSelStart(caret);
  ComboBox->SetSelLength(0);
}

void TLargeListBox::SetText(std::string_view text) {
  // The change is measured before the write, because afterwards the two texts would match.
  const bool changed = ComboBox->Text() != text;
  SetClearText(text);
  update();
  if (changed) TextChange(this);
}

void TLargeListBox::TextChange(QObject* sender) {
  emit OnChange(sender);
  LocateText();
}

void TLargeListBox::ScrollBarChange(int position) {
  // The selection stays on itemIndex_. FillRows moves its highlight with the rows or clears it.
  topIndex_ = position;
  FillRows();
}

void TLargeListBox::RowPicked(int row) {
  if (row < 0 || largeList_ == nullptr || topIndex_ + row >= largeList_->Count()) return;
  // Marks this selection as a user pick, so SelectItem raises OnClick once.
  clickPending_ = true;
  SelectItem(topIndex_ + row);
}

void TLargeListBox::SelectItem(int i) {
  // Compared before the assignment. Order: OnClick, then the edit field takes the entry, then
  // OnChangeItemIndex. With i = -1 the field keeps its text.
  const bool report = i != itemIndex_;
  itemIndex_ = i;
  {
    const QSignalBlocker blocker(RowListBox);
    const int row = i - topIndex_;
    RowListBox->setCurrentRow(row >= 0 && row < RowListBox->count() ? row : -1);
  }
  if (clickPending_ && i >= 0) emit OnClick(RowListBox);
  clickPending_ = false;
  if (i >= 0 && largeList_ != nullptr) SetClearText(largeList_->ItemText(i));
  if (report) emit OnChangeItemIndex();
}

bool TLargeListBox::RowKeyDown(QKeyEvent* event) {
  // The list box's own handling follows in every case.
  const int row = RowListBox->currentRow();
  // Example for Up on row 0 with value 5: the value becomes 4, and FillRows puts the old entry's
  // highlight on row 1. The list box then moves it to row 0, and RowPicked selects entry 4.
  if (event->key() == Qt::Key_Up && row == 0 && ScrollBar->value() > 0)
    ScrollBar->setValue(ScrollBar->value() - 1);
  else if (event->key() == Qt::Key_Down && row >= 0 && row == RowListBox->count() - 1 &&
           ScrollBar->value() < ScrollBar->maximum())
    ScrollBar->setValue(ScrollBar->value() + 1);
  return RowKeyPress(event);
}

bool TLargeListBox::RowKeyPress(QKeyEvent* event) {
  const QString text = event->text();
  // Arrow and other keys without exactly one character pass straight to the list box.
  if (text.size() != 1) return false;
  QChar key = text[0];
  emit OnKeyPress(RowListBox, key);
  // An unchanged key is left to the list box as it is.
  if (key == text[0]) return false;
  if (!key.isNull()) {
    QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(key));
    // The filter is removed while the replacement is sent, so the replacement does not come back
    // through RowKeyDown. A QChar(0) key is swallowed.
    RowListBox->removeEventFilter(this);
    QApplication::sendEvent(RowListBox, &replaced);
    RowListBox->installEventFilter(this);
  }
  return true;
}

bool TLargeListBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RowListBox && event->type() == QEvent::KeyPress)
    return RowKeyDown(static_cast<QKeyEvent*>(event));
  // The rows never scroll themselves: the wheel moves the scroll bar over the whole list.
  if (watched == RowListBox->viewport() && event->type() == QEvent::Wheel) {
    // The wheel is handed to the scroll bar, so it moves over the whole list rather than only the
    // rows filled.
    QApplication::sendEvent(ScrollBar, event);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
