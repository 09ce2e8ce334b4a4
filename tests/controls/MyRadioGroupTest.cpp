// SPDX-License-Identifier: GPL-2.0-or-later
#include "MyRadioGroup.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <set>

#include "MouseClicks.h"
#include "MyCheckBox.h"

namespace {

// The captions are numbered from 0, for example "Ред 0" to "Ред 4" for a count of 5.
QStringList Lines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i)
    lines << QStringLiteral("Ред %1").arg(i);
  return lines;
}

}  // namespace

// With two columns the items run along the rows: 0 and 1 share row 0, 2 and 3 share row 1, and 4
// starts row 2 in the first column. The rows are evenly spaced, the second column starts right
// where a first-column button ends, and every button lies inside the group.
TEST(MyRadioGroupTest, FiveLinesInTwoColumnsRunAlongThreeRows) {
  TMyRadioGroup group;
  group.resize(300, 200);
  group.SetColumns(2);
  group.SetItems(Lines(5));
  ASSERT_EQ(group.ButtonCount(), 5);
  const auto top = [&group](int i) { return group.Button(i)->y(); };
  const auto left = [&group](int i) { return group.Button(i)->x(); };

  EXPECT_EQ(top(0), top(1));
  EXPECT_EQ(top(2), top(3));
  EXPECT_LT(top(1), top(2));
  EXPECT_LT(top(3), top(4));
  EXPECT_EQ(top(2) - top(0), top(4) - top(2));
  EXPECT_EQ(left(4), left(0));
  EXPECT_EQ(left(2), left(0));
  EXPECT_EQ(left(1), left(0) + group.Button(0)->width());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(group.rect().contains(group.Button(i)->geometry())) << group.Button(i)->y();
  }

  // A column count of 0 is stored as 1. All buttons then share one left edge, and their tops rise
  // strictly from one to the next.
  group.SetColumns(0);
  EXPECT_EQ(group.Columns(), 1);
  std::set<int> lefts;
  for (int i = 0; i < 5; ++i)
    lefts.insert(left(i));
  EXPECT_EQ(lefts.size(), 1u);
  for (int i = 1; i < 5; ++i)
    EXPECT_LT(top(i - 1), top(i));
}

// An index with no button behind it, whether -1, one past the end or far beyond, leaves the chosen
// item and its check mark as they were. Button() returns nullptr for such indexes.
TEST(MyRadioGroupTest, AnIndexWithoutAButtonLeavesTheChosenOne) {
  TMyRadioGroup group;
  group.SetItems(Lines(3));
  EXPECT_EQ(group.ItemIndex(), -1);
  group.SetItemIndex(1);
  for (const int index : {-1, 3, 100}) {
    SCOPED_TRACE(index);
    group.SetItemIndex(index);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(group.Button(1)->isChecked());
  }
  EXPECT_EQ(group.Button(3), nullptr);
  EXPECT_EQ(group.Button(-1), nullptr);
}

// OnClick fires for a button's click() and for a click on a button's label, but not for
// SetItemIndex. The label click also moves the check mark from button 1 to button 0.
TEST(MyRadioGroupTest, OnClickFollowsAClickButNotSettingTheIndex) {
  QWidget form;
  TMyRadioGroup group(&form);
  group.resize(200, 120);
  group.SetItems(Lines(3));
  int clicks = 0;
  QObject::connect(&group, &TMyRadioGroup::OnClick, [&clicks] { ++clicks; });

  group.SetItemIndex(2);
  EXPECT_EQ(clicks, 0);
  group.Button(1)->click();
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  QLabel* label = group.Button(0)->Label();
  ClickAt(label, label->rect().center());
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_TRUE(group.Button(0)->isChecked());
  EXPECT_FALSE(group.Button(1)->isChecked());
  EXPECT_EQ(clicks, 2);
}

// SetItems keeps the existing buttons from the front and only renames them. Surplus buttons at the
// end are destroyed, which the QPointer entries show by turning null. The chosen index survives
// while its button remains.
TEST(MyRadioGroupTest, ChangingTheLinesKeepsButtonsInFrontAndFreesThemFromTheLast) {
  TMyRadioGroup group;
  group.resize(200, 160);
  group.SetItems(Lines(4));
  std::vector<QPointer<TMyRadio>> buttons;
  for (int i = 0; i < 4; ++i)
    buttons.emplace_back(group.Button(i));
  group.SetItemIndex(1);

  group.SetItems(
      {QStringLiteral("Всички книги"), QStringLiteral("Нов завет"), QStringLiteral("Стар завет")});
  EXPECT_EQ(group.ButtonCount(), 3);
  EXPECT_EQ(buttons[0], group.Button(0));
  EXPECT_EQ(buttons[2], group.Button(2));
  EXPECT_TRUE(buttons[3].isNull());
  EXPECT_EQ(group.Button(2)->Caption(), QStringLiteral("Стар завет"));
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_TRUE(group.Button(1)->isChecked());

  // The chosen line goes: nothing is chosen any more.
  group.SetItemIndex(2);
  group.SetItems(Lines(2));
  EXPECT_TRUE(buttons[2].isNull());
  EXPECT_EQ(group.ItemIndex(), -1);

  group.SetItems({});
  EXPECT_EQ(group.ButtonCount(), 0);
  EXPECT_TRUE(buttons[0].isNull());
  group.SetColumns(3);  // arranging no buttons
  group.SetItems(Lines(2));
  // After the group was emptied and refilled, exactly the two new radios remain as children, and
  // none of them is given an object name.
  EXPECT_EQ(group.findChildren<TMyRadio*>().size(), 2);
  for (const TMyRadio* button : group.findChildren<TMyRadio*>()) {
    EXPECT_TRUE(button->objectName().isEmpty());
  }
}
