// Orvella installed in a made-up prefix (<root>usr/bin beside <root>usr/share/orvella): it reads
// the shared folder and keeps what the user's session leaves in the user's folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "BibleForm.h"
#include "BibleUnit.h"
#include "MainForm.h"
#include "ProgramFolders.h"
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
