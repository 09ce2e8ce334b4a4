// SPDX-License-Identifier: GPL-2.0-or-later
#include "BibleComboBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include "MessageBoxes.h"
#include "MessageList.h"
#include "QtText.h"

// Built once, as Windows-1251 bytes. MenuClick joins them with the count, and ProgramText converts
// the whole message for display.
std::string ListContainsText = Utf8ToCodePage("Списъкът съдържа", TCodePage::Windows1251);
std::string ElementsText = Utf8ToCodePage("елемента.", TCodePage::Windows1251);

TBibleComboBox::TBibleComboBox(QWidget* parent) : TODComboBox(parent) {}

// The times, like the numbers below, are in the history's entry order, which is the order
// ShowLines gives the list.
std::vector<TDateTime> TBibleComboBox::ItemTimes() const {
  std::vector<TDateTime> times;
  for (const THistoryEntry& entry : history_.Entries())
    times.push_back(entry.Time);
  return times;
}

std::vector<uint16_t> TBibleComboBox::ItemNumbers() const {
  std::vector<uint16_t> numbers;
  for (const THistoryEntry& entry : history_.Entries())
    numbers.push_back(entry.Number);
  return numbers;
}

// Rebuilds every list line, so list item i is always history_.Entry(i).
void TBibleComboBox::ShowLines() {
  std::vector<std::string> lines;
  lines.reserve(history_.Entries().size());
  for (const THistoryEntry& entry : history_.Entries())
    lines.push_back(entry.Text);
  SetItems(std::move(lines));
}

void TBibleComboBox::CheckModeItem(TSorted mode, bool checked) {
  QMenu* menu = Menu();
  if (menu == nullptr) return;
  const QList<QAction*> items = menu->actions();
  // A sort mode's value is also its menu item's index; an index past the menu or on a separator is
  // ignored.
  const auto index = static_cast<qsizetype>(mode);
  if (index < items.size() && !items[index]->isSeparator()) items[index]->setChecked(checked);
}

void TBibleComboBox::SetSorted(TSorted mode) {
  // The shown text is remembered so that, after the entries are reordered, the same text stays
  // chosen. The old mode's mark is removed before the new one is set.
  const std::string shown = Text();
  CheckModeItem(history_.Sorted(), false);
  history_.SetSorted(mode);
  CheckModeItem(mode, true);
  ShowLines();
  if (Count() > 0) SetItemIndex(history_.IndexOfText(shown));
  // The entries moved: the steps back and forward are found again.
  UpdateButtons();
}

void TBibleComboBox::Add(uint16_t number, std::string_view text, TDateTime time) {
  const int index = history_.Add(number, text, time);
  // A negative index means the entry was not added; the list, the current time and the buttons
  // stay as they were.
  if (index < 0) return;
  ShowLines();
  // Choosing an item replaces the edit text, so the caret and selection are saved and restored
  // around it.
  const int start = SelStart();
  const int length = SelLength();
  {
    const TQuiet quiet(*this);
    SetItemIndex(index);
  }
  SetSelStart(start);
  SetSelLength(length);
  history_.CurrentTime = time;
  UpdateButtons();
}

void TBibleComboBox::Insert(int index, uint16_t number, std::string_view text, TDateTime time) {
  int chosen = ItemIndex();
  history_.Insert(index, number, text, time);
  // The chosen item keeps pointing at the same entry. Example: inserting at 2 or at 5 while item 5
  // is chosen makes it 6; inserting at 6 leaves it 5.
  if (chosen >= index) ++chosen;
  ShowLines();
  {
    const TQuiet quiet(*this);
    SetItemIndex(chosen);
  }
  UpdateButtons();
}

void TBibleComboBox::Clear() {
  history_.Clear();
  ShowLines();
  // Leaves the step buttons as they are; ClearList and the menu's clear item update them too.
  SetTextQuietly(QString());
}

void TBibleComboBox::ClearList() {
  Clear();
  UpdateButtons();
}

void TBibleComboBox::SetTextSilently(std::string_view text) {
  SetTextQuietly(ToQString(text, CodePage()));
  UpdateButtons();
}

void TBibleComboBox::UpdateButtons() {
  history_.UpdateButtons();
  if (back_.Button != nullptr) back_.Button->setEnabled(BackIndex() >= 0);
  // A button is enabled only when there is an entry to step to.
  if (next_.Button != nullptr) next_.Button->setEnabled(NextIndex() >= 0);
}

bool TBibleComboBox::SaveToFile(const std::string& fileName) {
  // A damaged file that could not be kept under another name is not replaced by the entries
  // read before its damage (the user was told when it was loaded).
  if (fileName == leftAsItIs_) return false;
  if (SaveHistoryFile(fileName, history_, Text())) return true;
  // The flag is cleared after the first message, so later failures stay silent while it is false.
  if (CanTellSaveFailure) {
    CanTellSaveFailure = false;
    ShowMessageBox(QStringLiteral("The list can't be saved."));
  }
  return false;
}

void TBibleComboBox::LoadFromFile(const std::string& fileName) {
  const TSorted before = Sorted();
  // Cleared first, so that a file which loads well can be saved again.
  leftAsItIs_.clear();
  if (!LoadHistoryFile(fileName, history_)) {
    // The next save writes only the entries read: the whole file is kept beside it first.
    const TKeptHistoryFile kept = KeepDamagedHistoryFile(fileName);
    // An empty name means no copy could be made; the file is then never overwritten. A copy that
    // already existed (New false) brings no message.
    if (kept.Name.empty()) {
      leftAsItIs_ = fileName;
      ShowMessageBox(ProgramText(MessageText("DamagedListLeft")) + u' ' + Utf8Text(fileName) +
                     u'.');
    } else if (kept.New) {
      ShowMessageBox(ProgramText(MessageText("DamagedListKept")) + u' ' + Utf8Text(kept.Name) +
                     u'.');
    }
  }
  // The mode before loading is unmarked, because the file may set another.
  CheckModeItem(before, false);
  CheckModeItem(Sorted(), true);
  ShowLines();
  UpdateButtons();
}

void TBibleComboBox::SetBackButton(QAbstractButton* button, std::function<void()> click) {
  SetStepButton(back_, button, std::move(click), true);
}

void TBibleComboBox::SetNextButton(QAbstractButton* button, std::function<void()> click) {
  SetStepButton(next_, button, std::move(click), false);
}

void TBibleComboBox::SetStepButton(TStepButton& step, QAbstractButton* button,
                                   std::function<void()> click, bool back) {
  // The old connection is dropped first, so that a button is never connected twice. The lambda
  // holds step by reference; it is the member back_ or next_, so it lives as long as the box.
  disconnect(step.Connection);
  step.Button = button;
  step.Click = std::move(click);
  if (button == nullptr) return;
  step.Connection = connect(button, &QAbstractButton::clicked, this, [this, &step, back] {
    Step(back ? BackIndex() : NextIndex(), step.Click);
  });
}

void TBibleComboBox::Step(int index, const std::function<void()>& click) {
  // An out-of-range index, such as -1 when there is no step that way, does nothing.
  if (index < 0 || index >= Count()) return;
  history_.CurrentTime = history_.Entry(index).Time;
  {
    // The step is reported once, by the Change below, after the button's own handler: a handler
    // that marks the move as a step through the history must run before anyone hears of it.
    const TQuiet quiet(*this);
    SetItemIndex(index);
  }
  if (click) click();
  Change();
}

void TBibleComboBox::Change() {
  TODComboBox::Change();
  const int index = ItemIndex();
  // With no item chosen (text typed in), the current time and the buttons stay as they were.
  if (index < 0 || index >= Count()) return;
  history_.CurrentTime = history_.Entry(index).Time;
  UpdateButtons();
}

void TBibleComboBox::SetPopupMenu(QMenu* menu) {
  // Drops the handlers of the previous menu, so its actions no longer reach MenuClick.
  for (const QMetaObject::Connection& connection : menuConnections_)
    disconnect(connection);
  menuConnections_.clear();
  TODComboBox::SetPopupMenu(menu);
  if (menu == nullptr) return;
  const QList<QAction*> items = menu->actions();
  for (qsizetype i = 0; i < items.size(); ++i) {
    // Of the first three items, each that is not a separator is a sort mode and shows a check
    // mark.
    if (i <= 2 && !items[i]->isSeparator()) items[i]->setCheckable(true);
    const int item = static_cast<int>(i);
    menuConnections_.push_back(
        connect(items[i], &QAction::triggered, this, [this, item] { MenuClick(item); }));
  }
  CheckModeItem(Sorted(), true);
}

void TBibleComboBox::MenuClick(int item) {
  QMenu* menu = Menu();
  if (menu == nullptr) return;
  const QList<QAction*> items = menu->actions();
  const bool byIndexItem = items.size() > 2 && !items[2]->isSeparator();
  // With a third mode item, clear is item 4 and the count is item 5. When item 2 is a separator,
  // clear is 3 and the count is 4.
  const int clearItem = byIndexItem ? 4 : 3;
  if (item == 0) {
    SetSorted(TSorted::byText);
  } else if (item == 1) {
    SetSorted(TSorted::byTime);
  } else if (item == 2 && byIndexItem) {
    SetSorted(TSorted::byIndex);
  } else if (item == clearItem) {
    Clear();
    UpdateButtons();
  } else if (item == clearItem + 1) {
    ShowMessageBox(
        ProgramText(ListContainsText + " " + std::to_string(Count()) + " " + ElementsText));
  } else {
    return;
  }
  // A sort item keeps only the mode's check mark.
  CheckModeItem(Sorted(), true);
}
