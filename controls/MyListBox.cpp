#include "MyListBox.h"

#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Each line in the list's font at (left + 1, top), in the highlight text colour when selected.
class TMyListBoxDelegate : public QStyledItemDelegate {
 public:
  explicit TMyListBoxDelegate(TMyListBox* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), list_->ItemHeight());
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    if (selected) painter->fillRect(option.rect, palette.brush(QPalette::Highlight));
    painter->setFont(list_->font());
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    const QRect text = option.rect.adjusted(1, 0, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
  }

 private:
  TMyListBox* list_;
};

}  // namespace

TMyListBox::TMyListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new TMyListBoxDelegate(this));
  setUniformItemSizes(true);
  FollowFont();
}

void TMyListBox::FollowFont() {
  itemHeight_ = fontMetrics().boundingRect(QStringLiteral("gM")).height() + 1;
  doItemsLayout();
}

void TMyListBox::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FollowFont();
}
