// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The list box of a large string list (a version's word list, a dictionary's headwords): a
// history combo box on top, where the user types, the rows that fit below it, and a scroll bar
// over the right edge of the rows that spans the whole list. The list is never copied: the box
// asks it only for the rows on screen. Every change of the typed text moves the rows to where the
// text stands in the list and selects the entry when the text is one, case ignored; a pick puts
// the entry into the edit field, or appends it after a blank or "/".

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

#include "BibleComboBox.h"
#include "MyListBox.h"

class QAbstractButton;
#include <QMenu>
class QScrollBar;
class TLargeStringList;

// How the rows follow the typed text: the found entry in view with as little movement as
// possible (stBottom), or in the second row (stTop).
enum TScrollType { stTop, stBottom };

class TLargeListBox : public QWidget {
  Q_OBJECT

 public:
  explicit TLargeListBox(QWidget* parent = nullptr);

  // Owned (children of the box).
  TBibleComboBox* const ComboBox;
  TMyListBox* const RowListBox;
  QScrollBar* const ScrollBar;

  TLargeStringList* LargeList() const { return largeList_; }
  // The list to show (not owned; null: none). A list with entries positions the rows on the edit
  // field's text; one without clears the rows.
  void SetList(TLargeStringList* list);

  int TopIndex() const { return topIndex_; }
  // The selected entry, -1 for none.
  int ItemIndex() const { return itemIndex_; }
  TScrollType ScrollType = stBottom;

  // The edit field's text, in the combo box's code page.
  std::string Text() const { return ComboBox->Text(); }
  // Puts `text` into the edit field as SetClearText does; when the text changed, the rows follow
  // it and OnChange is raised with the box as sender.
  void SetText(std::string_view text);
  // Puts `text` into the edit field without any notification, appended when the field's text
  // (of at least 2 characters) ends with a blank or "/"; the caret stays where it was.
  void SetClearText(std::string_view text);

  QMenu* PopupMenu() const { return ComboBox->PopupMenu(); }
  void SetPopupMenu(QMenu* menu) { ComboBox->SetPopupMenu(menu); }
  // The rows' context menu (not owned).
  QMenu* PopupMenu2() const { return popupMenu2_; }
  void SetPopupMenu2(QMenu* menu) { popupMenu2_ = menu; }
  void SetBackButton(QAbstractButton* button, std::function<void()> click = {});
  void SetNextButton(QAbstractButton* button, std::function<void()> click = {});

  // Lays the parts out and fills the rows; runs on every change of size.
  void Resize();
  // The whole rows that fit; sets the scroll bar's range and page step for the list.
  int VisibleRows();
  // Moves the rows to the edit field's text and selects its entry when it is one.
  void LocateText();

 signals:
  // The edit field's text changed (typing, the history, writing Text), before the rows follow it.
  void OnChange(QObject* sender);
  // The item index took another value; the edit field already shows the entry.
  void OnChangeItemIndex();
  // The user picked a row with an entry, before the edit field takes it; sender RowListBox.
  void OnClick(QObject* sender);
  void OnDblClick(QObject* sender);
  // A character typed into the edit field or the rows, before that control takes it; a handler
  // may replace it, or cancel it with QChar(0).
  void OnKeyPress(QObject* sender, QChar& key);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillRows();
  // The text of row i: the list's Item, or its ItemText once Item has failed for this list.
  QString RowText(int i);
  void SelectItem(int i);
  void TextChange(QObject* sender);
  void ScrollBarChange(int position);
  void RowPicked(int row);
  bool RowKeyDown(QKeyEvent* event);
  bool RowKeyPress(QKeyEvent* event);

  TLargeStringList* largeList_ = nullptr;
  int topIndex_ = 0;
  int itemIndex_ = -1;
  bool clickPending_ = false;
  bool itemFailed_ = false;  // Item raised an error for this list; the rows show ItemText
  QPointer<QMenu> popupMenu2_;
};
