// SPDX-License-Identifier: GPL-2.0-or-later
#include "ComboBoxCCDisabled.h"

#include <QLineEdit>

#include "EditGuard.h"

TComboBoxCCDisabled::TComboBoxCCDisabled(QWidget* parent) : QComboBox(parent) {
  SetEditable(true);
}

void TComboBoxCCDisabled::SetEditable(bool editable) {
  setEditable(editable);
  if (!editable || lineEdit() == nullptr) return;
  // A new edit part comes with each switch to editable.
  guard_ = new TEditGuard(lineEdit());
  guard_->SetPopupMenu(popupMenu_);
}

void TComboBoxCCDisabled::SetPopupMenu(QMenu* menu) {
  popupMenu_ = menu;
  if (guard_ != nullptr) guard_->SetPopupMenu(menu);
}
