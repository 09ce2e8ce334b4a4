// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The picture window: shows the illustration of a dictionary word with the word above it, stays
// on top and, once the program start switches AutoSize on, takes the size of its picture. The
// dictionary window fills it (TDic_Form1::ShowPicture); the buttons and the Left and Right keys
// step through the picture list and a click on the picture explains the word.

#include <QWidget>

#include <string>
#include <string_view>

class QLabel;
class QScreen;
class QToolBar;
class QToolButton;

// What the picture window asks of the dictionary window.
class TPictureFormHost {
 public:
  virtual ~TPictureFormHost() = default;
  // The previous and the next line of the picture list, when there is one.
  virtual void PictureBack() = 0;
  virtual void PictureForward() = 0;
  // The picture of `word` (Windows-1251) was clicked: the dictionary explains the word.
  virtual void PictureClicked(const std::string& word) = 0;
};

class TPictureForm1 : public QWidget {
  Q_OBJECT

 public:
  // Reads its placement from section "PictureForm" (FormCreate); settings must exist.
  explicit TPictureForm1(QWidget* parent = nullptr);

  void SetHost(TPictureFormHost* host) { host_ = host; }

  // Whether the window takes the size of its picture; the program start switches it on.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);

  // Shows the picture of `fileName` (any format Qt reads), scaled down only when it would not fit
  // on the screen. False when the file cannot be read as a picture: the window then shows none.
  bool LoadPicture(const QString& fileName);
  // The word shown above the picture, Windows-1251.
  void SetWord(std::string_view word);
  const std::string& Word() const { return word_; }
  bool HasPicture() const;

  // Components.
  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;  // back
  QToolButton* ToolButton2 = nullptr;  // forward
  QLabel* Label1 = nullptr;            // the word
  QLabel* Image1 = nullptr;            // the picture

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  void ToolButton1Click();
  void ToolButton2Click();
  void Image1Click();
  // Activates the layout at once (the window takes its picture's size) and keeps the window on
  // the screen.
  void FitToContents();
  const QScreen* ShownScreen() const;
  // The largest picture size that leaves the window on the screen.
  QSize RoomForPicture() const;

  TPictureFormHost* host_ = nullptr;
  bool autoSize_ = false;
  std::string word_;
};
