// SPDX-License-Identifier: GPL-2.0-or-later
#include "OwnerDrawnMenu.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace {

// Point size of every entry's font; an entry's height in sizeFromContents is this font's line
// height plus twice EntryPadding.
constexpr int EntryPointSize = 8;
// Room above and below the text of an entry, and at the right of a menu's entry, as much as a
// check mark takes, where a submenu's entry shows its arrow.
constexpr int EntryPadding = 3;
// A menu entry's measured width gets this much more, and a submenu's arrow is drawn in a rectangle
// this wide at the entry's right edge; menu bar entries get neither.
constexpr int MarkRoom = 13;

// Gives the option as a menu item only for normal, default and submenu entries. Separators, any
// other item type and options of another kind give null, so drawControl and sizeFromContents pass
// them to the base style.
const QStyleOptionMenuItem* Entry(const QStyleOption* option) {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (item == nullptr) return nullptr;
  switch (item->menuItemType) {
    case QStyleOptionMenuItem::Normal:
    case QStyleOptionMenuItem::DefaultItem:
    case QStyleOptionMenuItem::SubMenu:
      return item;
    default:
      return nullptr;
  }
}

// The caption without the shortcut text that the menu appends after a tab.
QString Caption(const QString& text) {
  // Only the text before the first tab is kept, e.g. "&Open\tCtrl+O" gives "&Open"; text with no
  // tab comes back whole.
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  return tab < 0 ? text : text.left(tab);
}

// The caption as drawn: a single "&" marks the keyboard letter and is not shown, "&&" shows one.
QString ShownCaption(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // On "&" the index steps past it and the next character is copied as it is, so "Save &As"
    // gives "Save As" and "A&&B" gives "A&B"; a lone "&" at the end ends the loop with nothing
    // added.
    if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

// The checked flag counts only on checkable entries, so a plain entry never gets the mark.
bool Checked(const QStyleOptionMenuItem& item) {
  return item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
}

}  // namespace

// A new font on each call; the style hint lets font matching fall back to a sans-serif face when
// the named family is absent.
QFont TOwnerDrawnMenuStyle::EntryFont() {
  QFont font(QStringLiteral("Tahoma"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(EntryPointSize);
  return font;
}

// The caption keeps its "&" marks here, because drawText resolves them through the mnemonic flag;
// only the shortcut text after the tab is dropped.
QString TOwnerDrawnMenuStyle::EntryText(const QString& caption, bool checked) {
  return (checked ? QStringLiteral("* ") : QStringLiteral("   ")) + Caption(caption) +
         QLatin1Char(' ');
}

// Measured as drawn, with the marks resolved and the shortcut dropped, in the same font DrawItem
// paints with; EntryText's trailing blank is not counted.
int TOwnerDrawnMenuStyle::MeasureItem(const QString& caption) {
  return QFontMetrics(EntryFont())
      .horizontalAdvance(QStringLiteral("   ") + ShownCaption(Caption(caption)));
}

void TOwnerDrawnMenuStyle::DrawItem(const QStyleOption* option, QPainter* painter,
                                    bool menuBar) const {
  // Not checked for null: both callers reach this only after Entry has returned non-null for the
  // same option.
  const QStyleOptionMenuItem& item = *Entry(option);
  const bool enabled = item.state.testFlag(State_Enabled);
  // A disabled entry is never shown as selected; on the menu bar a pressed (sunken) entry also
  // counts as selected.
  const bool selected = enabled && (item.state.testFlag(State_Selected) ||
                                    (menuBar && item.state.testFlag(State_Sunken)));
  const QPalette& palette = item.palette;
  painter->save();
  // The clip keeps the unelided text and the arrow inside the entry, and save/restore undoes the
  // clip, font and pen for the caller's painter.
  painter->setClipRect(item.rect);
  painter->fillRect(item.rect, palette.color(selected ? QPalette::Highlight : QPalette::Button));
  painter->setFont(EntryFont());
  painter->setPen(!enabled   ? palette.color(QPalette::Disabled, QPalette::Text)
                  : selected ? palette.color(QPalette::HighlightedText)
                             : palette.color(QPalette::ButtonText));
  // The proxied style's hint decides only whether the keyboard letter is underlined; the "&"
  // itself is never drawn.
  const int mnemonic = proxy()->styleHint(SH_UnderlineShortcut, option, nullptr) != 0
                           ? Qt::TextShowMnemonic
                           : Qt::TextHideMnemonic;
  painter->drawText(item.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | mnemonic,
                    EntryText(item.text, Checked(item)));
  if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
    QStyleOption arrow = item;
    arrow.rect = QRect(item.rect.right() - MarkRoom, item.rect.top(), MarkRoom, item.rect.height());
    // The arrow takes the pen's colour, so it matches the text when disabled, selected or plain.
    arrow.palette.setColor(QPalette::ButtonText, painter->pen().color());
    proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter);
  }
  painter->restore();
}

void TOwnerDrawnMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                       QPainter* painter, const QWidget* widget) const {
  // Only menu and menu bar entries that Entry accepts are drawn here; everything else goes to the
  // base style.
  if ((element == CE_MenuItem || element == CE_MenuBarItem) && Entry(option) != nullptr) {
    DrawItem(option, painter, element == CE_MenuBarItem);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

QSize TOwnerDrawnMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                             const QSize& size, const QWidget* widget) const {
  if ((type == CT_MenuItem || type == CT_MenuBarItem) && Entry(option) != nullptr) {
    const QStyleOptionMenuItem& item = *Entry(option);
    // The incoming size is ignored: e.g. a menu entry measuring 60 pixels becomes 73 wide, the
    // same entry on the bar stays 60, and the height is the font's line height plus 6.
    const int width = MeasureItem(item.text) + (type == CT_MenuItem ? MarkRoom : 0);
    return {width, QFontMetrics(EntryFont()).height() + 2 * EntryPadding};
  }
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

// Each call makes a new style; parented to the widget, it is deleted along with it.
void SetOwnerDrawn(QWidget* menu) {
  auto* style = new TOwnerDrawnMenuStyle;
  style->setParent(menu);
  menu->setStyle(style);
}
