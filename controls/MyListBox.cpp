// SPDX-License-Identifier: GPL-2.0-or-later
#include "MyListBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

namespace {

// Lines of the list's fixed height.
class TLineHeightDelegate : public QStyledItemDelegate {
 public:
  // The list is kept so that each row's height is read from it when the view asks, which picks up
  // later font changes.
  explicit TLineHeightDelegate(TMyListBox* list) : QStyledItemDelegate(list), list_(list) {}

  // The row index is ignored: every row is as wide as the option's rect and as high as the list's
  // ItemHeight, which lets uniform item sizes hold.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), list_->ItemHeight());
  }

 private:
  TMyListBox* list_;
};

}  // namespace

TMyListBox::TMyListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new TLineHeightDelegate(this));
  setUniformItemSizes(true);
  FollowFont();
}

void TMyListBox::FollowFont() {
  // The "gM" box spans both ascender and descender, so a rect 15 pixels high gives rows of 16.
  // doItemsLayout makes the view lay out its rows again so the new height takes effect.
  itemHeight_ = fontMetrics().boundingRect(QStringLiteral("gM")).height() + 1;
  doItemsLayout();
}

void TMyListBox::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  // The base handling runs first, so fontMetrics already reflects the new font.
  if (event->type() == QEvent::FontChange) FollowFont();
}

void TMyListBox::paintEvent(QPaintEvent* event) {
  // The lines are drawn here, without the item view's styling of every item: the word list
  // repaints all its rows at each typed character and scroll step.
  QPainter painter(viewport());
  const QRect area = event->rect();
  const QPalette& colors = palette();
  painter.setFont(font());
  const int current = currentRow();
  // Drawing starts at the row under the top of the damaged area; indexAt gives -1 over no row,
  // which clamps to row 0. Rows below the area end the loop.
  for (int row = std::max(0, indexAt(area.topLeft()).row()); row < count(); ++row) {
    const QRect line = visualItemRect(item(row));
    if (line.top() > area.bottom()) break;
    const bool selected = item(row)->isSelected();
    if (selected) painter.fillRect(line, colors.brush(QPalette::Highlight));
    painter.setPen(colors.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    painter.drawText(line.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     item(row)->text());
    // Only the current row gets a focus frame, and only while the list has focus.
    if (row == current && hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = line;
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
  }
}
