// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Progress and cancelling of a long import, in a form another program can follow when it runs
// orvella-cli (docs/import.md): lines "progress PERCENT WHAT" on a stream, and a cancel request
// that SIGTERM or SIGINT makes and the import answers at its next step.

#include <signal.h>

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string_view>

// Thrown at a step after a cancel was requested.
class EImportCancelled : public std::runtime_error {
 public:
  EImportCancelled() : std::runtime_error("cancelled") {}
};

class TImportProgress {
 public:
  // `cancelled` is asked at every step; without it nothing cancels.
  explicit TImportProgress(std::ostream& out, std::function<bool()> cancelled = {})
      : out_(out), cancelled_(std::move(cancelled)) {}

  // Writes "progress PERCENT WHAT" (percent kept within 0 to 100 and never going back), then
  // throws EImportCancelled when a cancel was requested.
  void Step(int percent, std::string_view what);
  // The line alone, for steps that can no longer be cancelled.
  void Report(int percent, std::string_view what);

 private:
  std::ostream& out_;
  std::function<bool()> cancelled_;
  int percent_ = 0;
};

// While it lives, SIGTERM and SIGINT only set a flag that Requested() reads; the handlers that
// were there before come back when it ends. One at a time.
class TCancelSignals {
 public:
  TCancelSignals();
  ~TCancelSignals();
  TCancelSignals(const TCancelSignals&) = delete;
  TCancelSignals& operator=(const TCancelSignals&) = delete;

  static bool Requested();

 private:
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
};
