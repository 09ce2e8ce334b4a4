// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A component of a window found by its object name, as the language files find it: tests and
// benches reach a window's controls this way, since the windows keep them private. The search
// stays inside the window's own frame: it does not descend into its Bible windows or dialogs,
// which have components of the same names; a menu and its menu action share a name, told apart by
// their class. A name that is missing or found twice is a fault of the test and ends it at once.

#include <QAction>
#include <QDialog>
#include <QMdiSubWindow>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace frame_part_detail {

template <class T>
void Collect(const QObject& parent, const QString& name, std::vector<T*>& found) {
  for (QObject* child : parent.children()) {
    if (auto* part = qobject_cast<T*>(child); part != nullptr && child->objectName() == name)
      found.push_back(part);
    if (qobject_cast<QMdiSubWindow*>(child) == nullptr && qobject_cast<QDialog*>(child) == nullptr)
      Collect(*child, name, found);
  }
}

}  // namespace frame_part_detail

template <class T>
T* Part(const QObject& window, const std::string& name) {
  std::vector<T*> found;
  frame_part_detail::Collect(window, QString::fromStdString(name), found);
  if (found.size() != 1) {
    std::fprintf(stderr, "%s: %zu components named \"%s\" of the expected class\n",
                 qPrintable(window.objectName()), found.size(), name.c_str());
    std::abort();
  }
  return found.front();
}

// The Open menu's action of version `versionNo` ("AOVer0" to "AOVer17"), and all of them.
inline QAction* VersionAction(const QObject& window, int versionNo) {
  return Part<QAction>(window, "AOVer" + std::to_string(versionNo));
}
inline std::vector<QAction*> VersionActions(const QObject& window) {
  std::vector<QAction*> actions;
  for (int i = 0; i < 18; ++i)
    actions.push_back(VersionAction(window, i));
  return actions;
}
