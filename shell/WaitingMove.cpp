// SPDX-License-Identifier: GPL-2.0-or-later
#include "WaitingMove.h"

void TWaitingMove::Ask() {
  waiting_ = true;
  Schedule();
}

void TWaitingMove::Schedule() {
  // One call is enough: it moves to whatever place the boxes hold when it runs. While a move runs,
  // its end schedules the next one.
  if (posted_ || running_) return;
  posted_ = true;
  hooks_.Post([this] {
    posted_ = false;
    Run();
  });
}

void TWaitingMove::Run() {
  if (!waiting_ || running_) return;
  if (hooks_.MessageOpen()) {
    if (postedLater_) return;
    postedLater_ = true;
    hooks_.PostLater([this] {
      postedLater_ = false;
      Run();
    });
    return;
  }
  waiting_ = false;
  running_ = true;
  hooks_.Move();
  running_ = false;
  // Pokes that came while it ran (inside a message it showed) move next.
  if (waiting_) Schedule();
}
