// SPDX-License-Identifier: GPL-2.0-or-later
#include "MyListBox.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

namespace {

TEST(MyListBoxTest, LinesAreAsHighAsTheFontAndTheChosenOneIsDrawnHighlighted) {
  TMyListBox list;
  list.resize(160, 200);
  list.addItems({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
  QFont font = list.font();
  font.setPixelSize(20);
  list.setFont(font);
  const int height = QFontMetrics(font).boundingRect(QStringLiteral("gM")).height() + 1;
  EXPECT_EQ(list.ItemHeight(), height);
  EXPECT_EQ(list.visualItemRect(list.item(1)).height(), height);
  EXPECT_EQ(list.visualItemRect(list.item(2)).top(), 2 * height);

  list.setCurrentRow(1);
  list.show();
  const QImage image = list.viewport()->grab().toImage();
  const QPalette& colors = list.palette();
  // Three pixels from the viewport's right edge, row 0 must show the Base colour and row 1, the
  // current row, must show the Highlight colour.
  const int right = list.viewport()->width() - 3;  // beyond the text
  EXPECT_EQ(image.pixelColor(right, height / 2), colors.color(QPalette::Base));
  EXPECT_EQ(image.pixelColor(right, height + height / 2), colors.color(QPalette::Highlight));
  // The text itself is drawn: the line holds pixels of the text colour's darkness.
  bool ink = false;
  // The scan looks for any pixel darker than mid-lightness in the first 59 columns of the third
  // line, which shows that its text was drawn.
  for (int x = 1; x < 60 && !ink; ++x)
    for (int y = 2 * height; y < 3 * height && !ink; ++y)
      ink = image.pixelColor(x, y).lightness() < 128;
  EXPECT_TRUE(ink);
}

}  // namespace
