// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Waiting in tests whose program must keep answering meanwhile: a server of the test answers only
// while its thread runs the event loop.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

// Runs the event loop until `done` holds or `timeoutMs` has passed; returns done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

struct TChildResult {
  bool Finished = false;  // false: it ran past the timeout and was killed
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Runs a program to its end (with this process's environment, or `environment`) while the event
// loop runs; kills it after `timeoutMs`.
TChildResult RunChild(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    int timeoutMs = 60000);

// Runs `work` on a thread of its own while this thread's event loop runs, and waits for its end:
// code that blocks waiting for a server of the test (a second instance, a waiting client).
void RunOnOtherThread(const std::function<void()>& work);
