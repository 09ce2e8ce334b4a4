// SPDX-License-Identifier: GPL-2.0-or-later
#include "QtPrompts.h"

#include "CDDriveForm.h"
#include "ListMessageForm.h"
#include "MessageBoxes.h"
#include "MsgForm.h"
#include "QtText.h"

// The constructor installs this object and keeps the handler it replaced, and the destructor puts
// that one back, so nested instances unwind correctly only in reverse order of creation.
TQtPrompts::TQtPrompts() : previous_(SetUserPrompts(this)) {}

TQtPrompts::~TQtPrompts() {
  SetUserPrompts(previous_);
}

void TQtPrompts::ShowMessage(const std::string& text) {
  ShowMessageBox(Utf8Text(text));
}

std::optional<std::string> TQtPrompts::SelectDrive(const std::string& preset) {
  // With no drive form handed over, the question comes back as cancelled.
  if (driveForm_ == nullptr) return std::nullopt;
  return driveForm_->SelectDrive(preset);
}

// The same install and restore pairing as TQtPrompts, for the message dialogs; both forms are held
// by reference, so they have to outlive this object.
TQtDialogs::TQtDialogs(TMsgForm1& msgForm, TListMessageForm1& listMessageForm)
    : msgForm_(msgForm), listMessageForm_(listMessageForm), previous_(SetMessageDialogs(this)) {}

TQtDialogs::~TQtDialogs() {
  SetMessageDialogs(previous_);
}

void TQtDialogs::ShowMessageText(std::string_view text) {
  msgForm_.ShowMessageText(text);
}

bool TQtDialogs::AskYesNo(std::string_view text, int defaultButton) {
  return msgForm_.AskYesNo(text, defaultButton);
}

void TQtDialogs::CheckListLength(THistoryListRef& list, std::string_view listName) {
  listMessageForm_.CheckListLength(list, listName);
}
