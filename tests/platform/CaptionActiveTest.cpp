// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "MyCaptionForm.h"

namespace {

TEST(CaptionActiveTest, FollowsTheActivationOfTopLevelWindowsAndOfSubwindows) {
  QMainWindow main;
  auto* area = new QMdiArea(&main);
  main.setCentralWidget(area);
  // Each TCaptionActive follows the activation of the window it is made for: the top-level window,
  // or a subwindow within the MDI area.
  const auto* mainCaption = new TCaptionActive(&main);
  QMdiSubWindow* first = area->addSubWindow(new QWidget);
  QMdiSubWindow* second = area->addSubWindow(new QWidget);
  const auto* firstCaption = new TCaptionActive(first);
  const auto* secondCaption = new TCaptionActive(second);
  TMyCaptionForm1 dialog;

  main.show();
  QApplication::setActiveWindow(&main);
  EXPECT_TRUE(mainCaption->Active());
  area->setActiveSubWindow(first);
  EXPECT_TRUE(firstCaption->Active());
  EXPECT_FALSE(secondCaption->Active());
  // Activating the second subwindow makes the first one inactive.
  area->setActiveSubWindow(second);
  EXPECT_FALSE(firstCaption->Active());
  EXPECT_TRUE(secondCaption->Active());

  dialog.show();
  // Activating the dialog, which carries its own CaptionActive, turns the main window's caption
  // inactive.
  QApplication::setActiveWindow(&dialog);
  EXPECT_TRUE(dialog.CaptionActive->Active());
  EXPECT_FALSE(mainCaption->Active());
}

}  // namespace
