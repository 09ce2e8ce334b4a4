// SPDX-License-Identifier: GPL-2.0-or-later
#include "DblButton.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <ostream>

// Lets gtest print a QRect in a failed comparison as "(x, y, w x h)" instead of raw bytes.
void PrintTo(const QRect& rect, std::ostream* os) {
  *os << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height()
      << ")";
}

TEST(DblButtonTest, TheLowerButtonStartsOnePixelBelowTheUpperHalf) {
  struct Case {
    int height, upper, lowerTop, lower;
  };
  // The upper button takes the height halved and rounded down, and the lower one starts a pixel
  // below it and takes the rest. A height of 40 gives 20, then a start at 21 with 19 left; a
  // height of 1 gives an upper of 0 and a lower of 0 at y 1.
  const Case cases[] = {{23, 11, 12, 11}, {40, 20, 21, 19}, {2, 1, 2, 0}, {1, 0, 1, 0}};
  QWidget form;
  TDblButton buttons(&form);
  EXPECT_EQ(buttons.size(), QSize(40, 40));
  form.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    buttons.resize(17, c.height);
    EXPECT_EQ(buttons.UpButton->geometry(), QRect(0, 0, 17, c.upper));
    EXPECT_EQ(buttons.DnButton->geometry(), QRect(0, c.lowerTop, 17, c.lower));
  }
}

TEST(DblButtonTest, EachButtonDrawsItsArrowInTheFigureColour) {
  TDblButton buttons;
  EXPECT_EQ(buttons.FigColor(), QColor(Qt::black));
  buttons.SetFigColor(Qt::red);
  const QRgb red = QColor(Qt::red).rgb();
  // 40 x 40: the upper button is 40 x 20, the lower 40 x 19.
  const QImage up = buttons.UpButton->grab().toImage();
  const QImage dn = buttons.DnButton->grab().toImage();
  ASSERT_EQ(up.size(), QSize(40, 20));
  ASSERT_EQ(dn.size(), QSize(40, 19));
  // Each arrow is wide at one end and pointed at the other: the up arrow's base is at the bottom.
  EXPECT_EQ(up.pixel(19, 9), red);
  EXPECT_EQ(up.pixel(6, 14), red);
  EXPECT_NE(up.pixel(6, 4), red);
  EXPECT_EQ(dn.pixel(19, 8), red);
  EXPECT_EQ(dn.pixel(6, 3), red);
  EXPECT_NE(dn.pixel(6, 12), red);
}

TEST(DblButtonTest, ClicksHintsAndFlatnessBelongToTheRightButton) {
  TDblButton buttons;
  int ups = 0;
  int downs = 0;
  QObject::connect(&buttons, &TDblButton::OnUpClick, [&ups] { ++ups; });
  QObject::connect(&buttons, &TDblButton::OnDnClick, [&downs] { ++downs; });
  buttons.UpButton->click();
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(downs, 0);
  buttons.DnButton->click();
  EXPECT_EQ(downs, 1);
  buttons.setEnabled(false);
  // Disabling the pair stops a click on its button from raising OnUpClick.
  buttons.UpButton->click();
  EXPECT_EQ(ups, 1);

  // The HintUp property and SetHintDn reach the same hints, which the buttons show as tool tips.
  buttons.setProperty("HintUp", QStringLiteral("Следваща книга"));
  buttons.SetHintDn(QStringLiteral("Предишна книга"));
  EXPECT_EQ(buttons.UpButton->toolTip(), QStringLiteral("Следваща книга"));
  EXPECT_EQ(buttons.property("HintDn").toString(), QStringLiteral("Предишна книга"));

  // Flat is on by default and sets autoRaise on each button; SetFlat(false) clears it on both.
  EXPECT_TRUE(buttons.Flat());
  EXPECT_TRUE(buttons.DnButton->autoRaise());
  buttons.SetFlat(false);
  EXPECT_FALSE(buttons.UpButton->autoRaise());
  EXPECT_FALSE(buttons.DnButton->autoRaise());
}
