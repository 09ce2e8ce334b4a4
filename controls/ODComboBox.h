// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A combo box assembled from an edit field, a drop button and a drop-down list: it can open its
// list upwards, the user walks the list with Up and Down in the edit, and the open list follows
// the mouse. The book box of the main window, and the base of the history lists.
//
// Text is 8-bit in the box's code page, as the engine keeps it; the box converts where it shows
// it. The drop-down list is made at its first opening as a child of the list parent (the box's
// window unless set), so that it lies over the other components of that window.

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CodePages.h"

class QMenu;
class TEditGuard;

// The edit field of the box.
class TCDEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TCDEdit(QWidget* parent = nullptr);

  TEditGuard* Guard() const { return guard_; }

 signals:
  // After the edit's own handling of a mouse press.
  void MouseDown();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TEditGuard* guard_;
};

// The drop button: a tool button with a black triangle pointing down.
class TComboDnButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TComboDnButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The drop-down list, with lines of a fixed height. `gone` runs when it is destroyed, while it is
// still whole.
class TCBListBox : public QListWidget {
  Q_OBJECT

 public:
  TCBListBox(QWidget* parent, std::function<void()> gone);
  ~TCBListBox() override;

  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);

 private:
  int itemHeight_ = 16;
  std::function<void()> gone_;
};

class TODComboBox : public QFrame {
  Q_OBJECT

 public:
  explicit TODComboBox(QWidget* parent = nullptr);
  ~TODComboBox() override;

  // Owned (children of the box).
  TCDEdit* const Edit;
  TComboDnButton* const Button;
  // The drop-down list; null until it first opens. A child of the list parent; the box frees it
  // (the list parent may free it first).
  TCBListBox* List() const { return list_; }

  TCodePage CodePage() const { return codePage_; }
  // The code page of the box's text; the lines keep their bytes.
  void SetCodePage(TCodePage codePage);

  // The edit's text, in the box's code page.
  std::string Text() const;
  // Sets the edit's text (raising OnChange when it differs).
  void SetText(std::string_view text);
  QString DisplayText() const { return Edit->text(); }

  const std::vector<std::string>& Items() const { return lines_; }
  void SetItems(std::vector<std::string> lines);

  int ItemIndex() const { return itemIndex_; }
  // Selects line `index` in the list; when it is a line, the edit's text becomes it (raising
  // OnChange when the text changes). Any other index selects nothing.
  void SetItemIndex(int index);

  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int count) { dropDownCount_ = count; }
  // The list opens above the box.
  bool DropUp() const { return dropUp_; }
  void SetDropUp(bool up) { dropUp_ = up; }
  // The window the list is a child of; null: the box's window.
  void SetListParent(QWidget* parent) { listParent_ = parent; }

  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  bool ReadOnly() const { return Edit->isReadOnly(); }
  void SetReadOnly(bool readOnly) { Edit->setReadOnly(readOnly); }

  // The edit's context menu (not owned); without one there is none.
  QMenu* PopupMenu() const;
  virtual void SetPopupMenu(QMenu* menu);

  // The height of one line of the list for the box's font.
  int ListItemHeight() const;
  // Opens the list, or closes it when it is open (the drop button's click).
  void DropDown();
  bool DroppedDown() const;
  void CloseUp();

  // Raises OnChange.
  virtual void Change();

 signals:
  // The edit's text changed.
  void OnChange();
  // The list has opened.
  void OnDropDown();
  // A character typed into the edit, before the edit takes it; a handler may replace it, or
  // cancel it with QChar(0).
  void OnKeyPress(QObject* sender, QChar& key);

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Sets the edit's text without raising OnChange.
  void SetTextQuietly(const QString& text);
  // The list's lines are shown again at the next opening.
  void LinesChanged();
  // Blocks Change while alive.
  struct TQuiet {
    explicit TQuiet(TODComboBox& box) : box_(box), was_(box.quiet_) { box.quiet_ = true; }
    ~TQuiet() { box_.quiet_ = was_; }
    TODComboBox& box_;
    bool was_;
  };

 private:
  void CreateList();
  void ListGone();
  void FillList();
  void ChooseLine(int row);
  void EditMouseDown();
  bool EditKeyPress(QKeyEvent* event);
  void ApplyFont();
  // The application's events while the list is open.
  bool WhileDroppedDown(QObject* watched, QEvent* event);

  TCodePage codePage_ = TCodePage::Windows1251;
  std::vector<std::string> lines_;
  TCBListBox* list_ = nullptr;
  QPointer<QWidget> listParent_;
  QObject* outside_;  // the filter of the application's events while the list is open
  bool listStale_ = true;
  int itemIndex_ = -1;
  int dropDownCount_ = 8;
  bool dropUp_ = false;
  bool selectAllOnClick_ = false;
  bool quiet_ = false;
};
