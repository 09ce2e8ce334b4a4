// SPDX-License-Identifier: GPL-2.0-or-later
#include "ODComboBox.h"

#include <QApplication>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "CaseFunctions.h"
#include "EditGuard.h"
#include "QtText.h"

TCDEdit::TCDEdit(QWidget* parent) : QLineEdit(parent), guard_(new TEditGuard(this)) {
  // The box's own frame draws the border around the edit and the button.
  setFrame(false);
}

void TCDEdit::mousePressEvent(QMouseEvent* event) {
  // The signal comes after the base press so that EditMouseDown's selectAll replaces the caret
  // placement the press made.
  QLineEdit::mousePressEvent(event);
  emit MouseDown();
}

TComboDnButton::TComboDnButton(QWidget* parent) : QToolButton(parent) {
  // A speed button: the focus stays in the edit.
  setFocusPolicy(Qt::NoFocus);
}

void TComboDnButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  QPainter painter(this);
  const QColor color =
      isEnabled() ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::ButtonText);
  painter.setPen(color);
  painter.setBrush(color);
  // The triangle is 8 wide and 4 high, drawn over the styled button. A 20×22 button gives x 6 and
  // y 8, with points (6,8), (14,8) and (10,12).
  const int x = (width() - 7) / 2;
  const int y = (3 * height()) / 8;
  painter.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + 8, y), QPoint(x + 4, y + 4)}));
}

namespace {

// Every line of the list as high as the list says.
class TLineHeightDelegate : public QStyledItemDelegate {
 public:
  explicit TLineHeightDelegate(TCBListBox* list) : QStyledItemDelegate(list), list_(list) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The width comes from the base hint and the height from the list, so every row is equally
    // high.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), list_->ItemHeight());
  }

 private:
  TCBListBox* list_;
};

}  // namespace

TCBListBox::TCBListBox(QWidget* parent, std::function<void()> gone)
    : QListWidget(parent), gone_(std::move(gone)) {
  setItemDelegate(new TLineHeightDelegate(this));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setUniformItemSizes(true);
  // The list never takes focus, so the edit keeps it while the list is open.
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tracking delivers MouseMove without a pressed button, which the box's filter uses to move the
  // current row under the mouse.
  viewport()->setMouseTracking(true);
  hide();
}

TCBListBox::~TCBListBox() {
  // This runs even when the list parent frees the list, so the box drops its pointer either way.
  if (gone_) gone_();
}

void TCBListBox::SetItemHeight(int height) {
  // An unchanged height skips the relayout.
  if (height == itemHeight_) return;
  itemHeight_ = height;
  doItemsLayout();
}

TODComboBox::TODComboBox(QWidget* parent)
    : QFrame(parent), Edit(new TCDEdit(this)), Button(new TComboDnButton(this)) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setMinimumWidth(40);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The edit stretches while the button keeps a fixed width of 20. The focus proxy sends the box's
  // focus to the edit.
  layout->addWidget(Edit, 1);
  layout->addWidget(Button);
  Button->setFixedWidth(20);
  resize(Edit->sizeHint().width() + Button->width() + 4, height());
  setFocusProxy(Edit);

  connect(Edit, &QLineEdit::textChanged, this, [this] {
    // A live TQuiet sets quiet_, which suppresses Change.
    if (!quiet_) Change();
  });
  connect(Edit, &TCDEdit::MouseDown, this, &TODComboBox::EditMouseDown);
  connect(Button, &QToolButton::clicked, this, &TODComboBox::DropDown);
  Edit->installEventFilter(this);
  // The lambda forwards to WhileDroppedDown; DropDown installs it on the application, and CloseUp
  // and ListGone remove it.
  outside_ = new TEventFunction(
      this, [this](QObject* watched, QEvent* event) { return WhileDroppedDown(watched, event); });
  ApplyFont();
}

TODComboBox::~TODComboBox() {
  // The list is a child of another window, which may outlive the box.
  delete list_;
}

void TODComboBox::ListGone() {
  // The filter is removed here as well, in case the list is destroyed while open.
  qApp->removeEventFilter(outside_);
  list_ = nullptr;
}

void TODComboBox::SetCodePage(TCodePage codePage) {
  if (codePage == codePage_) return;
  codePage_ = codePage;
  // The bytes stay; only their characters change.
  LinesChanged();
}

std::string TODComboBox::Text() const {
  return FromQString(Edit->text(), codePage_);
}

void TODComboBox::SetText(std::string_view text) {
  Edit->setText(ToQString(text, codePage_));
}

void TODComboBox::SetTextQuietly(const QString& text) {
  const TQuiet quiet(*this);
  Edit->setText(text);
}

void TODComboBox::SetItems(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  // New lines clear the chosen line but leave the edit's text as it is.
  itemIndex_ = -1;
  LinesChanged();
}

void TODComboBox::LinesChanged() {
  listStale_ = true;
  if (DroppedDown()) FillList();
}

void TODComboBox::SetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < static_cast<int>(lines_.size()) ? index : -1;
  // A stale list gets itemIndex_ when FillList runs; -1 leaves no row current.
  if (list_ != nullptr && !listStale_) list_->setCurrentRow(itemIndex_);
  // The edit's text changes only for a real line, so -1 keeps the text.
  if (itemIndex_ >= 0) SetText(lines_[static_cast<size_t>(itemIndex_)]);
}

int TODComboBox::SelStart() const {
  // Without a selection, the start is the caret.
  return Edit->hasSelectedText() ? Edit->selectionStart() : Edit->cursorPosition();
}

void TODComboBox::SetSelStart(int start) {
  Edit->setCursorPosition(start);
}

int TODComboBox::SelLength() const {
  return Edit->hasSelectedText() ? Edit->selectionLength() : 0;
}

void TODComboBox::SetSelLength(int length) {
  const int start = SelStart();
  // The length counts from the current start; zero or less clears the selection and leaves the
  // caret there.
  if (length <= 0)
    Edit->setCursorPosition(start);
  else
    Edit->setSelection(start, length);
}

QMenu* TODComboBox::PopupMenu() const {
  return Edit->Guard()->PopupMenu();
}

void TODComboBox::SetPopupMenu(QMenu* menu) {
  Edit->Guard()->SetPopupMenu(menu);
}

int TODComboBox::ListItemHeight() const {
  // For a 10-point font, lines are 18 pixels high and the box is fixed at 21.
  return (3 * QFontInfo(font()).pointSize()) / 2 + 3;
}

void TODComboBox::ApplyFont() {
  Edit->setFont(font());
  setFixedHeight((3 * QFontInfo(font()).pointSize()) / 2 + 6);
  if (list_ != nullptr) list_->SetItemHeight(ListItemHeight());
}

void TODComboBox::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::FontChange) ApplyFont();
  // Disabling the box closes its open list.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) CloseUp();
}

void TODComboBox::Change() {
  emit OnChange();
}

void TODComboBox::CreateList() {
  if (list_ != nullptr) return;
  // The QPointer goes null when the chosen parent is freed, and the box's window is used instead.
  QWidget* parent = listParent_ != nullptr ? listParent_.data() : window();
  list_ = new TCBListBox(parent, [this] { ListGone(); });
  // The viewport's mouse events go through the box's eventFilter.
  list_->viewport()->installEventFilter(this);
  listStale_ = true;
}

void TODComboBox::FillList() {
  list_->clear();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(lines_.size()));
  for (const std::string& line : lines_)
    texts << ToQString(line, codePage_);
  list_->addItems(texts);
  list_->SetItemHeight(ListItemHeight());
  list_->setCurrentRow(itemIndex_);
  listStale_ = false;
}

bool TODComboBox::DroppedDown() const {
  return list_ != nullptr && list_->isVisible();
}

void TODComboBox::CloseUp() {
  if (!DroppedDown()) return;
  list_->hide();
  qApp->removeEventFilter(outside_);
}

void TODComboBox::DropDown() {
  if (DroppedDown()) {
    CloseUp();
    Edit->setFocus();
    return;
  }
  CreateList();
  list_->setFont(font());
  if (listStale_) FillList();
  list_->SetItemHeight(ListItemHeight());

  const int itemHeight = list_->ItemHeight();
  const int shown = std::min(list_->count(), dropDownCount_);
  // At least one row is shown: with 12 lines, a count of 8 and rows of 18, the height is 146, and
  // an empty list gets 20; the 2 covers the frame.
  const int height = std::max(itemHeight * shown + 2, itemHeight + 2);
  QWidget* parent = list_->parentWidget();
  const QPoint corner = parent->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
  // The list sits one pixel below the box, or its height plus 2 above it.
  const int top = dropUp_ ? corner.y() - height - 2 : corner.y() + this->height() + 1;
  list_->setGeometry(corner.x(), top, width(), height);

  const std::string lower = ToLower1251(Text());
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Only the first line whose lowered bytes match the lowered edit text becomes current, and the
    // edit's text is then selected.
    if (ToLower1251(lines_[i]) == lower) {
      list_->setCurrentRow(static_cast<int>(i));
      Edit->selectAll();
      break;
    }
  }
  list_->show();
  list_->raise();
  if (list_->currentItem() != nullptr) list_->scrollToItem(list_->currentItem());
  // The application filter is installed only after the list is shown, so presses outside it close
  // it.
  qApp->installEventFilter(outside_);
  emit OnDropDown();
}

void TODComboBox::ChooseLine(int row) {
  // SetItemIndex sets the edit's text, which can raise OnChange after the list is closed.
  CloseUp();
  SetItemIndex(row);
  Edit->setFocus();
  Edit->selectAll();
}

void TODComboBox::EditMouseDown() {
  // Only the first click after focus arrives selects everything; later clicks place the caret.
  if (selectAllOnClick_) {
    Edit->selectAll();
    selectAllOnClick_ = false;
  }
}

bool TODComboBox::EditKeyPress(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      if (itemIndex_ >= 1) SetItemIndex(itemIndex_ - 1);
      // Up and Down walk the lines without opening the list, and are eaten even at either end.
      return true;
    case Qt::Key_Down:
      if (itemIndex_ + 1 < static_cast<int>(lines_.size())) SetItemIndex(itemIndex_ + 1);
      return true;
    case Qt::Key_Escape:
      // A closed list lets Escape go on to the character handling below.
      if (!DroppedDown()) break;
      CloseUp();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter closes the list but still passes through to the handling below.
      CloseUp();
      break;
    default:
      break;
  }
  const QString text = event->text();
  if (text.size() != 1) return false;
  QChar key = text[0];
  emit OnKeyPress(this, key);
  // An unchanged character goes to the edit as usual; a replacement is inserted instead, and
  // QChar(0) drops the key.
  if (key == text[0]) return false;
  if (!key.isNull()) Edit->insert(QString(key));
  return true;
}

bool TODComboBox::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == Edit) {
    // Focus arriving arms the select-all for the next click.
    if (type == QEvent::FocusIn) selectAllOnClick_ = true;
    if (type == QEvent::KeyPress && EditKeyPress(static_cast<QKeyEvent*>(event))) return true;
    return QFrame::eventFilter(watched, event);
  }
  if (list_ != nullptr && watched == list_->viewport()) {
    switch (type) {
      case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (const int row = list_->indexAt(at).row(); row >= 0) list_->setCurrentRow(row);
        // Hovering moves the current row; the event is eaten so the view does no handling of its
        // own.
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // Presses are eaten; a line is chosen on left release, and a release over no row chooses
        // nothing.
        return true;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return true;
        if (const int row = list_->indexAt(mouse->position().toPoint()).row(); row >= 0)
          ChooseLine(row);
        return true;
      }
      default:
        break;
    }
  }
  return QFrame::eventFilter(watched, event);
}

bool TODComboBox::WhileDroppedDown(QObject* watched, QEvent* event) {
  if (!DroppedDown()) return false;
  // A press anywhere outside the list closes it and does nothing else.
  if (event->type() == QEvent::MouseButtonPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Presses on the list or inside it, and on targets that are not widgets, pass through.
    if (widget == nullptr || widget == list_ || list_->isAncestorOf(widget)) return false;
    CloseUp();
    Edit->setFocus();
    if (widget == Edit) Edit->selectAll();
    // The press is consumed, so it never reaches its target; a press on the edit also selects its
    // text.
    return true;
  }
  // When the list's window is deactivated, the list closes.
  if (event->type() == QEvent::WindowDeactivate && watched == list_->window()) CloseUp();
  return false;
}
