// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The search range dialog: which books word searches look in. It lists the books of the active
// version with a check box each, offers the whole Bible, either Testament or a choice of books,
// and gives its flags back only when the user accepts.

#include "MainSettings.h"
#include "MyCaptionForm.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TBible;
class TMyRadioGroup;

class TRangeForm1 : public TMyCaptionForm1 {
  Q_OBJECT

 public:
  // The choices of RadioGroup1 (SearchRangeType).
  enum { AllBooks = 0, OldTestament = 1, NewTestament = 2, SelectedBooks = 3 };

  explicit TRangeForm1(QWidget* parent = nullptr);

  QListWidget* CheckListBox1 = nullptr;  // the active version's books, in its order
  TMyRadioGroup* RadioGroup1 = nullptr;
  QPushButton* Button3 = nullptr;  // clear
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel
  QPushButton* Button4 = nullptr;  // help

  // Shows the dialog modally over the books of `bible`, checked as `range` has them and with
  // `rangeType` chosen. On OK the flags of the listed books and the choice are written back and
  // the result is true; the flags of books the version lacks stay as they were. On Cancel nothing
  // changes.
  bool EditRange(const TBible& bible, TSearchRange& range, int& rangeType);

  // The list and the choice as showing them gives (FormShow), and the flags they give back
  // (OK): the parts of EditRange.
  void Fill(const TBible& bible, const TSearchRange& range, int rangeType);
  void TakeChecks(TSearchRange& range) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RadioGroup1Click();
  void CheckListBox1ClickCheck(QListWidgetItem* item);
  void Button3Click();
  void Button4Click();
  // Checks item i without counting it as the user's click.
  void SetChecked(int i, bool checked);

  const TBible* bible_ = nullptr;  // the version listed; set while the dialog is in use
  bool filling_ = false;
};
