// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the program's own edit fields share: the copy request is ignored (the main window's copy
// command copies the verse text, and a reference copied out of a box would only be read back by
// the clipboard watching), and the context menu is the pop-up menu the owner gave, or none at
// all instead of the platform's editing menu.

#include <QObject>
#include <QPointer>

#include <functional>

class QMenu;
class QWidget;

class TEditGuard : public QObject {
  Q_OBJECT

 public:
  // Guards `edit`; a child of it.
  explicit TEditGuard(QWidget* edit);

  QMenu* PopupMenu() const;
  // Not owned; null: no context menu.
  void SetPopupMenu(QMenu* menu);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QMenu> popupMenu_;
};

// An event filter that hands every event to a function (true: the event is taken).
class TEventFunction : public QObject {
 public:
  using TFunction = std::function<bool(QObject* watched, QEvent* event)>;
  TEventFunction(QObject* parent, TFunction function)
      : QObject(parent), function_(std::move(function)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return function_(watched, event); }

 private:
  TFunction function_;
};
