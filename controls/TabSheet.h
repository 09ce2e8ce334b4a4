// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A page of a tab widget. Pages get a class of their own so that code walking a window's
// components (the interface language) can tell a page from any other widget.

#include <QWidget>

class QTabWidget;

class TTabSheet : public QWidget {
  Q_OBJECT

 public:
  explicit TTabSheet(QWidget* parent = nullptr);
};

// The tab widget the sheet is a page of, or null when it is none's (also after its tab was
// removed).
QTabWidget* TabSheetOwner(const TTabSheet* sheet);

// The sheet's tab index in its owner, or -1 without an owner.
int TabSheetIndex(const TTabSheet* sheet);
