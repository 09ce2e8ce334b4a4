// SPDX-License-Identifier: GPL-2.0-or-later
#include "Application.h"

#include <QFileInfo>
#include <QWidget>

#include <exception>

#include "MessageBoxes.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TApplication::~TApplication() = default;

TApplication* TApplication::Instance() {
  return qobject_cast<TApplication*>(QCoreApplication::instance());
}

// Any exception that escapes an event handler is caught here and shown by ShowStandardError. The
// event then counts as unhandled, and the event loop goes on with the next event instead of
// unwinding out of it.
bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowStandardError(std::current_exception());
    return false;
  }
}

QString ApplicationTitle() {
  TApplication* app = TApplication::Instance();
  return app != nullptr ? app->Title() : QString();
}

void BringToFront(QWidget* window) {
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
  // The modal dialog is handled after the window has been raised, so that it ends up above the
  // window. When the window itself is the modal one, nothing more is done.
  QWidget* dialog = QApplication::activeModalWidget();
  if (dialog == nullptr || dialog == window) return;
  if (dialog->isMinimized()) {
    dialog->showNormal();
  } else {
    dialog->raise();
    dialog->activateWindow();
  }
}

QString ChooseHelpFile(const QString& programDir) {
  const QString full = programDir + QLatin1String(DefaultHelpFile);
  if (QFileInfo::exists(full)) return full;
  return programDir + QStringLiteral("ORVELLA22sh.HLP");
}

QString VersionText() {
#ifdef ORVELLA_VERSION
  const QString version = QStringLiteral(ORVELLA_VERSION);
  // An empty build version falls through to the placeholder as well.
  if (!version.isEmpty()) return CutVersionText(version);
#endif
  return QStringLiteral("X.X.X");
}

QString CutVersionText(const QString& fileVersion) {
  QString text = fileVersion;
  if (text.size() >= 4) text.remove(3, 2);
  return text;
}
