// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the splash window needs of the audio Bible: whether the speech button is down, and the end
// of a play that the audio Bible takes over from the start-up sound. The audio Bible implements it
// (Audio.h) and the main window hands it to the splash window, so that the splash window, whose
// timer and player the audio Bible borrows, does not depend on the audio Bible in turn.
class TSplashAudio {
 public:
  virtual ~TSplashAudio() = default;
  virtual bool SpeechButtonDown() const = 0;
  // The end of the play: the splash window is closed and the audio Bible moves to the next verse.
  virtual void PlaybackEnded() = 0;
};
