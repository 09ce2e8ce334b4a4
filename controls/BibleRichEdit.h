// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The verse text view: the read-only text control of the Bible windows, the dictionary window and
// the main window's hidden copy view. Callers append text in fragments with inline marks; the
// view lays it out, paints it with the selection, selects with the mouse, scrolls with its own
// scroll bar, the wheel and the keys, and copies the selection as RTF and text.
//
// The text, its layout, hit testing and the copy texts live in TBibleRichText (Doc()), which
// needs no screen; this widget paints it and maps input onto it. Layout, selection and copying
// work as well on a view that is never shown. docs/verse-view.md has the decisions.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "BibleRichEditAccessible.h"
#include "BibleRichPainter.h"
#include "BibleRichText.h"

class QAbstractButton;
class QMenu;
class QScrollBar;

// Decides from the selected text whether a pop-up item is enabled.
using TEnableFunction = std::function<bool(const std::string& s)>;

class TBibleRichEdit1 : public QWidget {
  Q_OBJECT

 public:
  explicit TBibleRichEdit1(QWidget* parent = nullptr);
  ~TBibleRichEdit1() override;

  // The plain part: fragments, boxes, selection and the fields callers set directly (SelStart,
  // WordChars, MarkFound, CurStart, CurEnd, CurVerse, the colour of Font).
  TBibleRichText& Doc() { return doc_; }
  const TBibleRichText& Doc() const { return doc_; }

  // Empties the view; with resetScroll the scroll position returns to the top.
  virtual void Clear(bool resetScroll = true);
  void AddText(std::string_view text);
  void AddHeadAndBody(std::string_view head, std::string_view body, int headCharset = -1,
                      int bodyCharset = -1);
  std::string SelText() const { return doc_.SelText(); }
  const std::string& ViewText() const { return doc_.ViewText; }
  int CharCount() const { return doc_.CharCount(); }
  void SelectAll();
  // Sets the selection length; the copy button, when set, is enabled exactly while it is not 0,
  // and CopySource follows it.
  void SetSelLength(int length);
  // Builds the three texts and puts them on the clipboard; nothing when the selection is empty.
  // A selected byte without a UTF-16 conversion ("Unknown charset N") is shown in the standard
  // error box and leaves the clipboard as it was.
  void CopyToClipboard();
  // Scrolls the current verse into view (to the top when CurVerse is 1); lays out first if needed.
  void ScrollToCurrent();
  // Lays out when the text has no boxes yet, then repaints.
  void Paint();
  // Wraps the text to the current width (done by every resize).
  void Layout();
  void SetSelTextBuf(std::string_view) {}

  // Published properties.
  bool AutoMark() const { return doc_.AutoMark; }
  void SetAutoMark(bool on) { doc_.AutoMark = on; }
  QPointer<QAbstractButton> CopyBtn;
  TEnableFunction Enable0, Enable1, Enable2, Enable3;
  QPointer<QMenu> PopupMenu;
  int HelpContext = 0;
  // The background (Color, kept in BackColor).
  QColor Color() const { return backColor_; }
  void SetColor(const QColor& color);

  QScrollBar* ScrollBar = nullptr;  // child of the view, at its right edge

  // Inspection for tests and the accessibility interface: the scroll position, the x where the
  // text area ends and the measurer used for layout and hit testing.
  int ScrollPos() const;
  void SetScrollPos(int top);
  int TextRight() const;
  TQtTextMeasurer& Measurer() { return measurer_; }
  // The text as assistive technology reads it, rebuilt after every change of the text.
  const TAccessibleTextMap& AccessibleMap();

 signals:
  void OnDblClick();
  void OnKeyDown(QKeyEvent* event);
  void OnKeyUp(QKeyEvent* event);
  // After the view's own handling of a press; `doubleClick` for the second press of a double click.
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos,
                   bool doubleClick);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MouseDown(QMouseEvent* event, bool doubleClick);
  void EnablePopupItems();
  void ApplySelection(TSelection selection);
  void PlaceScrollBar();
  // Runs a layout that AddText or a paint asked for, outside any paint event.
  void LayoutPending();
  void ScheduleLayout();
  void KeyUp(QKeyEvent* event);
  // Tell assistive technology of a new text, a new selection, the current verse.
  void AnnounceText();
  void AnnounceSelection();
  void AnnounceCurrentVerse();

  TBibleRichText doc_;
  TQtTextMeasurer measurer_;
  QColor backColor_;
  bool layoutScheduled_ = false;
  int wheelAngle_ = 0;    // wheel turn not yet used, in eighths of a degree
  int textRevision_ = 0;  // grows at every Clear and AddText
  std::unique_ptr<TAccessibleTextMap> accessibleMap_;
  int mapRevision_ = -1;   // the text revision accessibleMap_ was built from
  QString announcedText_;  // the accessible text assistive technology was last told of
};

// The view whose copy button is enabled (its selection is not empty), or null; the main window's
// copy command copies from it.
inline TBibleRichEdit1* CopySource = nullptr;
