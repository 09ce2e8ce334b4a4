// SPDX-License-Identifier: GPL-2.0-or-later
#include "MediaPlayer.h"

#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "SoundFixture.h"
#include "TempDir.h"

// Real playback through Qt Multimedia; without a sound device the sound goes nowhere in real time.
class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(file, SilentMp3(3000));
    player.OnNotify = [this] {
      ++notified;
      notifiedAt = player.Position();
    };
  }

  TTempDir dir;
  const std::string file = dir.File("chapter.mp3");
  TQtMediaPlayer player;
  int notified = 0;
  int64_t notifiedAt = -1;
};

TEST_F(MediaPlayerTest, AnMp3FileHasItsExactLength) {
  EXPECT_EQ(Mp3Length(file), 3000);
  WriteFileBytes(dir.File("short.mp3"), SilentMp3(10 * Mp3FrameMs));
  EXPECT_EQ(Mp3Length(dir.File("short.mp3")), 10 * Mp3FrameMs);
  WriteFileBytes(dir.File("text.mp3"), "not a sound at all");
  EXPECT_FALSE(Mp3Length(dir.File("text.mp3")));
  EXPECT_FALSE(Mp3Length(dir.File("missing.mp3")));
}

TEST_F(MediaPlayerTest, PlaysFromAStartToAnEndPositionAndNotifiesOnce) {
  EXPECT_EQ(player.Mode(), TPlayerMode::NotOpen);
  EXPECT_FALSE(player.Open(dir.File("missing.mp3")));
  ASSERT_TRUE(player.Open(file));
  EXPECT_EQ(player.FileName(), file);
  EXPECT_EQ(player.Length(), 3000);
  EXPECT_EQ(player.Mode(), TPlayerMode::Stopped);

  player.Play(1500, 2000);
  EXPECT_EQ(player.Mode(), TPlayerMode::Playing);
  ASSERT_TRUE(WaitUntil([&] { return player.Position() >= 1500; }));
  EXPECT_LT(player.Position(), 1900);  // it started at the start position, not at 0
  ASSERT_TRUE(WaitUntil([&] { return notified > 0; }));
  EXPECT_GE(notifiedAt, 2000);
  EXPECT_LT(notifiedAt, 2300);
  EXPECT_EQ(player.Mode(), TPlayerMode::Stopped);

  // Without an end position it plays to the end of the file.
  player.Play(2700, std::nullopt);
  ASSERT_TRUE(WaitUntil([&] { return notified > 1; }));
  EXPECT_GE(notifiedAt, 2900);
  WaitUntil([] { return false; }, 200);
  EXPECT_EQ(notified, 2);

  player.Close();
  EXPECT_EQ(player.Mode(), TPlayerMode::NotOpen);
  EXPECT_EQ(player.FileName(), "");
  EXPECT_EQ(player.Length(), 0);
}

TEST_F(MediaPlayerTest, AStoppedPlayDoesNotNotify) {
  ASSERT_TRUE(player.Open(file));
  player.Play(0, 400);
  ASSERT_TRUE(WaitUntil([&] { return player.Position() >= 100; }));
  player.Stop();
  EXPECT_EQ(player.Mode(), TPlayerMode::Stopped);
  const int64_t stoppedAt = player.Position();
  WaitUntil([] { return false; }, 600);
  EXPECT_EQ(notified, 0);
  EXPECT_LT(player.Position(), stoppedAt + 100);
}

TEST_F(MediaPlayerTest, AFileThatIsNoSoundEndsItsPlayWithoutNotifying) {
  WriteFileBytes(dir.File("text.mp3"), std::string(5000, 'x'));
  ASSERT_TRUE(player.Open(dir.File("text.mp3")));
  player.Play(0, std::nullopt);
  ASSERT_TRUE(WaitUntil([&] { return player.Mode() != TPlayerMode::Playing; }));
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(notified, 0);
}

TEST_F(MediaPlayerTest, FilesOpenedOneAfterAnotherAtOncePlayTheLastOne) {
  // The back end must not be handed a new file while it still sets up the one before.
  WriteFileBytes(dir.File("other.mp3"), SilentMp3(2400));
  for (int i = 0; i < 6; ++i)
    ASSERT_TRUE(player.Open(i % 2 == 0 ? file : dir.File("other.mp3")));
  EXPECT_EQ(player.FileName(), dir.File("other.mp3"));
  EXPECT_EQ(player.Length(), 2400);
  player.Play(2100, std::nullopt);
  ASSERT_TRUE(WaitUntil([&] { return notified > 0; }));
  EXPECT_GE(notifiedAt, 2300);
  EXPECT_LT(notifiedAt, 2700);  // the end of this file, not of the 3-second one
}
