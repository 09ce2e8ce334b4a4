// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's toolbar buttons and the program's windows show the pictures compiled into the
// program, offscreen too, where there is no icon theme at all.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <vector>

#include "MainForm.h"
#include "ShellFixture.h"

namespace {

using ToolbarIconsTest = TShellTest;

// The icon drawn at `size` pixels, or a null image.
QImage Picture(const QIcon& icon, int size) {
  return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
  return count;
}

}  // namespace

TEST_F(ToolbarIconsTest, EveryToolbarButtonShowsAPictureOfItsOwn) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  QList<QToolButton*> buttons = Part<QToolBar>(form, "ToolBar1")->findChildren<QToolButton*>();
  buttons += Part<QToolBar>(form, "ToolBar2")->findChildren<QToolButton*>();
  // Only the program's buttons: not the toolbars' own extension arrows.
  buttons.removeIf(
      [](QToolButton* b) { return !b->objectName().startsWith(QStringLiteral("ToolButton")); });
  ASSERT_GE(buttons.size(), 15u);

  std::vector<QImage> pictures;
  for (QToolButton* button : buttons) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_TRUE(button->text().isEmpty());
    for (int size : {16, 24, 32}) {
      const QImage image = Picture(button->icon(), size);
      EXPECT_EQ(image.size(), QSize(size, size));
      // A drawing, not an empty square: a good part of it is opaque, and not all of it.
      EXPECT_GT(OpaquePixels(image), size * size / 6) << size;
      EXPECT_LT(OpaquePixels(image), size * size) << size;
    }
    for (const QImage& other : pictures)
      EXPECT_NE(Picture(button->icon(), 24), other);
    pictures.push_back(Picture(button->icon(), 24));
  }
  CloseAndEnd(started);
}

TEST_F(ToolbarIconsTest, TheFinderButtonShowsThePictureOfThePanelsPage) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  const QImage words = Picture(QIcon(QStringLiteral(":/icons/words.svg")), 24);
  const QImage links = Picture(QIcon(QStringLiteral(":/icons/links.svg")), 24);
  ASSERT_NE(words, links);
  EXPECT_EQ(Picture(Part<QToolButton>(form, "ToolButton12")->icon(), 24), words);
  Part<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
  EXPECT_EQ(Picture(Part<QToolButton>(form, "ToolButton12")->icon(), 24), links);
  Part<QTabWidget>(form, "PageControl1")->setCurrentIndex(0);
  EXPECT_EQ(Picture(Part<QToolButton>(form, "ToolButton12")->icon(), 24), words);
  CloseAndEnd(started);
}

TEST_F(ToolbarIconsTest, TheWindowsShowTheProgramsIcon) {
  auto started = Start();
  const QIcon icon = started->Orvella2Form1()->windowIcon();
  EXPECT_GT(OpaquePixels(Picture(icon, 32)), 32 * 32 / 2);
  CloseAndEnd(started);
}
