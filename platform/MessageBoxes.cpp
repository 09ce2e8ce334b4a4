// SPDX-License-Identifier: GPL-2.0-or-later
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include "Application.h"

namespace {

// The handler is a function-local static, so it exists on first use whatever the order of static
// initialisation; an empty function means no handler is installed.
TBoxHandler& InstalledHandler() {
  static TBoxHandler handler;
  return handler;
}

// An installed handler receives the box and nothing is shown. Otherwise the modal box blocks in
// exec() until it is closed.
void Show(TBoxKind kind, const QString& text) {
  if (InstalledHandler()) {
    InstalledHandler()(kind, text);
    return;
  }
  QMessageBox box(kind == TBoxKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                  ApplicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace

void ShowMessageBox(const QString& text) {
  Show(TBoxKind::Message, text);
}

void ShowErrorBox(const QString& text) {
  Show(TBoxKind::Error, text);
}

// A null pointer skips the rethrow. It gets the general text, as does any error not derived from
// std::exception.
QString ErrorText(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("An unknown error occurred.");
}

void ShowStandardError(std::exception_ptr error) {
  ShowErrorBox(ErrorText(error));
}

TBoxHandler SetBoxHandler(TBoxHandler handler) {
  // The old handler is moved out before the new one goes in, so the caller can pass it back later
  // to restore it.
  TBoxHandler previous = std::move(InstalledHandler());
  InstalledHandler() = std::move(handler);
  return previous;
}

int ExitAfterFatalMessage(const QString& text) {
  ShowMessageBox(text);
  return FatalExitCode;
}
