// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "CliRun.h"
#include "Settings.h"
#include "TempDir.h"

TEST(CliTest, UnknownCommandAndMissingCommandAreUsageErrors) {
  // No command at all, an unknown command and an option without its value all give the usage exit
  // code.
  EXPECT_EQ(RunCliCaptured({}).Code, ExitUsage);
  TCliResult r = RunCliCaptured({"frobnicate"});
  EXPECT_EQ(r.Code, ExitUsage);
  EXPECT_NE(r.Err.find("unknown command"), std::string::npos);
  EXPECT_EQ(RunCliCaptured({"--program-dir"}).Code, ExitUsage);
}

TEST(CliTest, ACommandNeverChangesTheProgramFoldersSettingsAndLeavesNoSettingsBehind) {
  TTempDir dir;
  const std::string original = "[MainWindow]\r\nTop=7\r\n";
  WriteFileBytes(dir.File("Orvella.ini"), original);
  // The exit code is not checked here. Even when the command runs against a folder with a settings
  // file, no settings object stays created and the file's bytes stay the same.
  RunCliCaptured({"--program-dir", dir.Path(), "records", "list", dir.File("x")});
  EXPECT_FALSE(SettingsCreated());
  EXPECT_EQ(ReadFileBytes(dir.File("Orvella.ini")), original);

  TTempDir empty;
  // An incomplete command in an empty folder must not create Orvella.ini either.
  RunCliCaptured({"--program-dir", empty.Path(), "records"});
  EXPECT_FALSE(SettingsCreated());
  EXPECT_FALSE(FileExists(empty.File("Orvella.ini")));
}

TEST(CliTest, HelpListsTheCommandsOnStandardOutput) {
  TCliResult r = RunCliCaptured({"--help"});
  EXPECT_EQ(r.Code, ExitOk);
  EXPECT_NE(r.Out.find("show [--raw] VERSION POSITION CHAPTER [VERSE]"), std::string::npos);
}
