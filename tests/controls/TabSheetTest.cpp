// SPDX-License-Identifier: GPL-2.0-or-later
#include "TabSheet.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include "DblButton.h"
#include "MyCheckBox.h"
#include "MyRadioGroup.h"

TEST(TabSheetTest, APageKnowsItsTabWidgetUntilItsTabIsRemoved) {
  QTabWidget tabs;
  auto* words = new TTabSheet;
  auto* links = new TTabSheet;
  tabs.addTab(words, QStringLiteral("Думи"));
  tabs.addTab(links, QStringLiteral("Връзки"));
  EXPECT_EQ(TabSheetOwner(links), &tabs);
  EXPECT_EQ(TabSheetIndex(links), 1);

  tabs.removeTab(0);
  EXPECT_EQ(TabSheetIndex(links), 0);
  EXPECT_EQ(TabSheetOwner(words), nullptr);  // still a child of the tab widget's page stack
  EXPECT_EQ(TabSheetIndex(words), -1);

  // A sheet on a page of its own is no page.
  TTabSheet nested(links);
  EXPECT_EQ(TabSheetOwner(&nested), nullptr);
  EXPECT_EQ(TabSheetIndex(nullptr), -1);
  delete words;
}

// Components are told apart by their exact class name.
TEST(ControlClassesTest, EachControlHasAClassOfItsOwn) {
  TDblButton dbl;
  TMyCheckBox box;
  TMyRadio radio;
  TMyRadioGroup group;
  TTabSheet sheet;
  const std::pair<const QObject*, const char*> cases[] = {
      {&dbl, "TDblButton"},  {dbl.UpButton, "TUpButton"}, {dbl.DnButton, "TDnButton"},
      {&box, "TMyCheckBox"}, {&radio, "TMyRadio"},        {&group, "TMyRadioGroup"},
      {&sheet, "TTabSheet"},
  };
  for (const auto& [object, name] : cases) {
    EXPECT_STREQ(object->metaObject()->className(), name);
  }
}
