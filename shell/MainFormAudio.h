// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the audio Bible asks of the main window: the speech button, the progress label and the
// position field, the chapter shown, moving to a verse, and the open-file dialog.

#include "Audio.h"

class TOrvella2Form1;

class TMainFormAudio : public TAudioHost {
 public:
  explicit TMainFormAudio(TOrvella2Form1& form) : form_(form) {}

  bool SpeechButtonDown() const override;
  void SetSpeechButton(bool down) override;
  void ShowProgress(const QString& text) override;
  void HideProgress() override;
  void ShowPosition(int64_t position) override;
  void SetPositionLime(bool lime) override;
  std::vector<int> ActiveVerseEnds() const override;
  int ActiveVerseCount() const override;
  void GoToGlobalIndex(int standardIndex) override;
  std::optional<std::string> ChooseRecording(const std::string& suggestedName,
                                             const std::string& folder) override;

 private:
  TOrvella2Form1& form_;
};
