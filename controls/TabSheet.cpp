// SPDX-License-Identifier: GPL-2.0-or-later
#include "TabSheet.h"

#include <QTabWidget>

TTabSheet::TTabSheet(QWidget* parent) : QWidget(parent) {}

QTabWidget* TabSheetOwner(const TTabSheet* sheet) {
  if (sheet == nullptr) return nullptr;
  // A tab widget keeps its pages in an inner stack, and a removed page stays a child of that
  // stack, so the parent chain alone does not prove the sheet is still a page.
  for (QWidget* w = sheet->parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      return tabs->indexOf(sheet) >= 0 ? tabs : nullptr;
    }
  }
  return nullptr;
}

int TabSheetIndex(const TTabSheet* sheet) {
  QTabWidget* tabs = TabSheetOwner(sheet);
  return tabs != nullptr ? tabs->indexOf(sheet) : -1;
}
