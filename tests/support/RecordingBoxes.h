// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Records every message box and error box the program would show, instead of showing it (a modal
// box would wait for a click that never comes), for the life of the object.

#include <QString>

#include <utility>
#include <vector>

#include "MessageBoxes.h"

class TRecordingBoxes {
 public:
  TRecordingBoxes()
      : previous_(SetBoxHandler([this](TBoxKind kind, const QString& text) {
          (kind == TBoxKind::Error ? Errors : Messages).push_back(text);
        })) {}
  ~TRecordingBoxes() { SetBoxHandler(std::move(previous_)); }
  TRecordingBoxes(const TRecordingBoxes&) = delete;
  TRecordingBoxes& operator=(const TRecordingBoxes&) = delete;

  std::vector<QString> Messages;
  std::vector<QString> Errors;

 private:
  TBoxHandler previous_;
};
