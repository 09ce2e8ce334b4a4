// SPDX-License-Identifier: GPL-2.0-or-later
#include "RegValues.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "Settings.h"
#include "TempDir.h"

// The key is a fixed prefix followed by the program name, with each '.' and each blank turned into
// '_'.
TEST(RegValuesTest, TheKeyIsTheProgramFileNameWithBlanksAndPointsReplaced) {
  EXPECT_EQ(RegistryKey("Orvella"), "Software\\Kelvane\\Orvella");
  EXPECT_EQ(RegistryKey("Orvella.exe"), "Software\\Kelvane\\Orvella_exe");
  EXPECT_EQ(RegistryKey("My Prog.v2"), "Software\\Kelvane\\My_Prog_v2");
}

TEST(RegValuesTest, TheStoreLiesInTheUsersConfigurationFolder) {
  TTempDir config, home;
  // HOME is given without the trailing '/' that Path() carries, yet the expected names join it
  // with exactly one.
  TScopedEnv homeEnv("HOME", home.Path().substr(0, home.Path().size() - 1));
  {
    TScopedEnv xdg("XDG_CONFIG_HOME", config.Path());
    // With XDG_CONFIG_HOME set, the store is an .ini file named like the key's last part, in a
    // fixed folder under it.
    EXPECT_EQ(RegistryFileName(), config.File("Kelvane/Orvella.ini"));
    EXPECT_EQ(RegistryFileName("Orvella.exe"), config.File("Kelvane/Orvella_exe.ini"));
  }
  {
    // With XDG_CONFIG_HOME unset, the store falls back to .config under HOME.
    TScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(RegistryFileName(), home.File(".config/Kelvane/Orvella.ini"));
  }
  TScopedEnv relative("XDG_CONFIG_HOME", "relative/folder");  // ignored, as the rules say
  EXPECT_EQ(RegistryFileName(), home.File(".config/Kelvane/Orvella.ini"));
}

TEST(RegValuesTest, AWrittenValueIsReadBackAndMissingValuesAreEmpty) {
  TTempDir config;
  TScopedEnv xdg("XDG_CONFIG_HOME", config.Path());
  EXPECT_EQ(RegReadString("SetupPath"), "");  // neither folder nor file exists

  RegWriteString("SetupPath", "/media/cdrom");
  EXPECT_EQ(RegReadString("SetupPath"), "/media/cdrom");
  EXPECT_EQ(RegReadString("Other"), "");
  // The store is INI text with CRLF line ends, in a section named by the full key.
  EXPECT_EQ(ReadFileBytes(config.File("Kelvane/Orvella.ini")),
            "[Software\\Kelvane\\Orvella]\r\nSetupPath=/media/cdrom\r\n");

  // A second write replaces the value, blanks included.
  RegWriteString("SetupPath", "/media/my disc");
  EXPECT_EQ(RegReadString("SetupPath"), "/media/my disc");
}

// While settings exist, the store follows their program name instead of the default one.
TEST(RegValuesTest, TheProgramNameComesFromTheSettings) {
  TTempDir config, programDir;
  TScopedEnv xdg("XDG_CONFIG_HOME", config.Path());
  TSettingsOptions options;
  options.ProgramName = "Skylet";
  options.ProgramDir = programDir.Path();
  CreateSettings(options);
  RegWriteString("SetupPath", "/media/cdrom");
  DestroySettings();
  EXPECT_TRUE(FileExists(config.File("Kelvane/Skylet.ini")));
  EXPECT_EQ(RegReadString("SetupPath"), "");  // without settings: Orvella's store
}

TEST(RegValuesTest, AStoreThatCannotBeWrittenIsSilent) {
  TTempDir dir;
  WriteFileBytes(dir.File("plain"), "not a folder");
  // XDG_CONFIG_HOME lies below a plain file, so no folder can be made there. Writing must not
  // throw, and reading gives an empty value.
  TScopedEnv xdg("XDG_CONFIG_HOME", dir.File("plain/config"));
  EXPECT_NO_THROW(RegWriteString("SetupPath", "/media/cdrom"));
  EXPECT_EQ(RegReadString("SetupPath"), "");
}
