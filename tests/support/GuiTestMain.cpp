// SPDX-License-Identifier: GPL-2.0-or-later
// main() of the tests that need a QApplication. Listing the tests (as test discovery does at build
// time) needs no display, so the application object is created only when tests run.

#include <gtest/gtest.h>

#include "Application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  TApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
