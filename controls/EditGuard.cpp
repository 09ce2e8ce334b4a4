// SPDX-License-Identifier: GPL-2.0-or-later
#include "EditGuard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

// The guard is a child of the edit, so it is deleted with it. The filter is active from
// construction on.
TEditGuard::TEditGuard(QWidget* edit) : QObject(edit) {
  edit->installEventFilter(this);
}

QMenu* TEditGuard::PopupMenu() const {
  return popupMenu_;
}

void TEditGuard::SetPopupMenu(QMenu* menu) {
  popupMenu_ = menu;
}

bool TEditGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Neither the edit nor a shortcut of the window acts on it.
        event->accept();
        return true;
      }
      break;
    // The event is always used up, even with no menu, so the platform's editing menu never
    // appears. A deleted menu reads as null through the QPointer.
    case QEvent::ContextMenu:
      if (popupMenu_ != nullptr)
        popupMenu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    default:
      break;
  }
  // Every other event, and any key that is not Copy, goes on to the edit unchanged.
  return QObject::eventFilter(watched, event);
}
