// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The list message dialog: warns when a history list has grown longer than MaxListCount, offers to
// empty it, and lets the user change the limit.

#include <QDialog>

#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class THistoryListRef;

class TListMessageForm1 : public QDialog {
  Q_OBJECT

 public:
  explicit TListMessageForm1(QWidget* parent = nullptr);

  // When `list` holds more than MaxListCount entries, shows the warning naming it `listName`
  // (Windows-1251) modally. On closing, a limit typed as a whole number of 0 or more becomes
  // MaxListCount; anything else keeps it.
  void CheckListLength(THistoryListRef& list, std::string_view listName);

  // The warning for a list of `count` entries named `listName`, in the interface language.
  static QString WarningText(int count, std::string_view listName);

  // Components.
  QTextEdit* Memo1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;      // the limit
  QPushButton* Button2 = nullptr;  // OK
  QPushButton* Button1 = nullptr;  // Clear now
  QPushButton* Button3 = nullptr;  // Help

 private:
  void Button1Click();
  void Button3Click();
  // MaxListCount := the limit typed, when it is one.
  void TakeLimit();

  THistoryListRef* list_ = nullptr;  // while the warning is shown
};
