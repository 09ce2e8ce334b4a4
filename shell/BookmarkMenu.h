// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The look of the bookmark entries of the Go to menu's submenu BookMark2: each caption preceded
// by two blanks and followed by one, in the main window's font at 8 points, white on the
// highlight when selected; each entry as wide as its caption followed by four blanks. The main
// window gives its bookmark submenu this style (it draws nothing else there).

#include <QPointer>
#include <QProxyStyle>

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
