// SPDX-License-Identifier: GPL-2.0-or-later
// Saved window places brought within the screens at start.

#include <gtest/gtest.h>

#include "MyCaptionForm.h"

namespace {

TEST(PlacementTest, ASavedPlaceIsBroughtWithinTheScreenItIsOnMost) {
  const QRect laptop(0, 0, 1280, 770);          // available area, primary
  const QRect monitor(1280, -200, 1920, 1040);  // to its right, higher up
  const QList<QRect> one = {laptop};
  const QList<QRect> two = {laptop, monitor};
  struct TCase {
    const char* what;
    QList<QRect> screens;
    QRect saved;
    QRect placed;
  };
  for (const TCase& c : std::initializer_list<TCase>{
           {"within the screen", two, {100, 50, 800, 600}, {100, 50, 800, 600}},
           {"wider than the screen", one, {0, 0, 5837, 600}, {0, 0, 1280, 600}},
           {"larger every way, partly off", one, {-40, 30, 16384, 16384}, {0, 0, 1280, 770}},
           {"partly off the bottom edge", two, {100, 500, 800, 600}, {100, 170, 800, 600}},
           {"mostly on the other screen", two, {1100, -150, 800, 600}, {1280, -150, 800, 600}},
           {"wider than both, more on the other", two, {0, 0, 5837, 600}, {1280, 0, 1920, 600}},
           {"above every screen", two, {200, -5000, 800, 600}, {240, 85, 800, 600}},
           {"off every screen and larger", two, {9000, 9000, 4000, 3000}, {0, 0, 1280, 770}},
       }) {
    EXPECT_EQ(WithinScreens(c.saved, c.screens), c.placed) << c.what;
  }
  // Without a screen nothing is known: the place stays.
  EXPECT_EQ(WithinScreens(QRect(9000, 9000, 40, 30), {}), QRect(9000, 9000, 40, 30));
}

}  // namespace
