// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The program's notices and questions by text of the interface language: every keyed message goes
// through ShowMessageText and AskYesNo, and the history lists through the list length check. The
// shell installs its own dialogs at program start; until then (and in tests of the layers below
// the shell) plain message boxes stand in. Texts are Windows-1251, as MessageText gives them.

#include <string>
#include <string_view>

// A history list as the list length check sees it.
class THistoryListRef {
 public:
  virtual ~THistoryListRef() = default;
  virtual int ListCount() const = 0;
  // Empties the list ("Clear now").
  virtual void ClearList() = 0;
};

class TMessageDialogs {
 public:
  virtual ~TMessageDialogs() = default;
  // A notice with one button.
  virtual void ShowMessageText(std::string_view text) = 0;
  // A question with a yes and a no button; `defaultButton` 0 makes yes the default, 1 no. True
  // exactly when the user answered yes.
  virtual bool AskYesNo(std::string_view text, int defaultButton) = 0;
  // Warns when `list` holds more than MaxListCount entries; `listName` names it in the warning.
  virtual void CheckListLength(THistoryListRef& list, std::string_view listName) = 0;
};

// The installed dialogs; until the program installs its own, plain message boxes: a notice in
// the message box, a question in a box with yes and no, and no list warning.
TMessageDialogs& MessageDialogs();
// Installs `dialogs` (not owned; nullptr restores the plain boxes). Returns the previous ones.
TMessageDialogs* SetMessageDialogs(TMessageDialogs* dialogs);

// Shortcuts to the installed dialogs.
void ShowMessageText(std::string_view text);
bool AskYesNo(std::string_view text, int defaultButton);
void CheckListLength(THistoryListRef& list, std::string_view listName);
