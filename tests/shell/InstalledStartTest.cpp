// SPDX-License-Identifier: GPL-2.0-or-later
// Orvella installed in a made-up prefix (<root>usr/bin beside <root>usr/share/orvella): it reads
// the shared folder and keeps what the user's session leaves in the user's folders.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "BibleForm.h"
#include "BibleUnit.h"
#include "MainForm.h"
#include "MessageList.h"
#include "ProgramFolders.h"
#include "QtText.h"
#include "RecordingBoxes.h"
#include "RecordingDialogs.h"
#include "ScopedEnv.h"
#include "ShellFixture.h"
#include "TempDir.h"

namespace {

// Every file below `folder` with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().string()] = ReadFileBytes(entry.path().string());
  return files;
}

std::vector<int> WindowVersions(const TOrvella2Form1& form) {
  std::vector<int> versions;
  for (TBibleForm1* window : form.BibleWindows())
    versions.push_back(window->Bible->VersionNo);
  return versions;
}

class InstalledStartTest : public testing::Test {
 protected:
  InstalledStartTest() {
    std::filesystem::create_directories(root_.File("usr/bin"));
    std::filesystem::create_directories(Shared());
    WriteShellProgramFolder(Shared());
  }

  std::string Shared() const { return root_.File("usr/share/orvella/"); }
  std::string Config() const { return root_.File("config/orvella/"); }
  std::string Data() const { return root_.File("data/orvella/"); }

  std::unique_ptr<TOrvellaProgram> Start() {
    TStartOptions options;
    options.ProgramFileDir = root_.File("usr/bin");
    options.InstallPrompts = false;
    auto started = std::make_unique<TOrvellaProgram>(options);
    started->Orvella2Form1()->show();
    return started;
  }

  TRecordingBoxes& Boxes() { return boxes_; }

 private:
  TTempDir root_;
  TScopedEnv programDir_{"ORVELLA_PROGRAM_DIR", std::nullopt};
  TScopedEnv config_{"XDG_CONFIG_HOME", root_.File("config")};
  TScopedEnv data_{"XDG_DATA_HOME", root_.File("data")};
  TRecordingPrompts prompts_;
  TRecordingBoxes boxes_;
  TRecordingDialogs dialogs_;
};

}  // namespace

TEST_F(InstalledStartTest, SettingsAndHistoriesGoToTheUsersFoldersAndTheSharedOnesStayAsTheyWere) {
  const auto shared = Files(Shared());
  auto started = Start();
  ASSERT_TRUE(RunningInstalled());
  started->Orvella2Form1()->OpenVersion(0);  // its data set is a shared one
  ASSERT_EQ(WindowVersions(*started->Orvella2Form1()), std::vector<int>{0});
  EXPECT_TRUE(started->Orvella2Form1()->close());
  started.reset();

  EXPECT_EQ(Files(Shared()), shared);
  const TMyIniFile ini(Config() + "Orvella.ini", true);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "MDIChildCount", 0), 1);
  EXPECT_EQ(ini.ReadInteger("Bible0", "BibleHndl", -1), 0);
  EXPECT_TRUE(FileExists(Data() + "ORT/VerseHistory.txt"));
  EXPECT_TRUE(FileExists(Data() + "ORT/Search_List.txt"));

  // The next start reopens the window from the user's settings.
  started = Start();
  EXPECT_EQ(WindowVersions(*started->Orvella2Form1()), std::vector<int>{0});
  EXPECT_TRUE(started->Orvella2Form1()->close());
}

TEST_F(InstalledStartTest, StaleTemporaryFilesOfOurNamingAreClearedAtStart) {
  // A process that has ended: its number belongs to nobody now.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
  for (const char* folder : {"Notes", "ORT"})
    std::filesystem::create_directories(Data() + folder);
  std::filesystem::create_directories(Config());

  const std::vector<std::string> stale = {
      Config() + ".Orvella.ini.tmp" + dead + "-0",
      Data() + ".LinkTree.txt.tmp" + dead + "-12",
      Data() + "Notes/.21.rtf.tmp" + dead + "-0",
      Data() + "ORT/.Search_List.txt.tmp" + dead + "-1",
      // A running process's, but older than any write takes.
      Data() + "ORT/.VerseHistory.txt.tmp" + alive + "-2",
  };
  const std::vector<std::string> kept = {
      Data() + "ORT/.Search_List.txt.tmp" + alive + "-1",  // a write in flight
      Data() + "Notes/21.rtf",
      Data() + "Notes/.hidden",
      Data() + "Notes/x.tmp" + dead + "-1",
      Data() + "Notes/.x.tmp" + dead + "x-1",
      Data() + "Notes/.tmp" + dead + "-1",
      Data() + "ORT/deeper/.a.tmp" + dead + "-0",   // below the folders the program writes
      Shared() + ".Orvella.ini.tmp" + dead + "-0",  // not a folder the program writes
  };
  std::filesystem::create_directories(Data() + "ORT/deeper");
  for (const auto& name : stale)
    WriteFileBytes(name, "part of a write");
  for (const auto& name : kept)
    WriteFileBytes(name, "kept");
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  std::filesystem::last_write_time(stale.back(), old);
  // A symbolic link of that naming is not a file of ours.
  std::filesystem::create_symlink(Data() + "Notes/21.rtf",
                                  Data() + "Notes/.link.tmp" + dead + "-0");

  auto started = Start();
  for (const auto& name : stale)
    EXPECT_FALSE(FileExists(name)) << name;
  for (const auto& name : kept)
    EXPECT_EQ(ReadFileBytes(name), "kept") << name;
  EXPECT_TRUE(std::filesystem::is_symlink(Data() + "Notes/.link.tmp" + dead + "-0"));
  EXPECT_TRUE(started->Orvella2Form1()->close());
}

TEST_F(InstalledStartTest, ASettingsFileOverItsSizeLimitIsToldOfAndLeftAsItIs) {
  // Zeros after a setting, sparse: a file a reader must not take in whole.
  const std::string ini = Config() + "Orvella.ini";
  const int64_t size = MaxSettingsFileSize + 1;
  std::filesystem::create_directories(Config());
  WriteFileBytes(ini, "[MainWindow]\r\nWidth=640\r\n");
  ASSERT_EQ(::truncate(ini.c_str(), static_cast<off_t>(size)), 0);

  auto started = Start();
  // In the interface language, with the file's name.
  EXPECT_EQ(Boxes().Messages, std::vector<QString>{ProgramText(MessageText("SettingsTooLarge")) +
                                                   u' ' + QString::fromStdString(ini) + u'.'});
  EXPECT_FALSE(MessageText("SettingsTooLarge").empty());
  EXPECT_TRUE(started->Orvella2Form1()->close());
  started.reset();
  // The close could save nothing (it says so), and replaced nothing.
  EXPECT_EQ(Boxes().Errors.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(ini), static_cast<uintmax_t>(size));
  EXPECT_EQ(ReadFileBytes(ini).substr(0, 12), "[MainWindow]");
}
