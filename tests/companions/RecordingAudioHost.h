// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The main window as the audio Bible sees it, for tests.

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "Audio.h"
#include "ProgramValues.h"

// Records what it is asked and moves as navigation does (stop, move, play).
class TRecordingHost : public TAudioHost {
 public:
  // Speech starts true, so the host reports the speech button as down until a test or
  // SetSpeechButton changes it.
  bool SpeechButtonDown() const override { return Speech; }
  void SetSpeechButton(bool down) override { Speech = down; }
  // Every text is kept in call order; ProgressShown only tells whether the later of the show and
  // hide calls was a show.
  void ShowProgress(const QString& text) override {
    Progress.push_back(text);
    ProgressShown = true;
  }
  void HideProgress() override { ProgressShown = false; }
  void ShowPosition(int64_t position) override { Positions.push_back(position); }
  void SetPositionLime(bool lime) override { Lime = lime; }
  std::vector<int> ActiveVerseEnds() const override { return VerseEnds; }
  // The count is fixed at 7 and does not follow VerseEnds.
  int ActiveVerseCount() const override { return 7; }
  // The move is recorded even with no Audio attached. With Audio, playback stops before GlVIndex
  // changes, and PlayCurrentVerse runs after it, so play starts at the new index.
  void GoToGlobalIndex(int standardIndex) override {
    Moves.push_back(standardIndex);
    if (Audio == nullptr) return;
    Audio->StopPlayback();
    GlVIndex = standardIndex;
    Audio->PlayCurrentVerse();
  }
  std::optional<std::string> ChooseRecording(const std::string& suggestedName,
                                             const std::string& folder) override {
    // Folder and name are joined with no separator. The result is Chosen, which stays empty unless
    // a test sets it.
    Dialogs.push_back(folder + suggestedName);
    return Chosen;
  }

  // While this is null, GoToGlobalIndex only records the move.
  TAudioBible* Audio = nullptr;
  bool Speech = true;
  bool Lime = false;
  bool ProgressShown = false;
  std::vector<QString> Progress;
  std::vector<int64_t> Positions;
  std::vector<int> VerseEnds;
  std::vector<int> Moves;
  std::vector<std::string> Dialogs;
  std::optional<std::string> Chosen;
};
