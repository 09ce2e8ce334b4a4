// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The move that other programs ask for. A poke of "SetBook", "SetChapter" or "SetVerse" puts its
// place into the toolbar's boxes and is answered at once; the windows follow later, when the
// program is free: after the events already waiting (so that a burst of pokes moves once, to the
// newest place), never inside another move, and never while a message waits for the user (a
// modal box runs an event loop of its own, where the next move would otherwise run inside the
// one that opened it). Plain code: the main window gives it the ways to post a call, to look for
// an open message and to move.

#include <functional>
#include <utility>

class TWaitingMove {
 public:
  struct THooks {
    // Calls `run` once after the events already waiting.
    std::function<void(std::function<void()> run)> Post;
    // Calls `run` once a while later (a message is open: there is nothing to wait for but time).
    std::function<void(std::function<void()> run)> PostLater;
    // A message or another modal window waits for the user.
    std::function<bool()> MessageOpen;
    // Brings the windows to the boxes' place; it throws nothing (it shows its own errors).
    std::function<void()> Move;
  };

  explicit TWaitingMove(THooks hooks) : hooks_(std::move(hooks)) {}

  // The boxes hold a new place: the windows are to follow.
  void Ask();
  // A move is asked for and has not run yet.
  bool Waiting() const { return waiting_; }

 private:
  void Run();
  void Schedule();

  THooks hooks_;
  bool waiting_ = false;
  bool posted_ = false;
  bool postedLater_ = false;
  bool running_ = false;
};
