// SPDX-License-Identifier: GPL-2.0-or-later
#include "ProgramFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "BibleUnit.h"
#include "DataSetWriter.h"
#include "ScopedEnv.h"
#include "StandardStructure.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// A prefix laid out like an installation: <root>usr/bin and <root>usr/share/orvella, with the
// user's folders in <root>config and <root>data, and no program folder named from outside.
class InstalledProgramTest : public testing::Test {
 protected:
  // The bin folder is created beside share/orvella so that, with no program folder named from
  // outside, Start finds an installation; the config and data folders are left for the code under
  // test to create.
  InstalledProgramTest() {
    std::filesystem::create_directories(BinDir());
    std::filesystem::create_directories(SharedDir());
  }
  // Settings are destroyed in the destructor body, before the members below are torn down, so they
  // go while the temporary root and the environment variables are still in place.
  ~InstalledProgramTest() override { DestroySettings(); }

  // Each folder path ends in a separator, because the tests compare them with paths returned by
  // the code under test, which also end in one.
  std::string BinDir() const { return root_.File("usr/bin/"); }
  std::string SharedDir() const { return root_.File("usr/share/orvella/"); }
  std::string ConfigDir() const { return root_.File("config/orvella/"); }
  std::string DataDir() const { return root_.File("data/orvella/"); }
  std::string Root() const { return root_.Path(); }

  // Start may be called again on the same fixture; the second CreateSettings replaces the
  // settings, and the ini file's name follows the new program name.
  void Start(const std::string& programName = "Orvella") {
    TSettingsOptions options;
    options.ProgramName = programName;
    options.ProgramFileDir = BinDir();
    CreateSettings(options);
  }

 private:
  // root_ must stay declared before config_ and data_, since their initialisers call root_.File;
  // members are built in declaration order.
  TTempDir root_;
  // The variable is unset for the fixture's life, because a named program folder wins over an
  // installation, as AProgramFolderIsReadAndWrittenAlike shows.
  TScopedEnv programDir_{"ORVELLA_PROGRAM_DIR", std::nullopt};
  TScopedEnv config_{"XDG_CONFIG_HOME", root_.File("config")};
  TScopedEnv data_{"XDG_DATA_HOME", root_.File("data")};
};

}  // namespace

// An empty expected string means InstalledDataDir found no installation.
TEST(ProgramFoldersTest, OnlyABinFolderBesideShareOrvellaIsAnInstallation) {
  TTempDir root;
  std::filesystem::create_directories(root.File("usr/share/orvella"));
  std::filesystem::create_directories(root.File("usr/bin"));
  std::filesystem::create_directories(root.File("opt/bin"));
  std::filesystem::create_directories(root.File("usr/games"));
  // The trailing separator is optional, and "usr/games/../bin/" still counts as usr/bin. opt/bin
  // fails because it has no share/orvella beside it, usr/games fails because it is not a bin
  // folder, and missing/bin fails because it does not exist.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"usr/bin/", "usr/share/orvella/"},
      {"usr/bin", "usr/share/orvella/"},
      {"usr/games/../bin/", "usr/share/orvella/"},
      {"opt/bin/", ""},    // no share/orvella beside it
      {"usr/games/", ""},  // not a bin folder
      {"missing/bin/", ""},
  };
  for (const auto& [folder, shared] : cases)
    EXPECT_EQ(InstalledDataDir(root.File(folder)), shared.empty() ? "" : root.File(shared))
        << folder;
}

TEST(ProgramFoldersTest, TheUsersBaseFoldersFollowTheXdgRules) {
  TTempDir home, config, data;
  TScopedEnv homeEnv("HOME", home.Path());
  {
    TScopedEnv c("XDG_CONFIG_HOME", config.Path());
    // The trailing separator is cut off here to show that XdgDataHome adds one back.
    TScopedEnv d("XDG_DATA_HOME", data.Path().substr(0, data.Path().size() - 1));
    EXPECT_EQ(XdgConfigHome(), config.Path());
    EXPECT_EQ(XdgDataHome(), data.Path());
  }
  // An unset variable and a relative path are both passed over in favour of HOME, giving
  // HOME/.config/ and HOME/.local/share/.
  for (const std::optional<std::string>& value :
       {std::optional<std::string>(), std::optional<std::string>("relative/folder")}) {
    TScopedEnv c("XDG_CONFIG_HOME", value);
    TScopedEnv d("XDG_DATA_HOME", value);
    EXPECT_EQ(XdgConfigHome(), home.File(".config/"));
    EXPECT_EQ(XdgDataHome(), home.File(".local/share/"));
  }
}

TEST(ProgramFoldersTest, CreateFolderForMakesTheFoldersAboveAFile) {
  TTempDir dir;
  EXPECT_TRUE(CreateFolderFor(dir.File("a/b/c.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b")));
  EXPECT_TRUE(CreateFolderFor(dir.File("a/b/c.txt")));  // already there
  WriteFileBytes(dir.File("file"), "x");
  // A regular file where a folder must go makes CreateFolderFor return false instead of throwing.
  EXPECT_FALSE(CreateFolderFor(dir.File("file/d/e.txt")));
}

// The named folder wins even though ProgramFileDir lies beside share/orvella. Config, data and
// settings then all live in that one folder, and it is the only data folder. No ProgramName is
// set, yet the ini file is Orvella.ini.
TEST(ProgramFoldersTest, AProgramFolderIsReadAndWrittenAlike) {
  TTempDir root;
  std::filesystem::create_directories(root.File("usr/share/orvella"));
  TScopedEnv env("ORVELLA_PROGRAM_DIR", root.File("folder"));
  TSettingsOptions options;
  options.ProgramFileDir = root.File("usr/bin");  // beside share/orvella, yet a folder is given
  CreateSettings(options);
  EXPECT_FALSE(RunningInstalled());
  EXPECT_EQ(ProgramDir(), root.File("folder/"));
  EXPECT_EQ(ProgramFileDir(), root.File("usr/bin/"));
  EXPECT_EQ(UserConfigDir(), ProgramDir());
  EXPECT_EQ(UserDataDir(), ProgramDir());
  EXPECT_EQ(DataFolders(), std::vector<std::string>{ProgramDir()});
  EXPECT_EQ(UserFile("Notes/Notes.ibf"), root.File("folder/Notes/Notes.ibf"));
  EXPECT_EQ(Settings().FileName(), root.File("folder/Orvella.ini"));

  // Without a folder given and outside a bin folder, the program folder is the binary's.
  TScopedEnv unset("ORVELLA_PROGRAM_DIR", std::nullopt);
  // build/shell is not a bin folder, so the program is not treated as installed.
  options.ProgramFileDir = root.File("build/shell");
  CreateSettings(options);
  EXPECT_FALSE(RunningInstalled());
  EXPECT_EQ(ProgramDir(), root.File("build/shell/"));
  EXPECT_EQ(UserDataDir(), ProgramDir());
  // A plain TEST has no fixture destructor to clean up, so settings are destroyed by hand.
  DestroySettings();
}

// When installed, reads come from the shared folder and writes go to the user's folders.
// DataFolders lists the user's data folder before the shared one.
TEST_F(InstalledProgramTest, ReadsTheSharedFolderAndWritesTheUsersFolders) {
  Start();
  EXPECT_TRUE(RunningInstalled());
  EXPECT_FALSE(RunningFromCd());
  EXPECT_EQ(ProgramDir(), SharedDir());
  EXPECT_EQ(ProgramFileDir(), BinDir());
  EXPECT_EQ(UserConfigDir(), ConfigDir());
  EXPECT_EQ(UserDataDir(), DataDir());
  EXPECT_EQ(DataFolders(), (std::vector<std::string>{DataDir(), SharedDir()}));
  EXPECT_EQ(UserFile("LinkTree.txt"), DataDir() + "LinkTree.txt");
  EXPECT_EQ(UserFile("Audio/AudioMrk.bin"), DataDir() + "Audio/AudioMrk.bin");

  EXPECT_EQ(Settings().FileName(), ConfigDir() + "Orvella.ini");
  Settings().WriteInteger("MainWindow", "GlVIndex", 5);
  // The ini file is written with CR LF line ends into the config folder. The shared folder stays
  // empty, showing nothing is written there.
  EXPECT_EQ(ReadFileBytes(ConfigDir() + "Orvella.ini"), "[MainWindow]\r\nGlVIndex=5\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(SharedDir()));

  Start("Skylet");
  EXPECT_EQ(Settings().FileName(), ConfigDir() + "Skylet.ini");
}

TEST_F(InstalledProgramTest, WithoutXdgVariablesTheUsersFoldersLieInTheHomeFolder) {
  TScopedEnv home("HOME", Root() + "home");
  TScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  TScopedEnv data("XDG_DATA_HOME", std::nullopt);
  Start();
  EXPECT_EQ(UserConfigDir(), Root() + "home/.config/orvella/");
  EXPECT_EQ(UserDataDir(), Root() + "home/.local/share/orvella/");
  // Start creates the config folder, so the first settings write does not fail on a missing
  // folder.
  EXPECT_TRUE(std::filesystem::is_directory(UserConfigDir()));  // ready for the first write
}

// The data set is first found only in the shared folder and read from there. Once the user has a
// copy, that copy takes over. Neither lookup raises a drive-preset prompt.
TEST_F(InstalledProgramTest, DataSetsAndDictionariesAreLookedForInTheUsersFolderFirst) {
  WriteStandardStructure(SharedDir(), SmallStandardStructure({}));
  Start();
  LoadStandardStructure();
  TRecordingPrompts prompts;
  TDataSet set;
  set.Books = {{1, "Genesis", "Genesis", "Gen", {2}}};
  set.Verses = {"shared 1", "shared 2"};
  WriteDataSet(SharedDir() + "ORT/", set);
  {
    TBible bible(0);
    EXPECT_EQ(bible.DataDir, SharedDir() + "ORT/");
    // DefaultDir points to the user's folder even while the text is read from the shared one.
    EXPECT_EQ(bible.DefaultDir, DataDir() + "ORT/");  // its histories are the user's
    EXPECT_EQ(bible.VerseText(1), "shared 1");
  }
  set.Verses = {"user 1", "user 2"};
  WriteDataSet(DataDir() + "ORT/", set);
  {
    TBible bible(0);
    EXPECT_EQ(bible.DataDir, DataDir() + "ORT/");
    EXPECT_EQ(bible.VerseText(1), "user 1");
  }
  EXPECT_TRUE(prompts.DrivePresets.empty());

  // FindInDataFolders returns an empty string when no data folder holds the file. When both hold
  // it, the user's copy wins.
  EXPECT_EQ(FindInDataFolders("Dictionaries/Nave.ind"), "");
  CreateFolderFor(SharedDir() + "Dictionaries/Nave.ind");
  WriteFileBytes(SharedDir() + "Dictionaries/Nave.ind", "");
  EXPECT_EQ(FindInDataFolders("Dictionaries/Nave.ind"), SharedDir() + "Dictionaries/Nave.ind");
  CreateFolderFor(UserFile("Dictionaries/Nave.ind"));
  WriteFileBytes(UserFile("Dictionaries/Nave.ind"), "");
  EXPECT_EQ(FindInDataFolders("Dictionaries/Nave.ind"), DataDir() + "Dictionaries/Nave.ind");
}
