// SPDX-License-Identifier: GPL-2.0-or-later
// The Bible windows fill the window area and the control panel keeps its width whatever happens
// to the main window's size, with the panel on either side: measured on the real widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QRegion>
#include <QSplitter>
#include <QToolButton>

#include <string>

#include "BibleForm.h"
#include "MainForm.h"
#include "QtText.h"
#include "ShellFixture.h"

namespace {

using WindowArrangementTest = TShellTest;

constexpr int DesignedPanelWidth = 230;

// The settings of a run with the panel on the given side and two Bible windows saved.
std::string SavedState(bool mirrored, const std::string& mainKeys = "") {
  return "[MainWindow]\r\nPanelAlign=" + std::string(mirrored ? "0" : "1") +
         "\r\nWidth=640\r\nHeight=480\r\nMDIChildCount=2\r\n" + mainKeys +
         "[Bible0]\r\nBibleHndl=0\r\n[Bible1]\r\nBibleHndl=2\r\n";
}

// The layout settles through posted events (the splitter's and the window's own).
void Settle() {
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// The Bible windows cover the whole visible window area, without overlapping.
void ExpectTiled(const TOrvella2Form1& form, const char* when) {
  SCOPED_TRACE(when);
  const QRect area = Part<QMdiArea>(form, "MDIClient")->viewport()->rect();
  ASSERT_GT(area.width(), 0);
  QRegion covered;
  int coveredArea = 0;
  for (const TBibleForm1* window : form.BibleWindows()) {
    covered += window->geometry();
    coveredArea += window->width() * window->height();
  }
  EXPECT_EQ(Text(covered.boundingRect()), Text(area));
  EXPECT_EQ(covered, QRegion(area));
  EXPECT_EQ(coveredArea, area.width() * area.height());
}

// The panel has its width on its side, the window area takes the rest.
void ExpectPanel(const TOrvella2Form1& form, int width, const char* when) {
  SCOPED_TRACE(when);
  EXPECT_TRUE(Part<QWidget>(form, "Panel1")->isVisible());
  EXPECT_EQ(Part<QWidget>(form, "Panel1")->width(), width);
  const bool panelFirst =
      Part<QSplitter>(form, "Splitter1")->indexOf(Part<QWidget>(form, "Panel1")) == 0;
  EXPECT_EQ(panelFirst, !form.PanelMirrored());
  EXPECT_EQ(Part<QWidget>(form, "Panel1")->x() < Part<QMdiArea>(form, "MDIClient")->x(),
            panelFirst);
  EXPECT_EQ(Part<QWidget>(form, "Panel1")->width() + Part<QMdiArea>(form, "MDIClient")->width() +
                Part<QSplitter>(form, "Splitter1")->handleWidth(),
            Part<QSplitter>(form, "Splitter1")->width());
}

}  // namespace

TEST_F(WindowArrangementTest, TheWindowsFillTheAreaAndThePanelKeepsItsWidthAfterEveryResize) {
  for (const bool mirrored : {false, true}) {
    for (const int tileMode : {0, 1}) {
      SCOPED_TRACE(std::string(mirrored ? "panel right" : "panel left") + ", tile mode " +
                   std::to_string(tileMode));
      WriteFileBytes(program.IniFile(),
                     SavedState(mirrored, "TileMode=" + std::to_string(tileMode) + "\r\n"));
      auto started = Start();
      TOrvella2Form1& form = *started->Orvella2Form1();
      Settle();
      ASSERT_EQ(form.BibleWindows().size(), 2u);
      ExpectPanel(form, DesignedPanelWidth, "at start");
      ExpectTiled(form, "at start");

      form.resize(1000, 700);
      Settle();
      ExpectPanel(form, DesignedPanelWidth, "larger");
      ExpectTiled(form, "larger");

      form.resize(600, 450);
      Settle();
      ExpectPanel(form, DesignedPanelWidth, "smaller");
      ExpectTiled(form, "smaller");

      form.showMaximized();
      Settle();
      ASSERT_TRUE(form.isMaximized());
      EXPECT_NE(form.width(), 600);
      ExpectPanel(form, DesignedPanelWidth, "maximised");
      ExpectTiled(form, "maximised");

      form.showNormal();
      Settle();
      ExpectPanel(form, DesignedPanelWidth, "restored");
      ExpectTiled(form, "restored");

      // A version opened from the menu gets its window tiled beside the others.
      VersionAction(form, 4)->trigger();
      Settle();
      ASSERT_EQ(form.BibleWindows().size(), 3u);
      ExpectPanel(form, DesignedPanelWidth, "a version opened");
      ExpectTiled(form, "a version opened");
      CloseAndEnd(started);

      // The width saved is the panel's own, and the next run shows the panel so again.
      EXPECT_EQ(Ini().ReadInteger("MainWindow", "PanelWidth", 0), DesignedPanelWidth);
      started = Start();
      Settle();
      ExpectPanel(*started->Orvella2Form1(), DesignedPanelWidth, "the next run");
      ExpectTiled(*started->Orvella2Form1(), "the next run");
      CloseAndEnd(started);
    }
  }
}

// The window is maximised once it shows, after the windows were tiled to its designed size (800 by
// 600): it grows taller on the offscreen platform's screen (800 by 800), and wider too on the
// larger screen of the tests' second run (tests/shell/CMakeLists.txt).
TEST_F(WindowArrangementTest, AWindowSavedMaximisedStartsWithTheWindowsFillingTheArea) {
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "panel right" : "panel left");
    WriteFileBytes(program.IniFile(), SavedState(mirrored, "WindowState=2\r\nPanelWidth=260\r\n"));
    auto started = Start();
    TOrvella2Form1& form = *started->Orvella2Form1();
    Settle();
    ASSERT_TRUE(form.isMaximized());
    ExpectPanel(form, 260, "at start");
    ExpectTiled(form, "at start");

    form.showNormal();
    Settle();
    ExpectPanel(form, 260, "restored");
    ExpectTiled(form, "restored");
    CloseAndEnd(started);
    EXPECT_EQ(Ini().ReadInteger("MainWindow", "PanelWidth", 0), 260);
  }
}

TEST_F(WindowArrangementTest, MovingThePanelToTheOtherSideKeepsBothWidths) {
  WriteFileBytes(program.IniFile(), SavedState(false));
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  Settle();
  for (const bool mirrored : {true, false}) {
    form.SetPanelMirrored(mirrored);
    Settle();
    const char* when = mirrored ? "moved right" : "moved back";
    ExpectPanel(form, DesignedPanelWidth, when);
    ExpectTiled(form, when);
  }
  CloseAndEnd(started);
}

TEST_F(WindowArrangementTest, AVersionOpenedTwiceFromTheMenuGivesTwoTiledWindowsOfIt) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  // Both Open menus offer every version through its action.
  for (int i = 0; i < 12; ++i) {
    EXPECT_TRUE(Part<QMenu>(form, "Bible1")->actions().contains(VersionAction(form, i))) << i;
    EXPECT_TRUE(Part<QMenu>(form, "PopupMenu6")->actions().contains(VersionAction(form, i))) << i;
  }
  VersionAction(form, 2)->trigger();
  Settle();
  VersionAction(form, 2)->trigger();
  Settle();
  EXPECT_EQ(WindowVersions(form), (std::vector<int>{2, 2}));
  EXPECT_TRUE(VersionAction(form, 2)->isChecked());
  ExpectPanel(form, DesignedPanelWidth, "two windows");
  ExpectTiled(form, "two windows");

  form.BibleWindows()[0]->close();
  Settle();
  EXPECT_TRUE(VersionAction(form, 2)->isChecked());
  ExpectTiled(form, "one window left");
  form.BibleWindows()[0]->close();
  Settle();
  EXPECT_FALSE(VersionAction(form, 2)->isChecked());
  CloseAndEnd(started);
}

TEST_F(WindowArrangementTest, VerticalTilingSurvivesAResizeAndARestart) {
  WriteFileBytes(program.IniFile(), SavedState(false));
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  Settle();
  Part<QAction>(*form, "Tile3")->trigger();
  Settle();
  // Side by side, each the area's full height.
  const auto expectSideBySide = [](const TOrvella2Form1& f, const char* when) {
    SCOPED_TRACE(when);
    ExpectTiled(f, when);
    for (const TBibleForm1* window : f.BibleWindows()) {
      EXPECT_EQ(window->y(), 0);
      EXPECT_EQ(window->height(), Part<QMdiArea>(f, "MDIClient")->viewport()->height());
    }
  };
  expectSideBySide(*form, "tiled vertically");
  form->resize(1000, 700);
  Settle();
  expectSideBySide(*form, "resized");
  // The finder button hides and shows the panel; the windows take the room.
  Part<QToolButton>(*form, "ToolButton12")->click();
  Settle();
  EXPECT_FALSE(Part<QWidget>(*form, "Panel1")->isVisible());
  expectSideBySide(*form, "without the panel");
  Part<QToolButton>(*form, "ToolButton12")->click();
  Settle();
  ExpectPanel(*form, DesignedPanelWidth, "the panel back");
  expectSideBySide(*form, "the panel back");
  CloseAndEnd(started);

  EXPECT_EQ(Ini().ReadInteger("MainWindow", "TileMode", -1), 1);
  started = Start();
  form = started->Orvella2Form1();
  Settle();
  EXPECT_EQ(form->TileMode(), 1);
  expectSideBySide(*form, "the next run");
  Part<QAction>(*form, "Tile2")->trigger();
  Settle();
  ExpectTiled(*form, "horizontally again");
  for (const TBibleForm1* window : form->BibleWindows())
    EXPECT_EQ(window->width(), Part<QMdiArea>(*form, "MDIClient")->viewport()->width());
  CloseAndEnd(started);
}
