// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The toolbar's buttons. Their pictures are compiled into the program (shell/CMakeLists.txt), so
// that they show whatever icon theme the desktop has, and without one.

#include <QIcon>
#include <QToolButton>

#include "Named.h"

inline QIcon ToolIcon(const char* name) {
  return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

inline QToolButton* ToolButton(QWidget* parent, const char* name, const char* icon,
                               bool checkable = false) {
  auto* button = Named(new QToolButton(parent), name);
  button->setIcon(ToolIcon(icon));
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  return button;
}
