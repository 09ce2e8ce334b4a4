// SPDX-License-Identifier: GPL-2.0-or-later
#include "Settings.h"

#include <gtest/gtest.h>
#include <spawn.h>

#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "LockHolder.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "UserFilesLock.h"

// Declared here to hand this process's environment to the spawned child.
extern char** environ;

namespace {

class SettingsTest : public testing::Test {
 protected:
  // Runs even after a failed assertion, so program-wide settings never carry over into the next
  // test.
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
  // ProgramDir() hands the folder back with a trailing '/', and the settings file inside it is
  // named after the program.
  std::string folder = dir.Path().substr(0, dir.Path().size() - 1);  // without the '/'
  CreateSettings(Options(folder));
  EXPECT_TRUE(SettingsCreated());
  EXPECT_EQ(ProgramDir(), dir.Path());
  EXPECT_EQ(ProgramName(), "Orvella");
  EXPECT_EQ(Settings().FileName(), dir.File("Orvella.ini"));
  EXPECT_FALSE(RunningFromCd());  // a temporary folder is writable

  Settings().WriteInteger("MainWindow", "GlVIndex", 1234);
  // The write reaches the file at once, as INI text with CRLF line ends.
  EXPECT_EQ(ReadFileBytes(dir.File("Orvella.ini")), "[MainWindow]\r\nGlVIndex=1234\r\n");

  TSettingsOptions skylet = Options(dir.Path());
  skylet.ProgramName = "Skylet";
  CreateSettings(skylet);  // replaces the first
  EXPECT_EQ(Settings().FileName(), dir.File("Skylet.ini"));
  // The new file does not hold the value written to the old one, so the default 0 comes back.
  EXPECT_EQ(Settings().ReadInteger("MainWindow", "GlVIndex", 0), 0);
}

TEST_F(SettingsTest, TheProgramFolderComesFromTheOptionThenTheEnvironmentThenTheBinary) {
  TTempDir option, env;
  {
    // The option wins over the environment variable, which wins over the folder of the running
    // binary, read here from /proc/self/exe.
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
  // Before creation, each accessor throws std::logic_error instead of returning a default.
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
  // While running from CD, writes are dropped and no settings file appears.
  Settings().WriteInteger("MainWindow", "Top", 1);
  EXPECT_FALSE(FileExists(dir.File("Orvella.ini")));

  WriteFileBytes(dir.File("Orvella.ini"), "[MainWindow]\r\nTop=7\r\n");
  TSettingsOptions readOnly = Options(dir.Path());
  readOnly.DisableWrites = true;
  CreateSettings(readOnly);
  // Disabled writes do not count as running from CD. Existing values still read, but writes leave
  // the file as it was.
  EXPECT_FALSE(RunningFromCd());
  EXPECT_EQ(Settings().ReadInteger("MainWindow", "Top", 0), 7);
  Settings().WriteInteger("MainWindow", "Top", 1);
  EXPECT_EQ(ReadFileBytes(dir.File("Orvella.ini")), "[MainWindow]\r\nTop=7\r\n");
}

TEST_F(SettingsTest, TheUserFilesAreLockedForTheRunAndASecondProgramWritesNothing) {
  TTempDir dir;
  const std::string lockFile = dir.File(UserFilesLockName);
  TSettingsOptions locking = Options(dir.Path());
  locking.LockUserFiles = true;
  CreateSettings(locking);
  EXPECT_FALSE(RunningFromCd());
  EXPECT_FALSE(UserFilesInUse());
  // A second holder failing to take the lock shows that these settings hold it.
  EXPECT_FALSE(TLockHolder(lockFile).Held());
  // Creating the settings again replaces this program's lock; it does not lock itself out.
  CreateSettings(locking);
  EXPECT_FALSE(UserFilesInUse());
  EXPECT_FALSE(TLockHolder(lockFile).Held());
  // A program started from this one (the import's orvella-cli, Skylet) does not keep the lock
  // when this one ends.
  pid_t child = -1;
  const char* sleepArgs[] = {"sleep", "30", nullptr};
  ASSERT_EQ(
      ::posix_spawnp(&child, "sleep", nullptr, nullptr, const_cast<char**>(sleepArgs), environ), 0);
  DestroySettings();
  // The lock is free again even though the child is still running; the child is then killed and
  // reaped.
  EXPECT_TRUE(TLockHolder(lockFile).Held());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);

  // Another program holds them: read-only, as on read-only media.
  {
    TLockHolder first(lockFile);
    ASSERT_TRUE(first.Held());
    // With the lock held elsewhere, the settings act as on read-only media: RunningFromCd,
    // UserFilesInUse and WritesDisabled are all true, and no file is written.
    CreateSettings(locking);
    EXPECT_TRUE(RunningFromCd());
    EXPECT_TRUE(UserFilesInUse());
    EXPECT_TRUE(Settings().WritesDisabled());
    Settings().WriteInteger("MainWindow", "Top", 1);
    EXPECT_FALSE(FileExists(dir.File("Orvella.ini")));
    // Killed: the lock goes with it, the file it leaves blocks nothing.
    first.Kill();
    CreateSettings(locking);
    EXPECT_FALSE(RunningFromCd());
    EXPECT_FALSE(UserFilesInUse());
    Settings().WriteInteger("MainWindow", "Top", 1);
    EXPECT_TRUE(FileExists(dir.File("Orvella.ini")));
  }
  DestroySettings();

  // Nothing is locked where nothing is written, nor without the option (orvella-cli, Skylet).
  TTempDir other;
  // The three combinations are running from CD, disabled writes, and no lock option. In each, no
  // lock file is created and the files count as not in use.
  for (auto [cd, disabled, lock] : {std::tuple{true, false, true}, std::tuple{false, true, true},
                                    std::tuple{false, false, false}}) {
    TSettingsOptions options = Options(other.Path());
    options.RunningFromCd = cd;
    options.DisableWrites = disabled;
    options.LockUserFiles = lock;
    CreateSettings(options);
    EXPECT_FALSE(FileExists(other.File(UserFilesLockName)));
    EXPECT_FALSE(UserFilesInUse());
  }
  // A data folder where no lock file can be made: the program writes as it would without one.
  WriteFileBytes(other.File("file"), "");
  // The data folder would lie below a plain file, so the lock file cannot be made. The settings
  // stay writable, and the files count as not in use.
  TSettingsOptions unlockable = Options(other.File("file/folder"));
  unlockable.LockUserFiles = true;
  CreateSettings(unlockable);
  EXPECT_FALSE(RunningFromCd());
  EXPECT_FALSE(UserFilesInUse());
}

// An installed layout has a bin folder beside a share folder for the program. With XDG_DATA_HOME
// set, the lock file goes to the program's folder under it and is held there, and none is made
// under share.
TEST_F(SettingsTest, AnInstalledProgramLocksItsFilesInTheUsersDataFolder) {
  TTempDir prefix, home;
  std::filesystem::create_directories(prefix.File("bin"));
  std::filesystem::create_directories(prefix.File("share/orvella"));
  TScopedEnv config("XDG_CONFIG_HOME", home.File("config"));
  TScopedEnv data("XDG_DATA_HOME", home.File("data"));
  TScopedEnv unset("ORVELLA_PROGRAM_DIR", std::nullopt);
  TSettingsOptions options;
  options.ProgramFileDir = prefix.File("bin");
  options.LockUserFiles = true;
  CreateSettings(options);
  ASSERT_TRUE(RunningInstalled());
  EXPECT_TRUE(FileExists(home.File("data/orvella/") + UserFilesLockName));
  EXPECT_FALSE(TLockHolder(home.File("data/orvella/") + UserFilesLockName).Held());
  EXPECT_FALSE(FileExists(prefix.File("share/orvella/") + UserFilesLockName));
}

// Neither an existing writable folder nor a missing one counts as read-only media.
TEST(ReadOnlyMediaTest, AWritableOrMissingFolderIsNotReadOnlyMedia) {
  TTempDir dir;
  EXPECT_FALSE(IsOnReadOnlyMedia(dir.Path()));
  EXPECT_FALSE(IsOnReadOnlyMedia(dir.File("missing/")));
}

// Lines follow the /proc/self/mountinfo layout: the fifth field is the mount point, with a blank
// written as \040, and the type follows the " - " separator. The mount for a path is the longest
// mount point that equals it or is a folder above it. Of the two /mnt entries, the later one
// decides: ID 41, mounted on ID 40. Garbage lines, blank lines and lines without the separator are
// skipped.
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
  // "/mnt/database" follows the same folder-boundary rule as "/media/cdrom2": /mnt/data is not
  // above it, so /mnt decides. A relative path matches no mount and gives an empty type.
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
  // An empty table yields an empty type.
  EXPECT_EQ(MountFileSystemType("", "/x"), "");

  // Of these, only iso9660 and udf count as optical; an empty type does not.
  EXPECT_TRUE(IsOpticalFileSystem("iso9660"));
  EXPECT_TRUE(IsOpticalFileSystem("udf"));
  EXPECT_FALSE(IsOpticalFileSystem("ext4"));
  EXPECT_FALSE(IsOpticalFileSystem(""));
}
