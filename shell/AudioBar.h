// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The main window's audio bar: the speech button (ToolButton20) with its action SpeakAction (F2),
// the position field (MySpinEdit1, shown while recordings are being marked) and the download
// progress label (Label2) in the toolbar, and the audio Bible (companions/Audio.h) that plays the
// current verse through the splash window's player. The main window owns the bar; navigation
// stops the playback before every move and asks for the current verse after it.

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

#include "Audio.h"

class QAction;
class QLabel;
class QToolButton;
class TLogoForm1;
class TMySpinEdit;
class TOrvella2Form1;

class TAudioBar : public QObject, private TAudioHost {
  Q_OBJECT

 public:
  // The bar's controls are made in `strip`; `window` is the main window, whose active Bible
  // window the audio Bible follows and which parents the open-file dialog.
  TAudioBar(TOrvella2Form1& window, QWidget* strip, QAction* speakAction);
  // The main window ends the bar before its controls.
  ~TAudioBar() override;

  // The controls in the order the toolbar lays them out: the speech button first, the position
  // field and the progress label at the end.
  QWidget* SpeechButton() const;
  QWidget* PositionField() const;
  QWidget* ProgressLabel() const;

  // The audio Bible follows the splash window, whose player it uses (null: none).
  void SetSplash(TLogoForm1* splash);
  TAudioBible* Bible() const { return bible_.get(); }

  // The settings: the speech button's state, the folder of the recordings, and the marking of
  // recordings (the position field shows while it is on).
  bool SpeechOn() const;
  void SetSpeechOn(bool on);
  std::string AudioPath() const;
  void SetAudioPath(const std::string& path);
  void SetAuthoringMode(bool on);
  // Whether the speech button can be used: while a Bible window is open.
  void SetAvailable(bool available);

  // Navigation: playback stops before every move, the current verse plays after it (while the
  // speech button is down), and the position field takes the focus after a typed chapter or verse.
  void StopPlayback();
  void PlayCurrentVerse();
  void FocusPosition();
  // Marks set by ear in the last chapter are saved.
  void SaveModifiedMarks();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ToolButton20Click();
  void SpeakActionExecute();

  // What the audio Bible asks.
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

  TOrvella2Form1& window_;
  QToolButton* ToolButton20;
  TMySpinEdit* MySpinEdit1;
  QLabel* Label2;
  QAction* SpeakAction;
  QPointer<TLogoForm1> splash_;
  std::unique_ptr<TAudioBible> bible_;
  // Kept while no audio Bible exists (no splash window handed over).
  std::string audioPath_;
  bool authoringMode_ = false;
};
