// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The audio Bible: the recording of one Bulgarian version ("38\"), one MP3 file per chapter, plays
// verse by verse. While the main window's speech button is down, every move to a verse plays that
// verse, from the end mark of the verse before to its own end mark, and at its end the program
// moves to the next verse, which plays in turn: the text follows the recording across chapters.
// A missing recording can be located by the user or fetched from the audio web site. In
// authoring mode (settings key "AudioFix") the verse marks are set by ear in the main window's
// position field.
//
// Navigation calls StopPlayback before every move and PlayCurrentVerse after it; the current verse
// is the program-wide standard index GlVIndex. The player and its start timer belong to the splash
// window, which stays silent for the audio Bible while it is visible.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AudioMarks.h"
#include "AudioNames.h"
#include "SplashAudio.h"

class TBible;
class TFileDownload;
class TLogoForm1;
class TMediaPlayer;

// What the audio Bible needs of the main window. Notices and questions go through the program's
// message dialogs (MessageDialogs.h).
class TAudioHost {
 public:
  virtual ~TAudioHost() = default;
  // The speech button ToolButton20; setting it raises no click.
  virtual bool SpeechButtonDown() const = 0;
  virtual void SetSpeechButton(bool down) = 0;
  // The progress label Label2: shown with a text, or hidden.
  virtual void ShowProgress(const QString& text) = 0;
  virtual void HideProgress() = 0;
  // The position field MySpinEdit1: its value set without a change event, and its colour (lime
  // while the chapter's marks are stored ones, the normal colour for estimated ones).
  virtual void ShowPosition(int64_t position) = 0;
  virtual void SetPositionLime(bool lime) = 0;
  // Where the verses of the chapter that the active Bible window shows end, as view positions:
  // [0] where verse 1 begins, [i] where verse i ends. Empty without a Bible window.
  virtual std::vector<int> ActiveVerseEnds() const = 0;
  // The number of verses of the active version; 0 without a Bible window.
  virtual int ActiveVerseCount() const = 0;
  // Moves the program to a standard index, as navigation does (which stops and plays).
  virtual void GoToGlobalIndex(int standardIndex) = 0;
  // The open-file dialog for a recording, in `folder` with `suggestedName` filled in; nothing when
  // the user cancels.
  virtual std::optional<std::string> ChooseRecording(const std::string& suggestedName,
                                                     const std::string& folder) = 0;
};

class TAudioBible : public QObject, public TSplashAudio {
  Q_OBJECT

 public:
  // The version whose recording it is: "38\".
  static constexpr int AudioVersionNo = 3;

  TAudioBible(TAudioHost& host, TLogoForm1& splash);
  ~TAudioBible() override;

  // The folder of the recordings (settings key "AudioPath"), ending in '/' when not empty.
  // Empty: the folder "Audio" of the user's data folder (the program folder, unless installed).
  std::string AudioPath;
  // The web site that serves the recordings under their web names; empty: nothing is fetched.
  std::string SiteAddress;
  // Authoring mode (settings key "AudioFix").
  bool AuthoringMode = false;

  // Unless the splash window is visible: the player's end-of-play notification is removed and a
  // playing player is stopped (a play about to start does not start).
  void StopPlayback();
  // While the speech button is down and the splash window is not visible: plays the current verse
  // (see docs/audio.md). Without its recording it asks for the file or offers to fetch it; when
  // neither, the speech button is released.
  void PlayCurrentVerse();
  // The end of a verse's play: closes the splash window if it is visible and moves to the next
  // verse.
  void PlaybackEnded() override;
  bool SpeechButtonDown() const override;

  // Authoring mode: a key pressed in the position field (A, B, C, Enter, Esc); true when used.
  bool PositionFieldKey(int key);
  // Authoring mode: the user changed the position field's value.
  void PositionFieldChanged(int value);
  // The speech button was released: a fetch on its way is cancelled.
  void SpeechReleased();
  // Writes the marks of the open chapter if they were changed (the program is ending).
  void SaveModifiedMarks();

  // The folder the recordings are looked up in and fetched into, ending in '/'.
  std::string AudioFolder() const;
  // "Audio/AudioMrk.bin" in the user's data folder (the program folder, unless installed).
  static std::string MarksFile();

  // State, for the position field and for tests.
  int AudioBook = 0;  // position in the audio version
  int AudioChapter = 0;
  int AudioVerse = 0;
  int ChapterBase = 0;  // standard index of verse 0 of the open chapter
  int64_t AudioLength = 0;
  TVerseMarks VerseMarks;
  bool MarksModified = false;
  bool RecomputeMarks = false;
  // The range of the play about to start or playing.
  TPlayRange PendingRange;
  bool Fetching() const;

 private:
  struct TTarget {
    TAudioFileNames Names;
    int StandardVerse = 0;  // the verse number in the standard numbering
    int VerseCount = 0;     // of the chapter in the audio version
  };
  TBible* OpenAudioBible();
  std::optional<TTarget> CurrentTarget();
  std::optional<std::string> FindRecording(const TAudioFileNames& names) const;
  std::optional<std::string> LocateRecording(const TAudioFileNames& names);
  bool OfferFetch(const std::string& target);
  void FetchFinished(bool complete);
  void Located(const std::string& file, const TAudioFileNames& names);
  bool OpenChapter(const std::string& file, const TTarget& target);
  void LoadMarks(int verseCount);
  void SaveMarks();
  void ReplayCurrentVerse();
  void Timer1Timer();
  void ReleaseSpeechButton();

  TAudioHost& host_;
  TLogoForm1& splash_;
  TMediaPlayer& player_;
  TBible* audioBible_ = nullptr;
  std::unique_ptr<TFileDownload> download_;
  // The recording fetched or chosen for a chapter, used while its name is not one of the two.
  struct TLocated {
    TAudioFileNames Names;
    std::string File;
  };
  std::optional<TLocated> located_;
  std::optional<TLocated> fetching_;
};
