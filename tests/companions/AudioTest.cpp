// SPDX-License-Identifier: GPL-2.0-or-later
#include "Audio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CaptUtils.h"
#include "DataSetWriter.h"
#include "LocalHttpServer.h"
#include "LogoForm.h"
#include "MediaPlayer.h"
#include "ProgramValues.h"
#include "RecordFixture.h"
#include "RecordingAudioHost.h"
#include "RecordingDialogs.h"
#include "SoundFixture.h"
#include "StandardStructure.h"
#include "TestProgram.h"

namespace {

// A program folder with the audio version "38": Genesis with chapters of 3 and 2 verses, Exodus
// with 2; the standard structure numbers the same. Genesis 1:1 is standard index 1, 2:1 is 4.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteStandardStructure(program.Dir(), SmallStandardStructure({{1, {3, 2}}}));
    LoadStandardStructure();
    TDataSet set;
    set.Books = {{1, "Битие", "Битие", "Бит", {3, 2}}, {2, "Изход", "Изход", "Изх", {2}}};
    for (int k = 1; k <= 7; ++k)
      set.Verses.push_back("стих " + std::to_string(k));
    WriteDataSet(program.Dir() + "38/", set);
    GlVIndex = 2;
    host.Audio = &audio;
  }
  void TearDown() override {
    audio.StopPlayback();
    GlVIndex = 1;
  }

  std::string AudioDir() const { return program.Dir() + "Audio/"; }
  // A recording of `milliseconds` under `name` in the audio folder.
  void WriteRecording(const std::string& name, int milliseconds) {
    std::filesystem::create_directories(std::filesystem::path(AudioDir() + name).parent_path());
    WriteFileBytes(AudioDir() + name, SilentMp3(milliseconds));
  }
  TMediaPlayer& Player() { return splash.Player(); }

  TTestProgram program;
  TRecordingPrompts prompts;
  TRecordingHost host;
  TRecordingDialogs dialogs;
  TLogoForm1 splash;
  TAudioBible audio{host, splash};
};

}  // namespace

TEST_F(AudioTest, AVersePlaysFromMarkToMarkAndTheNextVerseFollows) {
  WriteRecording("01 - Bitie/Bitie 01.mp3", 15000);
  // Marks at 0, 5, 9 and 15 seconds for Genesis 1 (standard indexes 1 to 3).
  WriteFileBytes(AudioTest::AudioDir() + "AudioMrk.bin", Le32s({-1, 5000, 9000, 15000}));

  audio.PlayCurrentVerse();
  EXPECT_EQ(Player().FileName(), AudioDir() + "01 - Bitie/Bitie 01.mp3");
  EXPECT_EQ(audio.AudioLength, 15000);
  EXPECT_EQ(audio.VerseMarks, (TVerseMarks{0, 5000, 9000, 15000}));
  EXPECT_TRUE(host.Lime);
  EXPECT_EQ(audio.PendingRange, (TPlayRange{5000, 9000}));

  ASSERT_TRUE(WaitUntil([&] { return Player().Mode() == TPlayerMode::Playing; }));
  ASSERT_TRUE(WaitUntil([&] { return Player().Position() >= 5000; }));
  EXPECT_LT(Player().Position(), 5400);  // it began at the verse's start, not at 0
  EXPECT_TRUE(host.Moves.empty());
  // At 9 s the verse has been played: the program moves on to verse 3, which plays from 9 s.
  ASSERT_TRUE(WaitUntil([&] { return !host.Moves.empty(); }));
  EXPECT_EQ(host.Moves, std::vector<int>{3});
  EXPECT_EQ(audio.AudioVerse, 3);
  EXPECT_EQ(audio.PendingRange, (TPlayRange{9000, 15000}));
  EXPECT_GE(Player().Position(), 9000);
  EXPECT_LT(Player().Position(), 9400);
  ASSERT_TRUE(WaitUntil([&] { return Player().Mode() == TPlayerMode::Playing; }));
  ASSERT_TRUE(WaitUntil([&] { return Player().Position() >= 9100; }));
  // The same recording stays open; no question was asked.
  EXPECT_EQ(Player().FileName(), AudioDir() + "01 - Bitie/Bitie 01.mp3");
  EXPECT_TRUE(dialogs.Questions.empty());
  EXPECT_TRUE(host.Dialogs.empty());

  audio.StopPlayback();
  EXPECT_EQ(Player().Mode(), TPlayerMode::Stopped);
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(host.Moves.size(), 1u);
}

TEST_F(AudioTest, TheRecordingIsLookedForUnderBothNames) {
  // The web name directly in the audio folder.
  WriteRecording("genesis1.mp3", 3000);
  audio.PlayCurrentVerse();
  EXPECT_EQ(Player().FileName(), AudioDir() + "genesis1.mp3");
  // The book folder's name comes first.
  WriteRecording("01 - Bitie/Bitie 01.mp3", 3000);
  GlVIndex = 4;  // Genesis 2:1: another chapter, then back
  WriteRecording("genesis2.mp3", 3000);
  audio.PlayCurrentVerse();
  GlVIndex = 1;
  audio.PlayCurrentVerse();
  EXPECT_EQ(Player().FileName(), AudioDir() + "01 - Bitie/Bitie 01.mp3");

  // In a folder of the user's choice.
  TTempDir elsewhere;
  WriteFileBytes(elsewhere.File("exodus1.mp3"), SilentMp3(3000));
  audio.AudioPath = elsewhere.Path();
  GlVIndex = 6;
  audio.PlayCurrentVerse();
  EXPECT_EQ(Player().FileName(), elsewhere.File("exodus1.mp3"));
  EXPECT_EQ(audio.AudioBook, 2);
  EXPECT_EQ(audio.AudioChapter, 1);
  EXPECT_EQ(audio.AudioVerse, 1);
  EXPECT_TRUE(host.Dialogs.empty());
  EXPECT_TRUE(host.Speech);
}

TEST_F(AudioTest, AChapterWithoutMarksPlaysWithMarksEstimatedFromItsText) {
  WriteRecording("genesis1.mp3", 12000);
  // Verse 1 begins at 10; verses 2 and 3 end at the same offset.
  host.VerseEnds = {10, 40, 70, 70};
  audio.PlayCurrentVerse();
  EXPECT_EQ(audio.VerseMarks, (TVerseMarks{0, 6000, 12000, 12000}));
  EXPECT_FALSE(host.Lime);
  EXPECT_EQ(audio.PendingRange, (TPlayRange{6000, 12000}));

  // Stored marks are set aside when the author asked for it.
  WriteFileBytes(AudioDir() + "AudioMrk.bin", Le32s({-1, 1000, 2000, 3000, 4000, 5000}));
  audio.RecomputeMarks = true;
  Player().Close();
  audio.PlayCurrentVerse();
  EXPECT_EQ(audio.VerseMarks, (TVerseMarks{0, 6000, 12000, 12000}));
  EXPECT_FALSE(audio.RecomputeMarks);
  Player().Close();
  audio.PlayCurrentVerse();
  EXPECT_EQ(audio.VerseMarks, (TVerseMarks{0, 1000, 2000, 3000}));
  EXPECT_TRUE(host.Lime);
}

TEST_F(AudioTest, ChangedMarksAreWrittenBeforeAnotherChapterOpens) {
  WriteRecording("genesis1.mp3", 12000);
  WriteRecording("genesis2.mp3", 3000);
  WriteFileBytes(AudioDir() + "AudioMrk.bin", Le32s({-1, 1000, 2000, 3000, 4100, 4200}));
  audio.AuthoringMode = true;
  audio.PlayCurrentVerse();
  EXPECT_EQ(host.Positions, std::vector<int64_t>{1000});
  // The author moves verse 2's start.
  audio.PositionFieldChanged(1500);
  EXPECT_TRUE(audio.MarksModified);
  EXPECT_EQ(ReadFileBytes(AudioDir() + "AudioMrk.bin"), Le32s({-1, 1000, 2000, 3000, 4100, 4200}));

  GlVIndex = 4;
  audio.PlayCurrentVerse();
  // Written with the last mark raised to the recording's length, before chapter 2 opened.
  EXPECT_EQ(ReadFileBytes(AudioDir() + "AudioMrk.bin"), Le32s({-1, 1500, 2000, 12000, 4100, 4200}));
  EXPECT_EQ(Player().FileName(), AudioDir() + "genesis2.mp3");
  EXPECT_FALSE(audio.MarksModified);
  EXPECT_EQ(audio.ChapterBase, 3);
  EXPECT_EQ(audio.VerseMarks, (TVerseMarks{0, 4100, 4200}));
}

TEST_F(AudioTest, AMissingRecordingIsChosenOrTheButtonIsReleased) {
  // Cancelled, and nowhere to fetch it from: nothing is asked, the button comes up.
  audio.PlayCurrentVerse();
  EXPECT_EQ(host.Dialogs, std::vector<std::string>{AudioDir() + "genesis1.mp3"});
  EXPECT_TRUE(dialogs.Questions.empty());
  EXPECT_FALSE(host.Speech);
  EXPECT_EQ(Player().Mode(), TPlayerMode::NotOpen);

  // Cancelled and the fetch refused.
  audio.SiteAddress = "http://127.0.0.1:1/audio/";
  host.Speech = true;
  audio.PlayCurrentVerse();
  ASSERT_EQ(dialogs.Questions.size(), 1u);
  EXPECT_EQ(dialogs.Questions[0], MessageText("BibliataAudio"));
  EXPECT_EQ(dialogs.DefaultButtons[0], 0);
  EXPECT_FALSE(host.Speech);

  // A file of the user's choice plays; its folder becomes the audio folder, or the folder above
  // it for a file of the book folders.
  TTempDir elsewhere;
  std::filesystem::create_directories(elsewhere.File("01 - Bitie"));
  for (const char* name : {"my genesis.mp3", "01 - Bitie/Bitie 02.mp3"})
    WriteFileBytes(elsewhere.File(name), SilentMp3(3000));
  host.Speech = true;
  host.Chosen = elsewhere.File("my genesis.mp3");
  audio.PlayCurrentVerse();
  EXPECT_EQ(Player().FileName(), elsewhere.File("my genesis.mp3"));
  EXPECT_EQ(audio.AudioPath, elsewhere.Path());
  EXPECT_TRUE(host.Speech);
  // The next verse of that chapter asks no more.
  GlVIndex = 3;
  audio.PlayCurrentVerse();
  EXPECT_EQ(host.Dialogs.size(), 3u);

  audio.AudioPath.clear();
  GlVIndex = 4;  // Genesis 2
  host.Chosen = elsewhere.File("01 - Bitie/Bitie 02.mp3");
  audio.PlayCurrentVerse();
  EXPECT_EQ(host.Dialogs.size(), 4u);
  EXPECT_EQ(Player().FileName(), elsewhere.File("01 - Bitie/Bitie 02.mp3"));
  EXPECT_EQ(audio.AudioPath, elsewhere.Path());
  EXPECT_EQ(audio.AudioFolder(), elsewhere.Path());
}

TEST_F(AudioTest, AMissingRecordingIsFetchedFromTheWebSite) {
  TLocalHttpServer server;
  const std::string mp3 = SilentMp3(3000);
  server.Serve("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(mp3.size()) + "\r\n", mp3);
  audio.SiteAddress = "http://" + server.HostPort() + "/audio/";
  dialogs.Answers = {true};

  audio.PlayCurrentVerse();
  EXPECT_TRUE(audio.Fetching());
  EXPECT_EQ(host.Progress.front(), QStringLiteral("0"));
  audio.PlayCurrentVerse();  // while it comes, nothing more is asked
  EXPECT_EQ(dialogs.Questions.size(), 1u);
  ASSERT_TRUE(WaitUntil([&] { return !audio.Fetching(); }));

  ASSERT_EQ(server.Requests.size(), 1u);
  EXPECT_EQ(server.Requests[0].substr(0, 28), "GET /audio/genesis1.mp3 HTTP");
  EXPECT_EQ(ReadFileBytes(AudioDir() + "genesis1.mp3"), mp3);
  EXPECT_EQ(host.Progress.back(), QStringLiteral("Done"));
  EXPECT_EQ(host.Progress[host.Progress.size() - 2], QString::number(mp3.size()));
  EXPECT_EQ(Player().FileName(), AudioDir() + "genesis1.mp3");
  EXPECT_TRUE(host.Speech);
  ASSERT_TRUE(WaitUntil([&] { return !host.ProgressShown; }));
}

TEST_F(AudioTest, AFetchCutOffHalfWayLeavesNoFileAndReleasesTheButton) {
  TLocalHttpServer server;
  const std::string mp3 = SilentMp3(3000);
  server.Serve("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(mp3.size()) + "\r\n", mp3,
               TLocalHttpServer::TAnswer::CutHalfWay);
  audio.SiteAddress = "http://" + server.HostPort() + "/audio/";
  dialogs.Answers = {true};

  audio.PlayCurrentVerse();
  ASSERT_TRUE(WaitUntil([&] { return !audio.Fetching(); }));
  EXPECT_FALSE(host.Speech);
  EXPECT_FALSE(host.ProgressShown);
  EXPECT_FALSE(FileExists(AudioDir() + "genesis1.mp3"));
  EXPECT_FALSE(FileExists(AudioDir() + "genesis1.mp3.part"));
  EXPECT_EQ(Player().Mode(), TPlayerMode::NotOpen);
}

TEST_F(AudioTest, TheAuthoringKeys) {
  WriteRecording("genesis1.mp3", 9000);
  WriteFileBytes(AudioDir() + "AudioMrk.bin", Le32s({-1, 1000, 2000, 9000, 10, 11}));
  audio.AuthoringMode = true;
  audio.PlayCurrentVerse();

  // B: the verse ends here, and the next verse follows.
  EXPECT_TRUE(audio.PositionFieldKey(Qt::Key_B));
  EXPECT_TRUE(audio.MarksModified);
  EXPECT_EQ(host.Moves, std::vector<int>{3});
  EXPECT_GE(audio.VerseMarks[2], 0);
  EXPECT_LT(audio.VerseMarks[2], 1000);  // where the player stood, near the start of verse 2
  // A: the verse begins here.
  audio.VerseMarks[2] = 2000;
  EXPECT_TRUE(audio.PositionFieldKey(Qt::Key_A));
  EXPECT_LT(audio.VerseMarks[2], 2500);

  dialogs.Answers = {true, true};
  EXPECT_TRUE(audio.PositionFieldKey(Qt::Key_C));
  EXPECT_TRUE(audio.RecomputeMarks);
  EXPECT_TRUE(audio.PositionFieldKey(Qt::Key_Return));
  EXPECT_EQ(dialogs.Questions,
            (std::vector<std::string>{"Clear sound positions?", "Insert a record?"}));
  EXPECT_EQ(dialogs.DefaultButtons, (std::vector<int>{0, 1}));
  // A slot made at the current verse (3): the rest moved up.
  EXPECT_EQ(ReadFileBytes(AudioDir() + "AudioMrk.bin"),
            Le32s({-1, 1000, 2000, 9000, 9000, 10, 11}));

  EXPECT_TRUE(audio.PositionFieldKey(Qt::Key_Escape));
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"7 3"});
  EXPECT_FALSE(audio.PositionFieldKey(Qt::Key_D));
}

TEST_F(AudioTest, TheAudioBibleIsSilentWhileTheSplashWindowShows) {
  WriteRecording("genesis1.mp3", 3000);
  splash.show();
  audio.PlayCurrentVerse();
  EXPECT_EQ(Player().FileName(), "");
  splash.close();
  host.Speech = false;
  audio.PlayCurrentVerse();
  EXPECT_EQ(Player().FileName(), "");
  // Without the audio version nothing plays and the button comes up.
  std::filesystem::remove_all(program.Dir() + "38");
  host.Speech = true;
  audio.PlayCurrentVerse();
  EXPECT_FALSE(host.Speech);
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{MessageText("BibleNotFound")});
}
