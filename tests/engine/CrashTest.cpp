// SPDX-License-Identifier: GPL-2.0-or-later
// The files the user writes survive a kill at any instant: a child writes settings, records of
// growing and shrinking sizes and a link tree in a loop (CrashWriter.cpp) and is killed with
// SIGKILL at random moments. After each kill the files must open cleanly and hold every write
// that had returned before the kill, and the write in flight either whole or not at all.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CrashSteps.h"
#include "MyIniFile.h"
#include "RFileStream.h"
#include "RecordFileCheck.h"
#include "RecordJournal.h"
#include "TempDir.h"

extern char** environ;

namespace {

constexpr int Kills = 250;
constexpr auto TimeBound = std::chrono::seconds(150);

// What one run of the writer reported before it was killed.
struct TReport {
  TCrashOp Op;
  int Step;
};
struct TRun {
  bool Ready = false;
  std::vector<TReport> Done;
  // The operation that was running when the kill came: the one after the last report.
  TReport InFlight{TCrashOp::Settings, 0};
};

TRun ParseReports(const std::string& output, int firstStep) {
  TRun run;
  run.InFlight.Step = firstStep;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // a report cut off by the kill says nothing
    if (line == "ready") {
      run.Ready = true;
      continue;
    }
    const TReport done{static_cast<TCrashOp>(line[0]), std::stoi(line.substr(2))};
    run.Done.push_back(done);
    switch (done.Op) {
      case TCrashOp::Settings:
        run.InFlight = {TCrashOp::Record, done.Step};
        break;
      case TCrashOp::Record:
        run.InFlight = {TCrashOp::LinkTree, done.Step};
        break;
      case TCrashOp::LinkTree:
        run.InFlight = {TCrashOp::Settings, done.Step + 1};
        break;
    }
  }
  return run;
}

// Starts the writer, waits until it writes, lets it run for `runFor`, kills it with SIGKILL and
// returns what it reported.
std::string RunAndKill(const std::string& folder, int firstStep, bool durable,
                       std::chrono::microseconds runFor) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  const std::string first = std::to_string(firstStep);
  const char* argv[] = {ORVELLA_CRASH_WRITER, folder.c_str(), first.c_str(),
                        durable ? "durable" : "unflushed", nullptr};
  pid_t child = -1;
  const int spawned = posix_spawn(&child, ORVELLA_CRASH_WRITER, &actions, nullptr,
                                  const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    // The kill is timed from the first report, so that it lands among the writes.
    while (output.find('\n') == std::string::npos) {
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<size_t>(n));
    }
    std::this_thread::sleep_for(runFor);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
      output.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  return output;
}

// What the files hold: the step the settings and the link tree were last written at, and the
// text of each record.
struct TFilesState {
  int SettingsStep = 0;
  int LinkTreeStep = 0;
  std::string Records[CrashRecords];

  void Apply(const TReport& write) {
    switch (write.Op) {
      case TCrashOp::Settings:
        SettingsStep = write.Step;
        break;
      case TCrashOp::Record:
        Records[write.Step % CrashRecords] = CrashRecordText(write.Step);
        break;
      case TCrashOp::LinkTree:
        LinkTreeStep = write.Step;
        break;
    }
  }
};

class CrashTest : public ::testing::Test {
 protected:
  // Checks the files against `before` with the run's reported writes made and the write in flight
  // made or not, and returns what they hold.
  TFilesState Check(const TFilesState& before, const TRun& run) {
    TFilesState old = before;
    for (const TReport& write : run.Done)
      old.Apply(write);
    TFilesState made = old;
    made.Apply(run.InFlight);
    TFilesState seen;

    const TMyIniFile ini(dir_.File(CrashSettingsFile), /*writesDisabled=*/true);
    seen.SettingsStep = ini.ReadInteger(CrashSection, "Step", 0);
    EXPECT_TRUE(seen.SettingsStep == old.SettingsStep || seen.SettingsStep == made.SettingsStep)
        << "settings of step " << seen.SettingsStep << ", expected " << old.SettingsStep;
    // One batch: every key and the list name the same step.
    for (int k = 0; k < 10; ++k)
      EXPECT_EQ(ini.ReadInteger(CrashSection, "Key" + std::to_string(k), 0), seen.SettingsStep);
    EXPECT_EQ(ini.ReadSection("CrashList"), CrashListItems(seen.SettingsStep));

    const std::string base = dir_.File(CrashPairBase);
    {
      auto pair = TRFileStream::CreateFromBase(base, TOpenMode::ReadWrite);  // rolls back
      EXPECT_FALSE(pair->OpenFailed());
      for (int r = 0; r < CrashRecords; ++r) {
        seen.Records[r] = pair->ReadRecordText(r);
        EXPECT_TRUE(seen.Records[r] == old.Records[r] || seen.Records[r] == made.Records[r])
            << "record " << r << " holds " << seen.Records[r].size()
            << " bytes: " << seen.Records[r].substr(0, 16);
      }
    }
    EXPECT_FALSE(FileExists(JournalFileName(ChangeFileExt(base, ".ibf"))));
    for (const TRecordFinding& f :
         CheckRecordFiles(ChangeFileExt(base, ".ibp"), ChangeFileExt(base, ".ibf")))
      ADD_FAILURE() << f.Text;

    // A writer killed before its first tree leaves none.
    const std::string treeFile = dir_.File(CrashLinkTreeFile);
    const std::string tree = FileExists(treeFile) ? ReadFileBytes(treeFile) : std::string();
    auto treeOf = [](int step) { return step == 0 ? std::string() : CrashLinkTreeText(step); };
    seen.LinkTreeStep = tree == treeOf(made.LinkTreeStep) ? made.LinkTreeStep : old.LinkTreeStep;
    EXPECT_EQ(tree, treeOf(seen.LinkTreeStep)) << "a link tree that is no whole write";
    return seen;
  }

  TTempDir dir_;
};

}  // namespace

TEST_F(CrashTest, EveryWriteThatReturnedSurvivesAKillAtAnyInstant) {
  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> pause(0, 60000);  // microseconds
  const auto start = std::chrono::steady_clock::now();
  TFilesState files;
  int firstStep = 1;
  int kills = 0;
  for (; kills < Kills && std::chrono::steady_clock::now() - start < TimeBound; ++kills) {
    SCOPED_TRACE("kill " + std::to_string(kills) + ", run from step " + std::to_string(firstStep));
    const std::string output = RunAndKill(dir_.Path(), firstStep, kills % 2 == 0,
                                          std::chrono::microseconds(pause(random)));
    const TRun run = ParseReports(output, firstStep);
    ASSERT_TRUE(run.Ready) << "the writer did not start: " << output;
    files = Check(files, run);
    if (HasFailure()) return;
    // The next run repeats the step that was cut short; repeating a write changes nothing.
    firstStep = run.InFlight.Step;
  }
  EXPECT_GE(kills, 50) << "too few kills in the time allowed";
  EXPECT_GT(firstStep, kills / 4) << "the writer made too little progress between kills";
}
