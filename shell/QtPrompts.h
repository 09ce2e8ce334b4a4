// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The program's answers: the engine's questions (messages in a message box, the drive question
// in the drive selection dialog), and the keyed notices, questions and the list length check in
// the program's own message dialogs. Installed for the program's lifetime by the program start.

#include "MessageDialogs.h"
#include "UserPrompts.h"

class TCDDriveForm1;
class TListMessageForm1;
class TMsgForm1;

class TQtPrompts : public TUserPrompts {
 public:
  TQtPrompts();
  ~TQtPrompts() override;
  TQtPrompts(const TQtPrompts&) = delete;
  TQtPrompts& operator=(const TQtPrompts&) = delete;

  // `text` is UTF-8.
  void ShowMessage(const std::string& text) override;
  // Cancelled while no drive dialog has been handed over.
  std::optional<std::string> SelectDrive(const std::string& preset) override;

  void SetDriveForm(TCDDriveForm1* form) { driveForm_ = form; }

 private:
  TUserPrompts* previous_;
  TCDDriveForm1* driveForm_ = nullptr;
};

// ShowMessageText and AskYesNo in the message dialog, CheckListLength in the list message dialog.
class TQtDialogs : public TMessageDialogs {
 public:
  TQtDialogs(TMsgForm1& msgForm, TListMessageForm1& listMessageForm);
  ~TQtDialogs() override;
  TQtDialogs(const TQtDialogs&) = delete;
  TQtDialogs& operator=(const TQtDialogs&) = delete;

  void ShowMessageText(std::string_view text) override;
  bool AskYesNo(std::string_view text, int defaultButton) override;
  void CheckListLength(THistoryListRef& list, std::string_view listName) override;

 private:
  TMsgForm1& msgForm_;
  TListMessageForm1& listMessageForm_;
  TMessageDialogs* previous_;
};
