// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The look of the main window's menus: the menu bar, its submenus and the pop-up menus. Every
// entry except separators is drawn in Tahoma at 8 points (the platform's sans-serif face where
// Tahoma is missing): "* " before the caption of a checked entry, three blanks before any other,
// one blank after it, from the entry's top left and clipped to it; on the highlight colour when
// selected, on the button face otherwise, in grey text when disabled. An entry is measured as
// three blanks and its caption; an entry of a menu (not of the bar) gets a check mark's room more
// at its right, where a submenu's entry shows its arrow. The bookmark entries keep a look of their
// own (BookmarkMenu.h).

#include <QProxyStyle>

class QMenu;
class QMenuBar;

class TOwnerDrawnMenuStyle : public QProxyStyle {
  Q_OBJECT

 public:
  TOwnerDrawnMenuStyle() = default;

  // The font of every entry.
  static QFont EntryFont();
  // What an entry shows: the mark or the blanks, the caption (its shortcut text left out) and a
  // blank; and the width the entry is measured with.
  static QString EntryText(const QString& caption, bool checked);
  static int MeasureItem(const QString& caption);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;

 private:
  void DrawItem(const QStyleOption* option, QPainter* painter, bool menuBar) const;
};

// Gives the menu bar or menu a style of its own that draws its entries so; the style belongs to
// it.
void SetOwnerDrawn(QWidget* menu);
