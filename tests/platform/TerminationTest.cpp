// SPDX-License-Identifier: GPL-2.0-or-later
#include "Termination.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <csignal>
#include <vector>

namespace {

// Connects a collector to the watcher's signal and raises the signal in this process. It then
// pumps the event loop in 50 ms slices for up to 5 s, stopping as soon as anything is received. If
// nothing reaches the event loop in that time, the result is an empty vector.
std::vector<int> RaiseAndCollect(TTerminationWatcher& watcher, int signalNumber) {
  std::vector<int> received;
  QObject::connect(&watcher, &TTerminationWatcher::TerminationRequested,
                   [&received](int s) { received.push_back(s); });
  ::raise(signalNumber);
  QDeadlineTimer deadline(5000);
  while (received.empty() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return received;
}

// Only queries the current disposition: the new-action argument is null, so nothing is installed.
// It returns just the sa_handler field.
void (*HandlerOf(int signalNumber))(int) {
  struct sigaction current {};
  ::sigaction(signalNumber, nullptr, &current);
  return current.sa_handler;
}

}  // namespace

TEST(TerminationTest, EachSignalArrivesInTheEventLoopOnceAndTheOldHandlerComesBack) {
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    auto* before = HandlerOf(signalNumber);
    {
      TTerminationWatcher watcher;
      // Constructing the watcher must replace the handler; leaving the inner scope must put back
      // exactly the one seen before.
      EXPECT_NE(HandlerOf(signalNumber), before);
      EXPECT_EQ(RaiseAndCollect(watcher, signalNumber), std::vector<int>{signalNumber});
    }
    EXPECT_EQ(HandlerOf(signalNumber), before) << signalNumber;
  }
}

TEST(TerminationTest, OnlyOneWatcherMayExist) {
  TTerminationWatcher watcher;
  // A second construction while the first watcher is still alive must throw std::logic_error.
  EXPECT_THROW(TTerminationWatcher second, std::logic_error);
}
