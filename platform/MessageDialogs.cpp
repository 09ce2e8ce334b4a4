// SPDX-License-Identifier: GPL-2.0-or-later
#include "MessageDialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "Application.h"
#include "MessageBoxes.h"
#include "QtText.h"

namespace {

class TBoxDialogs : public TMessageDialogs {
 public:
  void ShowMessageText(std::string_view text) override { ShowMessageBox(ProgramText(text)); }
  bool AskYesNo(std::string_view text, int defaultButton) override {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), ProgramText(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Any value other than 0 makes No the default, not only 1.
    box.setDefaultButton(defaultButton == 0 ? QMessageBox::Yes : QMessageBox::No);
    // Only the Yes button gives true; every other result of exec() reads as no.
    return box.exec() == QMessageBox::Yes;
  }
  void CheckListLength(THistoryListRef&, std::string_view) override {}
};

TBoxDialogs boxDialogs;
TMessageDialogs* installed = nullptr;

}  // namespace

// The installed dialogs take precedence; a null pointer falls back to the box dialogs, so the
// shortcuts below always have a target.
TMessageDialogs& MessageDialogs() {
  return installed != nullptr ? *installed : boxDialogs;
}

// The pointer is kept without ownership, so installed dialogs must outlive their installation or
// be replaced first.
TMessageDialogs* SetMessageDialogs(TMessageDialogs* dialogs) {
  TMessageDialogs* previous = installed;
  installed = dialogs;
  return previous;
}

void ShowMessageText(std::string_view text) {
  MessageDialogs().ShowMessageText(text);
}

bool AskYesNo(std::string_view text, int defaultButton) {
  return MessageDialogs().AskYesNo(text, defaultButton);
}

void CheckListLength(THistoryListRef& list, std::string_view listName) {
  MessageDialogs().CheckListLength(list, listName);
}
