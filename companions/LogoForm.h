// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The splash and about window: a borderless window that stays on top, with the product's name, its
// version and the first and last letters of the Hebrew and Greek alphabets. Shown at start (not
// modally, while option ShowAbout is on) and from the Help menu (modally); it plays the start-up
// sound "Beg1.wav" of the program folder. It owns the program's media player, which the audio
// Bible borrows, and the timer that starts the audio Bible's plays.

#include <QDialog>

class QLabel;
class QTimer;
class TMediaPlayer;
class TMyCheckBox;
class TOptions;
class TQtMediaPlayer;
class TSplashAudio;

class TLogoForm1 : public QDialog {
  Q_OBJECT

 public:
  explicit TLogoForm1(QWidget* parent = nullptr);
  ~TLogoForm1() override;

  // The options dialog, which keeps option ShowAbout. Not owned; may be null.
  void SetOptions(TOptions* options) { options_ = options; }
  // The audio Bible, which takes over the end of the start-up sound while the speech button is
  // down. Not owned; may be null.
  void SetAudioBible(TSplashAudio* audio) { audio_ = audio; }

  // The program's one player.
  TMediaPlayer& Player() const;

  // Components.
  QLabel* Label1 = nullptr;            // the product's name
  QLabel* Label2 = nullptr;            // "версия"
  QLabel* Label100 = nullptr;          // the version text
  QLabel* Label3 = nullptr;            // Alpha
  QLabel* Label4 = nullptr;            // Omega
  QLabel* Label5 = nullptr;            // Tav
  QLabel* Label6 = nullptr;            // Aleph
  TMyCheckBox* MyCheckBox1 = nullptr;  // hide at start
  TQtMediaPlayer* MediaPlayer1 = nullptr;
  QTimer* Timer1 = nullptr;  // 5 ms, for the audio Bible

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void FormShow();
  // The end of the start-up sound, and any key: the player stopped and closed, the window closed.
  void MediaPlayer1Notify();
  void MyCheckBox1Click();

  TOptions* options_ = nullptr;
  TSplashAudio* audio_ = nullptr;
};
