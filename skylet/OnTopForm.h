// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Skylet's one window: a stay-on-top window with a read-only text box, fed by Orvella through
// the items of its server (service "Skylet", topic "DdeServerConv1"): the caption, the font, the
// text and the place to bring into view. Skylet lives as long as the conversation: the window
// shows itself when a client opens one and the program ends when it closes (docs/skylet.md).

#include <QDBusConnection>
#include <QPlainTextEdit>
#include <QWidget>

#include <string>

#include "CodePages.h"
#include "HelpPages.h"
#include "MemoText.h"

class TDdeServerConv;
class TDdeServerItem;

// The text box: read-only, its selection shown also while it has no focus.
class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);
  // F1 opens this page of the help file (docs/skylet.md).
  THelpTopic HelpTopic = THelpTopic::Skylet;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The window with its designed caption and text, its placement read from the settings (section
  // "MainWindow"). The server is built but not yet on the bus.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Puts the server on the bus; false without a bus or when another program holds the name.
  bool RegisterServer(QDBusConnection connection = QDBusConnection::sessionBus());

  // Placement in section "MainWindow" of the settings: the state first, then (unless maximised)
  // position and size. A failed write is ignored: the program ends anyway.
  void ReadPlacement();
  void WritePlacement();

  // The caret position the last "GoToPos" left (a client's offset); 0 at start.
  int LastPos = 0;
  // The text box's text as the clients count it.
  const TMemoText& MemoText() const { return memoText_; }
  // The code page of the letters of the text box's font.
  TCodePage TextCodePage() const { return textCodePage_; }

  // Components.
  TMemo* Memo1 = nullptr;
  TDdeServerConv* DdeServerConv1 = nullptr;
  TDdeServerItem* SetCaption = nullptr;
  TDdeServerItem* SetFont = nullptr;
  TDdeServerItem* SetFontSize = nullptr;
  TDdeServerItem* SetFontCharSet = nullptr;
  TDdeServerItem* SetText = nullptr;
  TDdeServerItem* GoToPos = nullptr;

  // Font sizes outside this range (points) change nothing: no screen shows them.
  static constexpr int MinFontSize = 1;
  static constexpr int MaxFontSize = 400;

 signals:
  // The conversation has ended: the program ends.
  void Terminate();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Handlers.
  void FormClose();
  void DdeServerConv1Open();
  void DdeServerConv1Close();
  void DdeServerConv1ExecuteMacro(const std::string& command);
  void SetCaptionChange(const std::string& data);
  void SetFontChange(const std::string& data);
  void SetFontSizeChange(const std::string& data);
  void SetFontCharSetChange(const std::string& data);
  void SetTextChange(const std::string& data);
  void GoToPosChange(const std::string& data);

  // The program comes back from the minimised state and shows, without taking the keyboard from
  // the program the user works in.
  void RestoreApplication();
  // "Restore": the program comes back and one character at LastPos is selected.
  void Restore();

  TMemoText memoText_;
  TCodePage textCodePage_ = TCodePage::Windows1251;
};
