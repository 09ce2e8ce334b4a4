// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A combo box whose edit part ignores copy requests and has no context menu but the pop-up menu
// its owner gives. No window of the program creates one; it is kept for windows that will.

#include <QComboBox>
#include <QPointer>

class QMenu;
class TEditGuard;

class TComboBoxCCDisabled : public QComboBox {
  Q_OBJECT

 public:
  explicit TComboBoxCCDisabled(QWidget* parent = nullptr);

  // Makes the box editable and guards its edit part.
  void SetEditable(bool editable);
  void SetPopupMenu(QMenu* menu);

 private:
  QPointer<TEditGuard>
      guard_;  // a child of the edit part, which goes when the box stops being editable
  QMenu* popupMenu_ = nullptr;
};
