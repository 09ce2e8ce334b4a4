// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A history list: a combo box whose entries carry a time and a number besides their text, kept in
// order of text, time or number, saved to and loaded from a history file, with a pop-up menu that
// orders, clears or counts the list and two buttons that step back and forward through the
// entries in time order. The main window's verse history and the word box's search history, and
// the dictionary's word history. The entries and the file are THistoryList's (HistoryList.h).

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "HistoryList.h"
#include "MessageDialogs.h"
#include "ODComboBox.h"

class QAbstractButton;

// The two pieces of the count message, Windows-1251; the interface language replaces them ("CM1",
// "CM2"). Program-wide.
extern std::string ListContainsText;
extern std::string ElementsText;
// True until a history list could not be saved in this run: only the first failure is told.
inline bool CanTellSaveFailure = true;

class TBibleComboBox : public TODComboBox, public THistoryListRef {
  Q_OBJECT

 public:
  explicit TBibleComboBox(QWidget* parent = nullptr);

  const THistoryList& History() const { return history_; }
  int Count() const { return history_.Count(); }
  std::vector<TDateTime> ItemTimes() const;
  std::vector<uint16_t> ItemNumbers() const;

  TSorted Sorted() const { return history_.Sorted(); }
  // Reorders the entries; the menu item of the new mode is checked, the entry with the text shown
  // before is chosen again, and the buttons step in time order as before.
  void SetSorted(TSorted mode);

  TDateTime CurrentTime() const { return history_.CurrentTime; }
  int BackIndex() const { return history_.BackIndex(); }
  int NextIndex() const { return history_.NextIndex(); }

  // Adds the entry (or moves the entry of that text) to its place; it becomes the item index
  // without raising OnChange, and CurrentTime := time. An empty text changes nothing.
  void Add(uint16_t number, std::string_view text, TDateTime time);
  // Inserts at `index`; the chosen entry stays chosen.
  void Insert(int index, uint16_t number, std::string_view text, TDateTime time);
  // Removes every entry and empties the text without raising OnChange.
  void Clear();
  // Sets the text without raising OnChange, then UpdateButtons.
  void SetTextSilently(std::string_view text);
  // Enables the back and next buttons exactly when an entry lies before or after CurrentTime.
  void UpdateButtons();

  // Saves the list; a file that cannot be written is told once per run ("The list can't be
  // saved.") and changes nothing. Returns whether it was saved.
  bool SaveToFile(const std::string& fileName);
  // Replaces the entries by those of the file, up to any damage; a missing file gives none. A
  // damaged file is kept beside the new one (KeepDamagedHistoryFile) and the user told once;
  // when it cannot be kept, the user is told and SaveToFile leaves that file as it is.
  void LoadFromFile(const std::string& fileName);

  // The back and next buttons (not owned): a click steps to the entry before or after
  // CurrentTime (showing its text without raising OnChange), then runs `click` (the button's own
  // handler), then Change, which reports the step once.
  void SetBackButton(QAbstractButton* button, std::function<void()> click = {});
  void SetNextButton(QAbstractButton* button, std::function<void()> click = {});
  QAbstractButton* BackButton() const { return back_.Button; }
  QAbstractButton* NextButton() const { return next_.Button; }

  // The pop-up menu (not owned): items 0, 1 and 2 order by text, time and number (item 2 may be a
  // separator instead), the item after the separator clears the list and the next one counts it.
  void SetPopupMenu(QMenu* menu) override;

  // Raises OnChange; then the chosen entry's time becomes CurrentTime.
  void Change() override;

  // The list length check's view of the list.
  int ListCount() const override { return Count(); }
  void ClearList() override;

 private:
  void ShowLines();
  QMenu* Menu() const { return PopupMenu(); }
  // A button that steps through the entries, with the click handler it came with.
  struct TStepButton {
    QPointer<QAbstractButton> Button;
    std::function<void()> Click;
    QMetaObject::Connection Connection;
  };
  void SetStepButton(TStepButton& step, QAbstractButton* button, std::function<void()> click,
                     bool back);
  void Step(int index, const std::function<void()>& click);
  void MenuClick(int item);
  void CheckModeItem(TSorted mode, bool checked);

  THistoryList history_;
  std::string leftAsItIs_;  // a damaged file SaveToFile must not replace
  TStepButton back_;
  TStepButton next_;
  std::vector<QMetaObject::Connection> menuConnections_;
};
