// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The message dialog: the program's own notices and yes/no questions, captioned with the
// application title. Texts are Windows-1251 (the interface language's messages).

#include <string_view>

#include "MyCaptionForm.h"

class QLabel;
class QPushButton;

class TMsgForm1 : public TMyCaptionForm1 {
  Q_OBJECT

 public:
  explicit TMsgForm1(QWidget* parent = nullptr);

  // A notice: the yes button alone, centred, closes it.
  void ShowMessageText(std::string_view text);
  // A question: `defaultButton` 0 makes yes the default button (Enter answers it), 1 no. True
  // exactly when the user answered yes; closing the dialog otherwise answers no.
  bool AskYesNo(std::string_view text, int defaultButton);

  static constexpr int DesignedWidth = 334;
  static constexpr int DesignedHeight = 138;
  static constexpr int PanelHeight = 41;
  static constexpr int ButtonWidth = 75;
  static constexpr int LabelWidth = 320;

  // Components.
  QLabel* Label1 = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* Button1 = nullptr;  // yes, OK
  QPushButton* Button2 = nullptr;  // no, Cancel

 private:
  // Shows the text modally; the dialog's result.
  int ShowText(std::string_view text);
  void SetHeight(int height);
};
