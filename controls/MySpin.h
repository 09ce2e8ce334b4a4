// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The spin edit of the chapter and verse boxes: an edit for a whole number with up and down
// buttons, which hands a value beyond its range to its owner (OnMin, OnMax) instead of stopping
// at the limit, so that stepping past the last chapter can move to the next book.

#include <QAbstractSpinBox>
#include <QLineEdit>

#include <functional>

class QMenu;
class TEditGuard;

class TMySpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  explicit TMySpinEdit(QWidget* parent = nullptr);

  int MinValue() const { return minValue_; }
  void SetMinValue(int value) { minValue_ = value; }
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int value) { maxValue_ = value; }
  // The step of the buttons, the arrow keys and the wheel; negative: Up lowers the number.
  int Increment() const { return increment_; }
  void SetIncrement(int increment) { increment_ = increment; }
  // Off: typing changes nothing (the buttons still step).
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool enabled) { editorEnabled_ = enabled; }
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }

  // The edit field.
  QLineEdit* Edit() const { return lineEdit(); }

  // The text as a whole number; a text that is none reads as MinValue.
  int Value() const;
  // The text := CheckValue (value), raising OnChange when it changes.
  void SetValue(int value);
  // The text := `value`, unchecked and without OnChange.
  void FixValue(int value);

  // `value` within MinValue to MaxValue; beyond a limit, OnMin or OnMax runs when set and the
  // result is Value afterwards (the handler may have changed it). Any value while MinValue is
  // above MaxValue.
  int CheckValue(int value);

  // Run when a value falls below MinValue or above MaxValue.
  std::function<void()> OnMin;
  std::function<void()> OnMax;

  // The edit's context menu (not owned); without one there is none.
  void SetPopupMenu(QMenu* menu);

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 signals:
  // The text changed.
  void OnChange();

 protected:
  StepEnabled stepEnabled() const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int minValue_ = 0;
  int maxValue_ = 0;
  int increment_ = 1;
  bool editorEnabled_ = true;
  bool autoSelect_ = true;
  bool fixing_ = false;
  TEditGuard* guard_;
};
