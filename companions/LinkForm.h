// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The dialog that creates and edits a node of the link tree: how to insert it (new nodes only),
// its name and its link, with a file chooser for the link.

#include "MyCaptionForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TMyRadioGroup;

class TLinkForm1 : public TMyCaptionForm1 {
  Q_OBJECT

 public:
  explicit TLinkForm1(QWidget* parent = nullptr);

  // Components.
  TMyRadioGroup* RadioGroup1 = nullptr;  // "Insert", "Add", "Add child"
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // the name: a vertical bar cannot be typed
  QLabel* Label2 = nullptr;
  QLineEdit* Edit2 = nullptr;      // the link
  QPushButton* Button1 = nullptr;  // browse
  QPushButton* Button2 = nullptr;  // OK
  QPushButton* Button3 = nullptr;  // Cancel
  QPushButton* Button4 = nullptr;  // help

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void Button1Click();
};
