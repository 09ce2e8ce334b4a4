// SPDX-License-Identifier: GPL-2.0-or-later
#include "BookmarkMenu.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidget>

#include "BibleUnit.h"
#include "QtText.h"

namespace {

constexpr int EntryPointSize = 8;
// Room above and below the text of an entry.
constexpr int EntryPadding = 2;

// Only real entries get the bookmark look; separators, the empty area, scroll arrows and tear-off
// handles keep the base style.
bool IsEntry(const QStyleOption* option) {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  return item != nullptr && item->menuItemType != QStyleOptionMenuItem::Separator &&
         item->menuItemType != QStyleOptionMenuItem::EmptyArea &&
         item->menuItemType != QStyleOptionMenuItem::Scroller &&
         item->menuItemType != QStyleOptionMenuItem::TearOff;
}

}  // namespace

TBookmarkMenuStyle::TBookmarkMenuStyle(QWidget* window) : window_(window) {}

QFont TBookmarkMenuStyle::EntryFont() const {
  // The window's font while that window lives (the QPointer turns null once it is destroyed), else
  // the default font; the size is always 8 points.
  QFont font = window_ != nullptr ? window_->font() : QFont();
  font.setPointSize(EntryPointSize);
  return font;
}

QString TBookmarkMenuStyle::EntryText(const QString& caption) {
  return QStringLiteral("  ") + caption + QLatin1Char(' ');
}

int TBookmarkMenuStyle::MeasureItem2(const QString& caption) const {
  // The width is measured in the entry font, with four blanks added to the caption, while the
  // drawn text adds three.
  return QFontMetrics(EntryFont()).horizontalAdvance(caption + QStringLiteral("    "));
}

void TBookmarkMenuStyle::DrawItem2(const QStyleOption* option, QPainter* painter) const {
  // Called only from drawControl after IsEntry, so the cast is not null. The painter's state is
  // saved and restored, so the clip, font and pen do not carry over to other items.
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  const bool selected = item->state.testFlag(State_Selected);
  const QPalette& palette = item->palette;
  painter->save();
  painter->fillRect(
      item->rect, selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Window));
  painter->setFont(EntryFont());
  painter->setPen(selected ? QColor(Qt::white) : palette.color(QPalette::WindowText));
  painter->setClipRect(item->rect);
  painter->drawText(item->rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    EntryText(item->text));
  painter->restore();
}

void TBookmarkMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
  if (element == CE_MenuItem && IsEntry(option)) {
    DrawItem2(option, painter);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

QSize TBookmarkMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                           const QSize& size, const QWidget* widget) const {
  if (type == CT_MenuItem && IsEntry(option)) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The height is the font's height plus 2 points of padding above and below; a 13-pixel font
    // gives 17.
    return {MeasureItem2(item->text), QFontMetrics(EntryFont()).height() + 2 * EntryPadding};
  }
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

TBookmarkMenu::TBookmarkMenu(QMenu& menu, std::function<void(const std::string&)> goTo)
    : menu_(menu), goTo_(std::move(goTo)) {}

void TBookmarkMenu::Show(const TBible& bible) {
  // The action list is copied before deleting. It runs backwards down to index 1, so the first
  // entry is kept; deleting a QAction takes it out of the menu.
  const QList<QAction*> entries = menu_.actions();
  for (qsizetype i = entries.size() - 1; i >= 1; --i)
    delete entries[i];
  for (const std::string& bookmark : bible.Bookmarks) {
    auto* entry = new QAction(ToQString(bookmark, bible.Language.CodePage()), &menu_);
    entry->setData(QByteArray::fromStdString(bookmark));
    // The caption is read from the entry's data at click time, so a later SetCaption changes where
    // the click goes. The lambda holds its own copy of goTo_, and the connection ends with the
    // menu or the entry.
    QObject::connect(entry, &QAction::triggered, &menu_,
                     [goTo = goTo_, entry] { goTo(entry->data().toByteArray().toStdString()); });
    menu_.addAction(entry);
  }
}

void TBookmarkMenu::SetCaption(int item, const std::string& caption, const TBible& bible) {
  const QList<QAction*> entries = menu_.actions();
  // An item out of range is ignored, and so is the first entry at index 0.
  if (item < 1 || item >= entries.size()) return;
  entries[item]->setText(ToQString(caption, bible.Language.CodePage()));
  entries[item]->setData(QByteArray::fromStdString(caption));
}
