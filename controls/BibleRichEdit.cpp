// SPDX-License-Identifier: GPL-2.0-or-later
#include "BibleRichEdit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "ClipboardWatch.h"
#include "MessageBoxes.h"
#include "ProgramValues.h"
#include "QtText.h"

namespace {

// The selection the last mouse move painted, shared by all views.
TSelection lastPaintedSelection;

// One notch of a mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

}  // namespace

TBibleRichEdit1::TBibleRichEdit1(QWidget* parent) : QWidget(parent) {
  // Installs the accessibility factory before any accessible interface can be asked for this view.
  InstallBibleRichEditAccessibility();
  setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  // The view promises to paint every pixel itself, so Qt does not clear the background first;
  // paintEvent fills the text area even before a layout.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(150, 90);
  backColor_ = palette().color(QPalette::Base);
  doc_.Font.Name = Utf8String(font().family());
  if (font().pointSize() > 0) doc_.Font.Size = font().pointSize();
  doc_.DrawFont = doc_.Font;

  // The scroll bar is disabled with an empty range until the first Layout gives it steps and a
  // maximum.
  ScrollBar = new QScrollBar(Qt::Vertical, this);
  ScrollBar->setObjectName(QStringLiteral("ScrollBar"));
  ScrollBar->setEnabled(false);
  ScrollBar->setRange(0, 0);
  // Key and wheel events aimed at the scroll bar are routed through eventFilter, so they act as
  // they do on the view.
  ScrollBar->installEventFilter(this);
  // Every change of the scroll value, by key, wheel or drag, repaints the text at the new top.
  connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { update(); });
  PlaceScrollBar();
}

TBibleRichEdit1::~TBibleRichEdit1() {
  // The global copy source must not keep pointing at a destroyed view.
  if (CopySource == this) CopySource = nullptr;
}

void TBibleRichEdit1::PlaceScrollBar() {
  const int w = ScrollBar->sizeHint().width();
  // TextRight uses the same sizeHint width, so the text area ends exactly where the scroll bar
  // begins.
  ScrollBar->setGeometry(width() - w, 0, w, height());
}

int TBibleRichEdit1::TextRight() const {
  return width() - ScrollBar->sizeHint().width();
}

int TBibleRichEdit1::ScrollPos() const {
  return ScrollBar->value();
}

void TBibleRichEdit1::SetScrollPos(int top) {
  ScrollBar->setValue(top);
}

void TBibleRichEdit1::SetColor(const QColor& color) {
  backColor_ = color;
  update();
}

void TBibleRichEdit1::Clear(bool resetScroll) {
  doc_.Clear();
  SetSelLength(0);
  if (resetScroll) ScrollBar->setValue(0);
  // A new revision makes AccessibleMap rebuild on its next use.
  ++textRevision_;
  update();
}

void TBibleRichEdit1::AddText(std::string_view text) {
  doc_.AddText(text);
  ++textRevision_;
  // Layout is deferred: many AddText calls in one pass of the event loop share a single scheduled
  // layout.
  if (doc_.NeedsLayout()) ScheduleLayout();
}

void TBibleRichEdit1::AddHeadAndBody(std::string_view head, std::string_view body, int headCharset,
                                     int bodyCharset) {
  doc_.AddHeadAndBody(head, body, headCharset, bodyCharset);
  ++textRevision_;
  if (doc_.NeedsLayout()) ScheduleLayout();
}

void TBibleRichEdit1::ScheduleLayout() {
  // The flag keeps at most one queued LayoutPending at a time; it is cleared when that call runs.
  if (layoutScheduled_) return;
  layoutScheduled_ = true;
  QMetaObject::invokeMethod(this, &TBibleRichEdit1::LayoutPending, Qt::QueuedConnection);
}

void TBibleRichEdit1::LayoutPending() {
  layoutScheduled_ = false;
  // A resize or ScrollToCurrent may already have laid out the text, in which case nothing is done.
  if (doc_.NeedsLayout()) Paint();
}

void TBibleRichEdit1::Layout() {
  const TScrollSetup setup = doc_.Layout(measurer_, TextRight(), height());
  // The single step is kept as before when the layout gives none, and the page step changes only
  // when scrolling is possible.
  if (setup.HasSmallStep) ScrollBar->setSingleStep(setup.SmallStep);
  if (setup.Enabled) ScrollBar->setPageStep(setup.LargeStep);
  ScrollBar->setRange(0, setup.Maximum);
  ScrollBar->setEnabled(setup.Enabled);
  // The text is announced after layout rather than at AddText, so appending in fragments sends one
  // update.
  AnnounceText();
}

void TBibleRichEdit1::Paint() {
  if (doc_.NeedsLayout()) Layout();
  update();
}

void TBibleRichEdit1::SelectAll() {
  doc_.SelStart = 0;
  SetSelLength(doc_.TotalChars);
  Paint();
}

void TBibleRichEdit1::SetSelLength(int length) {
  // changed must be computed before the field is overwritten.
  const bool changed = length != doc_.SelLength;
  doc_.SelLength = length;
  if (CopyBtn) {
    CopyBtn->setEnabled(length > 0);
    CopySource = length > 0 ? this : nullptr;
  }
  // A nonzero selection is announced even when its length is unchanged, because its start may have
  // moved (ApplySelection sets SelStart first).
  if (changed || length > 0) AnnounceSelection();
}

void TBibleRichEdit1::CopyToClipboard() {
  // The texts are built before the clipboard is touched. The error is shown here rather than
  // thrown: every caller is an event handler, and errors must not pass through Qt's event code.
  try {
    doc_.BuildClipboardTexts();
  } catch (const EUnknownCharset&) {
    ShowStandardError(std::current_exception());
    return;
  }
  // An empty selection returns here, leaving the clipboard untouched.
  if (doc_.PlainSel.empty()) return;
  // Clipboard targets here have lengths; the terminating zero of the RTF text is for platforms
  // whose clipboard blocks end in one.
  std::string_view rtf = doc_.RtfSel;
  while (!rtf.empty() && rtf.back() == '\0')
    rtf.remove_suffix(1);
  const QByteArray rtfBytes(rtf.data(), static_cast<qsizetype>(rtf.size()));
  auto data = std::make_unique<QMimeData>();
  // The RTF text is offered under both RTF MIME types, with the UTF-16 text as plain text.
  data->setData(QStringLiteral("text/rtf"), rtfBytes);
  data->setData(QStringLiteral("application/rtf"), rtfBytes);
  data->setText(
      QString::fromUtf16(doc_.UnicodeSel.data(), static_cast<qsizetype>(doc_.UnicodeSel.size())));
  // This guard stays alive across the setMimeData call and ends when the method returns.
  const TClipboardWatchPause ownCopy;
  // Qt's clipboard takes ownership of the mime data, hence release().
  QGuiApplication::clipboard()->setMimeData(data.release());
}

void TBibleRichEdit1::ScrollToCurrent() {
  if (doc_.NeedsLayout()) Layout();
  // The document computes the new top from the current top and the view height.
  ScrollBar->setValue(doc_.ScrollToCurrent(ScrollBar->value(), height()));
  AnnounceCurrentVerse();
}

void TBibleRichEdit1::paintEvent(QPaintEvent*) {
  // A text appended since the last layout is laid out by the call scheduled then, outside this
  // event; until then the text area shows the background.
  if (doc_.NeedsLayout()) ScheduleLayout();
  QPainter painter(this);
  TPaintArea area;
  area.Top = ScrollBar->value();
  area.TextRight = TextRight();
  area.Height = height();
  area.Back = backColor_;
  area.Palette = palette();
  area.Highlight = area.Palette.color(QPalette::Highlight);
  area.HighlightText = area.Palette.color(QPalette::HighlightedText);
  if (doc_.NeedsLayout()) {
    // The width is clamped at 0 for a view narrower than its scroll bar.
    painter.fillRect(QRect(0, 0, std::max(area.TextRight, 0), height()), area.Back);
    return;
  }
  PaintRichText(painter, doc_, measurer_, area);
}

void TBibleRichEdit1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceScrollBar();
  // A resize changes the wrap width, so layout runs at once rather than being deferred.
  Layout();
  update();
}

void TBibleRichEdit1::EnablePopupItems() {
  if (!PopupMenu) return;
  const std::string s = SelText();
  const QList<QAction*> items = PopupMenu->actions();
  // Items beyond the fourth, and items whose function is empty, keep their enabled state.
  const TEnableFunction* enables[] = {&Enable0, &Enable1, &Enable2, &Enable3};
  for (int k = 0; k < 4 && k < items.size(); ++k)
    if (*enables[k]) items[k]->setEnabled((*enables[k])(s));
}

void TBibleRichEdit1::MouseDown(QMouseEvent* event, bool doubleClick) {
  // Items are decided from the selection as it was before this press changes it.
  EnablePopupItems();
  const QPoint p = event->position().toPoint();
  // Only the left button selects; Shift extends the selection.
  doc_.MouseDown(measurer_, p.x(), p.y(), ScrollBar->value(), event->button() == Qt::LeftButton,
                 event->modifiers().testFlag(Qt::ShiftModifier));
  emit OnMouseDown(event->button(), event->modifiers(), p, doubleClick);
}

void TBibleRichEdit1::mousePressEvent(QMouseEvent* event) {
  MouseDown(event, false);
}

void TBibleRichEdit1::mouseDoubleClickEvent(QMouseEvent* event) {
  MouseDown(event, true);
  // Qt sends a press and then this double-click event, so the second press reaches OnMouseDown
  // with doubleClick true and is followed by OnDblClick.
  emit OnDblClick();
}

void TBibleRichEdit1::ApplySelection(TSelection selection) {
  doc_.SelStart = selection.Start;
  SetSelLength(selection.Length);
}

void TBibleRichEdit1::mouseMoveEvent(QMouseEvent* event) {
  if (!event->buttons().testFlag(Qt::LeftButton)) return;
  const QPoint p = event->position().toPoint();
  ApplySelection(doc_.MouseMove(measurer_, p.x(), p.y(), ScrollBar->value()));
  const TSelection now{doc_.SelStart, doc_.SelLength};
  // lastPaintedSelection is shared by all views; a move that leaves the selection unchanged causes
  // no repaint.
  if (now != lastPaintedSelection) {
    lastPaintedSelection = now;
    update();
  }
}

void TBibleRichEdit1::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    ApplySelection(doc_.MouseUp(measurer_, p.x(), p.y(), ScrollBar->value()));
    update();
  }
  // Runs for every button, so the copy button also follows a selection changed by a right or
  // middle press.
  if (CopyBtn) CopyBtn->setEnabled(doc_.SelLength > 0);
  // The scroll bar takes the keys of the view while it can scroll.
  if (ScrollBar->isEnabled()) ScrollBar->setFocus(Qt::MouseFocusReason);
  QWidget::mouseReleaseEvent(event);
}

void TBibleRichEdit1::contextMenuEvent(QContextMenuEvent* event) {
  if (PopupMenu) PopupMenu->popup(event->globalPos());
}

void TBibleRichEdit1::wheelEvent(QWheelEvent* event) {
  // One small step per notch; finer wheels add up to a notch first.
  wheelAngle_ += event->angleDelta().y();
  // Example: a fine wheel sending 40 per event scrolls one step on the third event; a single 240
  // event scrolls two steps.
  while (wheelAngle_ >= WheelNotch || wheelAngle_ <= -WheelNotch) {
    // A positive angle, a turn away from the user, scrolls up, so the value decreases.
    const int direction = wheelAngle_ > 0 ? -1 : 1;
    ScrollBar->setValue(ScrollBar->value() + direction * ScrollBar->singleStep());
    // Only the notch that was used is removed; the remainder carries over to the next event.
    wheelAngle_ += direction * WheelNotch;
  }
  event->accept();
}

void TBibleRichEdit1::keyPressEvent(QKeyEvent* event) {
  // Presses only notify listeners; the view's own key actions happen on release in KeyUp.
  emit OnKeyDown(event);
}

void TBibleRichEdit1::keyReleaseEvent(QKeyEvent* event) {
  KeyUp(event);
}

void TBibleRichEdit1::KeyUp(QKeyEvent* event) {
  // matches() also knows Ctrl+A and Ctrl+C typed on a Cyrillic or Greek keyboard layout.
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    if (event->matches(QKeySequence::SelectAll) || event->key() == Qt::Key_A)
      SelectAll();
    else if (event->matches(QKeySequence::Copy) || event->key() == Qt::Key_C)
      CopyToClipboard();
  } else {
    switch (event->key()) {
      case Qt::Key_PageUp:
        // QScrollBar clamps the value into its range, so paging past either end stops there.
        ScrollBar->setValue(ScrollBar->value() - ScrollBar->pageStep());
        break;
      case Qt::Key_PageDown:
        ScrollBar->setValue(ScrollBar->value() + ScrollBar->pageStep());
        break;
      case Qt::Key_Up:
        ScrollBar->setValue(ScrollBar->value() - ScrollBar->singleStep());
        break;
      case Qt::Key_Down:
        ScrollBar->setValue(ScrollBar->value() + ScrollBar->singleStep());
        break;
      default:
        break;
    }
  }
  // Listeners are told after the view's own handling, for every key.
  emit OnKeyUp(event);
}

bool TBibleRichEdit1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBar) {
    // After a mouse release the scroll bar has the focus, so the view's keys arrive here.
    if (event->type() == QEvent::KeyPress) {
      // The view moves on the release of these keys; the scroll bar must not move on the press.
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
          return true;
        default:
          break;
      }
    } else if (event->type() == QEvent::KeyRelease) {
      // Releases are consumed after KeyUp so that the scroll bar does not act on them a second
      // time.
      KeyUp(static_cast<QKeyEvent*>(event));
      return true;
    } else if (event->type() == QEvent::Wheel) {
      // The scroll bar would otherwise scroll by its own amount per wheel event.
      wheelEvent(static_cast<QWheelEvent*>(event));  // one small step a notch there too
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

const TAccessibleTextMap& TBibleRichEdit1::AccessibleMap() {
  // mapRevision_ starts at -1, so the first call always builds.
  if (!accessibleMap_ || mapRevision_ != textRevision_) {
    accessibleMap_ = std::make_unique<TAccessibleTextMap>(BuildAccessibleTextMap(doc_));
    mapRevision_ = textRevision_;
  }
  return *accessibleMap_;
}

void TBibleRichEdit1::AnnounceText() {
  if (!QAccessible::isActive()) return;
  const QString& text = AccessibleMap().Text;
  // An unchanged text, for example after a resize, sends no event.
  if (text == announcedText_) return;
  // The event takes the old and new text, so announcedText_ is replaced only afterwards.
  QAccessibleTextUpdateEvent event(this, 0, announcedText_, text);
  announcedText_ = text;
  QAccessible::updateAccessibility(&event);
}

void TBibleRichEdit1::AnnounceSelection() {
  if (!QAccessible::isActive()) return;
  const TAccessibleTextMap& map = AccessibleMap();
  const auto offset = [&](int position) {
    // OffsetOfPosition has an entry for the end, so a selection reaching the last character maps
    // to the end of the text.
    const int last = static_cast<int>(map.OffsetOfPosition.size()) - 1;
    return map.OffsetOfPosition[static_cast<size_t>(std::clamp(position, 0, last))];
  };
  QAccessibleTextSelectionEvent event(this, offset(doc_.SelStart),
                                      offset(doc_.SelStart + doc_.SelLength));
  event.setCursorPosition(offset(doc_.SelStart + doc_.SelLength));
  QAccessible::updateAccessibility(&event);
}

void TBibleRichEdit1::AnnounceCurrentVerse() {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(this);
  QAccessibleTextInterface* text = iface != nullptr ? iface->textInterface() : nullptr;
  if (text == nullptr) return;
  // The cursor reported is the accessible interface's cursor, the start of the current verse.
  QAccessibleTextCursorEvent event(this, text->cursorPosition());
  QAccessible::updateAccessibility(&event);
}
