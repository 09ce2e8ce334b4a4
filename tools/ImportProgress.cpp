// SPDX-License-Identifier: GPL-2.0-or-later
#include "ImportProgress.h"

#include <algorithm>
#include <csignal>
#include <ostream>

namespace {

// Set only by the signal handler and read by Requested(); volatile sig_atomic_t is the type a
// handler may write portably.
volatile std::sig_atomic_t cancelRequested = 0;

void RequestCancel(int) {
  cancelRequested = 1;
}

}  // namespace

void TImportProgress::Step(int percent, std::string_view what) {
  Report(percent, what);
  if (cancelled_ && cancelled_()) throw EImportCancelled();
}

void TImportProgress::Report(int percent, std::string_view what) {
  // The lower bound is the last percent written, so a smaller value repeats it. With percent_ 40,
  // a call with 30 writes 40.
  percent_ = std::clamp(percent, percent_, 100);
  // Flushed at once: a program reading the lines moves its progress bar as they come.
  out_ << "progress " << percent_ << ' ' << what << std::endl;
}

TCancelSignals::TCancelSignals() {
  // Cleared so that a signal caught while an earlier instance lived does not cancel this import.
  cancelRequested = 0;
  struct sigaction action {};
  action.sa_handler = RequestCancel;
  sigemptyset(&action.sa_mask);
  // The previous handlers are kept so the destructor can put them back.
  sigaction(SIGTERM, &action, &oldTerm_);
  sigaction(SIGINT, &action, &oldInt_);
}

TCancelSignals::~TCancelSignals() {
  sigaction(SIGTERM, &oldTerm_, nullptr);
  sigaction(SIGINT, &oldInt_, nullptr);
}

bool TCancelSignals::Requested() {
  return cancelRequested != 0;
}
