// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A group box whose lines become radio buttons, arranged in columns along the rows.

#include <QGroupBox>
#include <QStringList>
#include <vector>

class TMyRadio;

class TMyRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit TMyRadioGroup(QWidget* parent = nullptr);

  QStringList Items() const { return items_; }
  // Any change of the lines rebuilds the buttons.
  void SetItems(const QStringList& items);

  int Columns() const { return columns_; }
  // Values below 1 give 1.
  void SetColumns(int columns);

  // -1 while no button was chosen.
  int ItemIndex() const { return itemIndex_; }
  // Checks button `index` without raising OnClick; an index without a button changes nothing.
  void SetItemIndex(int index);

  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  // Null for an index without a button.
  TMyRadio* Button(int index) const;

  // The group box's title.
  QString Caption() const { return title(); }
  void SetCaption(const QString& caption) { setTitle(caption); }

 signals:
  // A click on a button chose it.
  void OnClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Rebuild();
  void Arrange();
  void ButtonClick(int index);

  QStringList items_;
  int columns_ = 1;
  int itemIndex_ = -1;
  // Children of the group, freed from the last when lines go.
  std::vector<TMyRadio*> buttons_;
  bool rebuilding_ = false;
};
