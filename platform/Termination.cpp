// SPDX-License-Identifier: GPL-2.0-or-later
#include "Termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSessionManager>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace {

// The handled signals; previousActions keeps the earlier handler of each at the same index, so the
// two arrays share one order.
constexpr std::array<int, 3> WatchedSignals = {SIGTERM, SIGINT, SIGHUP};

// Shared by the handler and the watcher: [0] is the read end and [1] the write end. Both are -1
// while no watcher exists, which is how the constructor refuses a second one.
int pipeFds[2] = {-1, -1};
struct sigaction previousActions[WatchedSignals.size()];

// Runs in signal context, so it only calls write(). errno is saved and restored because write may
// change it under the interrupted code. Each watched signal's number fits in the one byte sent.
void OnSignal(int signalNumber) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  // Nothing more can be done about a full pipe: a request is already waiting there.
  [[maybe_unused]] ssize_t written = ::write(pipeFds[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

TTerminationWatcher::TTerminationWatcher(QObject* parent) : QObject(parent) {
  if (pipeFds[0] != -1) throw std::logic_error("only one termination watcher may exist");
  // Non-blocking, so the handler never stalls on a full pipe and PipeReadable's loop ends when the
  // pipe is empty. Close-on-exec keeps the ends out of child programs. On failure the ends are
  // reset to -1 so that a later watcher may try again.
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipeFds[0] = pipeFds[1] = -1;
    throw std::runtime_error("cannot create the signal pipe");
  }
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TTerminationWatcher::PipeReadable);

  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes system calls that the signal interrupted resume instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < WatchedSignals.size(); ++i)
    ::sigaction(WatchedSignals[i], &action, &previousActions[i]);

  // The session's end is reported at once with 0, and only when a GUI application exists.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { emit TerminationRequested(0); });
  }
}

namespace {

// A dialog's loop starts after it is shown, so the rejection waits for that loop to run it.
void RejectLater(QDialog* dialog) {
  QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}

}  // namespace

// The filter is installed once, on the application, so that every object's Show event passes
// through eventFilter; the flag lets the destructor remove it.
void TTerminationWatcher::EndModalDialogs() {
  if (!endingDialogs_) {
    endingDialogs_ = true;
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  }
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog != nullptr && dialog->isVisible() && dialog->isModal()) RejectLater(dialog);
  }
}

bool TTerminationWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog != nullptr && dialog->isModal()) RejectLater(dialog);
  }
  return QObject::eventFilter(watched, event);
}

// The handlers are restored before the pipe is closed, so no handler can write to a closed
// descriptor; the reset to -1 allows a new watcher.
TTerminationWatcher::~TTerminationWatcher() {
  if (endingDialogs_) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  }
  for (size_t i = 0; i < WatchedSignals.size(); ++i)
    ::sigaction(WatchedSignals[i], &previousActions[i], nullptr);
  delete notifier_;
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

// One activation may carry several signals, so every byte is read. When the pipe is empty, read
// fails because of O_NONBLOCK, and the loop ends.
void TTerminationWatcher::PipeReadable() {
  unsigned char byte = 0;
  while (::read(pipeFds[0], &byte, 1) == 1)
    emit TerminationRequested(byte);
}
