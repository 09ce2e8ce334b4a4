#include "Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "ScopedEnv.h"
#include "TempDir.h"

namespace {

class SettingsTest : public testing::Test {
 protected:
  void TearDown() override { DestroySettings(); }
};

TSettingsOptions Options(const std::string& programDir) {
  TSettingsOptions options;
  options.ProgramDir = programDir;
  return options;
}

}  // namespace

TEST_F(SettingsTest, TheSettingsFileLiesInTheProgramFolderNamedAfterTheProgram) {
  TTempDir dir;
  std::string folder = dir.Path().substr(0, dir.Path().size() - 1);  // without the '/'
  CreateSettings(Options(folder));
  EXPECT_TRUE(SettingsCreated());
  EXPECT_EQ(ProgramDir(), dir.Path());
  EXPECT_EQ(ProgramName(), "Orvella");
  EXPECT_EQ(Settings().FileName(), dir.File("Orvella.ini"));
  EXPECT_FALSE(RunningFromCd());  // a temporary folder is writable

  Settings().WriteInteger("MainWindow", "GlVIndex", 1234);
  EXPECT_EQ(ReadFileBytes(dir.File("Orvella.ini")), "[MainWindow]\r\nGlVIndex=1234\r\n");

  TSettingsOptions skylet = Options(dir.Path());
  skylet.ProgramName = "Skylet";
  CreateSettings(skylet);  // replaces the first
  EXPECT_EQ(Settings().FileName(), dir.File("Skylet.ini"));
  EXPECT_EQ(Settings().ReadInteger("MainWindow", "GlVIndex", 0), 0);
}

TEST_F(SettingsTest, TheProgramFolderComesFromTheOptionThenTheEnvironmentThenTheBinary) {
  TTempDir option, env;
  {
    TScopedEnv set("ORVELLA_PROGRAM_DIR", env.Path());
    CreateSettings(Options(option.Path()));
    EXPECT_EQ(ProgramDir(), option.Path());
    CreateSettings();
    EXPECT_EQ(ProgramDir(), env.Path());
  }
  TScopedEnv unset("ORVELLA_PROGRAM_DIR", std::nullopt);
  CreateSettings();
  std::string binaryFolder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(ProgramDir(), binaryFolder);

  // A relative folder is made absolute, so that a later change of folder cannot move it.
  CreateSettings(Options("."));
  EXPECT_EQ(ProgramDir(), std::filesystem::current_path().string() + "/");
}

TEST_F(SettingsTest, TheProgramWideValuesDoNotExistBeforeCreationOrAfterDestruction) {
  EXPECT_FALSE(SettingsCreated());
  EXPECT_THROW(Settings(), std::logic_error);
  EXPECT_THROW(ProgramDir(), std::logic_error);
  EXPECT_THROW(RunningFromCd(), std::logic_error);
  TTempDir dir;
  CreateSettings(Options(dir.Path()));
  DestroySettings();
  EXPECT_FALSE(SettingsCreated());
  EXPECT_THROW(Settings(), std::logic_error);
}

TEST_F(SettingsTest, RunningFromCdOrDisabledWritesLeaveTheFolderUntouched) {
  TTempDir dir;
  TSettingsOptions cd = Options(dir.Path());
  cd.RunningFromCd = true;
  CreateSettings(cd);
  EXPECT_TRUE(RunningFromCd());
  Settings().WriteInteger("MainWindow", "Top", 1);
  EXPECT_FALSE(FileExists(dir.File("Orvella.ini")));

  WriteFileBytes(dir.File("Orvella.ini"), "[MainWindow]\r\nTop=7\r\n");
  TSettingsOptions readOnly = Options(dir.Path());
  readOnly.DisableWrites = true;
  CreateSettings(readOnly);
  EXPECT_FALSE(RunningFromCd());
  EXPECT_EQ(Settings().ReadInteger("MainWindow", "Top", 0), 7);
  Settings().WriteInteger("MainWindow", "Top", 1);
  EXPECT_EQ(ReadFileBytes(dir.File("Orvella.ini")), "[MainWindow]\r\nTop=7\r\n");
}

TEST(ReadOnlyMediaTest, AWritableOrMissingFolderIsNotReadOnlyMedia) {
  TTempDir dir;
  EXPECT_FALSE(IsOnReadOnlyMedia(dir.Path()));
  EXPECT_FALSE(IsOnReadOnlyMedia(dir.File("missing/")));
}

TEST(ReadOnlyMediaTest, TheMountHoldingAPathIsTheLongestMountPointAboveIt) {
  const std::string mountInfo =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
      "30 22 11:0 / /media/cdrom ro,nosuid,nodev shared:5 - iso9660 /dev/sr0 ro\n"
      "31 22 11:1 / /media/my\\040disc rw,nosuid - udf /dev/sr1 rw\n"
      "40 22 0:50 / /mnt rw - tmpfs tmpfs rw\n"
      "41 40 11:0 / /mnt ro - iso9660 /dev/sr0 ro\n"
      "50 41 0:51 / /mnt/data rw master:3 shared:7 - ext4 /dev/sdb1 rw\n"
      "garbage line\n"
      "60 22 0:52 / /broken rw no-separator ext4 /dev/x rw\n"
      "\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/home/user/Orvella/", "ext4"},
      {"/", "ext4"},
      {"/media/cdrom", "iso9660"},
      {"/media/cdrom/", "iso9660"},
      {"/media/cdrom/Orvella/", "iso9660"},
      {"/media/cdrom2/Orvella", "ext4"},  // a longer name is not a folder below
      {"/media/my disc/Orvella", "udf"},
      {"/mnt/x", "iso9660"},  // mounted on top of the tmpfs
      {"/mnt/data/x", "ext4"},
      {"/mnt/database", "iso9660"},
      {"/broken/x", "ext4"},  // a line without its separator is skipped
      {"relative/path", ""},
  };
  for (const auto& [path, type] : cases)
    EXPECT_EQ(MountFileSystemType(mountInfo, path), type) << path;
  EXPECT_EQ(MountFileSystemType("", "/x"), "");

  EXPECT_TRUE(IsOpticalFileSystem("iso9660"));
  EXPECT_TRUE(IsOpticalFileSystem("udf"));
  EXPECT_FALSE(IsOpticalFileSystem("ext4"));
  EXPECT_FALSE(IsOpticalFileSystem(""));
}
