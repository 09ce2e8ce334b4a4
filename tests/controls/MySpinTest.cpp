// SPDX-License-Identifier: GPL-2.0-or-later
#include "MySpin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

void Key(QWidget* widget, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
}

TEST(MySpinEditTest, AValueBeyondTheRangeGoesToTheOwnerOrStopsAtTheLimit) {
  TMySpinEdit spin;
  spin.SetMinValue(1);
  spin.SetMaxValue(150);
  int maxCalls = 0;
  spin.OnMax = [&] {
    ++maxCalls;
    spin.FixValue(7);  // the owner moved on, say to the next book
  };
  spin.SetValue(151);
  EXPECT_EQ(maxCalls, 1);
  EXPECT_EQ(spin.Value(), 7);

  spin.OnMax = nullptr;
  spin.SetValue(151);
  EXPECT_EQ(spin.Value(), 150);
  spin.SetValue(0);
  EXPECT_EQ(spin.Value(), 1);

  spin.SetMinValue(5);
  spin.SetMaxValue(1);  // no range: anything goes
  spin.SetValue(-40);
  EXPECT_EQ(spin.Value(), -40);

  spin.Edit()->setText(QStringLiteral("-"));
  EXPECT_EQ(spin.Value(), 5);  // not a number: MinValue
}

TEST(MySpinEditTest, StepsFollowTheIncrementAndFixValueIsSilent) {
  TMySpinEdit spin;
  spin.SetMinValue(1);
  spin.SetMaxValue(30);
  spin.SetIncrement(-1);  // as the chapter and verse boxes: Up lowers the number
  int changes = 0;
  QObject::connect(&spin, &TMySpinEdit::OnChange, [&] { ++changes; });
  spin.FixValue(10);
  EXPECT_EQ(changes, 0);
  Key(&spin, Qt::Key_Up);
  EXPECT_EQ(spin.Value(), 9);
  spin.stepBy(-3);
  EXPECT_EQ(spin.Value(), 12);
  EXPECT_EQ(changes, 2);
  spin.SetValue(12);  // the same text: no change
  EXPECT_EQ(changes, 2);
  spin.FixValue(99);  // unchecked
  EXPECT_EQ(spin.Value(), 99);

  // Leaving the box brings a value typed beyond the range back within it.
  spin.show();
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&spin, &out);
  EXPECT_EQ(spin.Value(), 30);
}

TEST(MySpinEditTest, OnlyNumberCharactersAreTyped) {
  TMySpinEdit spin;
  spin.SetMaxValue(1000);
  spin.Edit()->clear();
  for (const char* typed : {"1", "a", "2", " ", "-", "+"})
    Key(&spin, Qt::Key_unknown, QString::fromLatin1(typed));
  EXPECT_EQ(spin.Edit()->text(), QStringLiteral("12-+"));

  spin.SetEditorEnabled(false);
  Key(&spin, Qt::Key_unknown, QStringLiteral("3"));
  Key(&spin, Qt::Key_Backspace);
  EXPECT_EQ(spin.Edit()->text(), QStringLiteral("12-+"));
}

}  // namespace
