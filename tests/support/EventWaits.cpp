// SPDX-License-Identifier: GPL-2.0-or-later
#include "EventWaits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <atomic>
#include <thread>

// `done` is checked before each event pass of up to 20 ms, and the deadline only after `done`
// fails. A condition that already holds returns true even with a zero timeout.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

TChildResult RunChild(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, int timeoutMs) {
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(program, arguments);
  TChildResult result;
  // A child that never starts leaves the result at its defaults: Finished false, ExitCode -1, no
  // output.
  if (!child.waitForStarted(timeoutMs)) return result;
  // Waiting through the event loop rather than waitForFinished lets servers on this thread answer
  // the child meanwhile.
  result.Finished =
      WaitUntil([&child] { return child.state() == QProcess::NotRunning; }, timeoutMs);
  if (!result.Finished) {
    child.kill();
    child.waitForFinished();
  } else if (child.exitStatus() == QProcess::NormalExit) {
    result.ExitCode = child.exitCode();
  }
  result.Out = child.readAllStandardOutput().toStdString();
  result.Err = child.readAllStandardError().toStdString();
  return result;
}

void RunOnOtherThread(const std::function<void()>& work) {
  std::atomic<bool> done = false;
  // The lambda captures `done` and `work` by reference; join runs before either leaves scope.
  std::thread thread([&] {
    work();
    done = true;
  });
  while (!done)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  thread.join();
}
