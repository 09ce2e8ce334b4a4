// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A request from outside to end the program: SIGTERM (kill, shutdown), SIGINT (Ctrl+C in a
// terminal), SIGHUP (the terminal went away) or the desktop session ending. The program answers
// by closing its main window as the Exit command does, so that its state is saved.
//
// The signal handlers only write the signal's number to a pipe; the watcher reads it in the event
// loop and reports it there, in whatever loop runs: the main one or a modal dialog's. One watcher
// at a time; its destruction restores the handlers that were there before.

#include <QObject>

class QSocketNotifier;

class TTerminationWatcher : public QObject {
  Q_OBJECT

 public:
  explicit TTerminationWatcher(QObject* parent = nullptr);
  ~TTerminationWatcher() override;

  // A program that is ending must not wait on a question nobody will answer: ends the modal
  // dialogs open now (rejected, as by Escape) and, for the rest of the watcher's life, every
  // modal dialog as soon as it opens.
  void EndModalDialogs();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // `signalNumber` is the signal's number, or 0 when the desktop session ends.
  void TerminationRequested(int signalNumber);

 private:
  void PipeReadable();

  QSocketNotifier* notifier_ = nullptr;
  bool endingDialogs_ = false;
};
