#pragma once

// How the audio Bible and the new-version command tell and ask the user: through the program's
// message dialogs, which the main window reaches. Texts are Windows-1251, as MessageText gives
// them.

#include <string>

class TAskUser {
 public:
  virtual ~TAskUser() = default;
  virtual void ShowMessageText(const std::string& text) = 0;
  // True when the user answers yes; `defaultButton` 0 makes yes the default, 1 no.
  virtual bool AskYesNo(const std::string& text, int defaultButton) = 0;
};
