// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The program's message boxes: a plain message with an OK button and the standard error box. Both
// carry the application title as their caption and are modal. Tests install a handler instead,
// which sees every box that would have been shown.

#include <QString>

#include <exception>
#include <functional>

enum class TBoxKind { Message, Error };
using TBoxHandler = std::function<void(TBoxKind kind, const QString& text)>;

void ShowMessageBox(const QString& text);
void ShowErrorBox(const QString& text);

// The standard error box for an error that escaped an event handler or a command: the error's
// text (an unknown error gets a general one).
void ShowStandardError(std::exception_ptr error);
QString ErrorText(std::exception_ptr error);
// Runs `f`; an error that escapes it is shown in the standard error box, and the event that ran
// it ends there.
template <typename F>
void ShowingErrors(F&& f) {
  try {
    f();
  } catch (...) {
    ShowStandardError(std::current_exception());
  }
}

// Installs `handler` (an empty one restores the real boxes) and returns the previous one.
TBoxHandler SetBoxHandler(TBoxHandler handler);

// The end of a start that cannot go on ("File not found: ..."): shows the text, then returns the
// exit status for main() to return.
inline constexpr int FatalExitCode = 1;
int ExitAfterFatalMessage(const QString& text);
