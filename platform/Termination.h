#pragma once

// A request from outside to end the program: SIGTERM (kill, shutdown), SIGINT (Ctrl+C in a
// terminal), SIGHUP (the terminal went away) or the desktop session ending. The program answers
// by closing its main window as the Exit command does, so that its state is saved.
//
// The signal handlers only write the signal's number to a pipe; the watcher reads it in the event
// loop and reports it there. One watcher at a time; its destruction restores the handlers that
// were there before.

#include <QObject>

class QSocketNotifier;

class TTerminationWatcher : public QObject {
  Q_OBJECT

 public:
  explicit TTerminationWatcher(QObject* parent = nullptr);
  ~TTerminationWatcher() override;

 signals:
  // `signalNumber` is the signal's number, or 0 when the desktop session ends.
  void TerminationRequested(int signalNumber);

 private:
  void PipeReadable();

  QSocketNotifier* notifier_ = nullptr;
};
