#include <gtest/gtest.h>

#include "CliRun.h"

TEST(CliTest, UnknownCommandAndMissingCommandAreUsageErrors) {
  EXPECT_EQ(RunCliCaptured({}).Code, ExitUsage);
  TCliResult r = RunCliCaptured({"frobnicate"});
  EXPECT_EQ(r.Code, ExitUsage);
  EXPECT_NE(r.Err.find("unknown command"), std::string::npos);
  EXPECT_EQ(RunCliCaptured({"--program-dir"}).Code, ExitUsage);
}
