// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The look of the bookmark entries of the Go to menu's submenu BookMark2: each caption preceded
// by two blanks and followed by one, in the main window's font at 8 points, white on the
// highlight when selected; each entry as wide as its caption followed by four blanks. The main
// window gives its bookmark submenu this style (it draws nothing else there).

#include <QPointer>
#include <QProxyStyle>

#include <functional>
#include <string>

class QMenu;
class TBible;

class TBookmarkMenuStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // `window`: the window whose font the entries take (the main window).
  explicit TBookmarkMenuStyle(QWidget* window);

  // The font of the entries.
  QFont EntryFont() const;
  // What an entry shows of its caption, and the width the entry is measured with.
  static QString EntryText(const QString& caption);
  int MeasureItem2(const QString& caption) const;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;

 private:
  void DrawItem2(const QStyleOption* option, QPainter* painter) const;

  QPointer<QWidget> window_;
};

// The bookmark submenu's entries: after its hidden first entry, one per bookmark of the active
// version, its caption the bookmark's reference (bytes in the version's code page); a click on an
// entry goes there through `goTo`, with the caption the entry holds at the time of the click
// (moving on from a bookmarked verse carries the bookmark along and changes it).
class TBookmarkMenu {
 public:
  TBookmarkMenu(QMenu& menu, std::function<void(const std::string&)> goTo);

  // The entries made anew from the version's Bookmarks.
  void Show(const TBible& bible);
  // The entry `item` (from 1) takes a new caption, in the code page of `bible`.
  void SetCaption(int item, const std::string& caption, const TBible& bible);

 private:
  QMenu& menu_;
  std::function<void(const std::string&)> goTo_;
};
