// SPDX-License-Identifier: GPL-2.0-or-later
#include "EngineErrors.h"

#include <gtest/gtest.h>

// Each message is a fixed text followed by the file name as passed, and FileName gives that name
// back unchanged.
TEST(EngineErrorsTest, MessagesNameTheFile) {
  EXPECT_STREQ(EWriteError("/p/Orvella.ini").what(), "Unable to write to /p/Orvella.ini");
  EXPECT_STREQ(EFatalFileNotFound("/p/Abrevs.txt").what(), "File not found: /p/Abrevs.txt");
  EXPECT_EQ(EFileOpenError("/p/Conc.bin").FileName(), "/p/Conc.bin");
}
