// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <filesystem>

#include "Audio.h"
#include "BibleForm.h"
#include "CaptUtils.h"
#include "DataSetWriter.h"
#include "LocalHttpServer.h"
#include "LogoForm.h"
#include "MainForm.h"
#include "MediaPlayer.h"
#include "MyCheckBox.h"
#include "MySpin.h"
#include "NewVersion.h"
#include "ProductInfo.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "RecordFixture.h"
#include "ScopedEnv.h"
#include "ShellFixture.h"
#include "SoundFixture.h"

namespace {

// The program folder of the shell tests with the audio version "38" (Genesis 1 of 5 verses) and
// the recording of Genesis 1 with its verse marks.
class MainFormAudioTest : public TShellTest {
 protected:
  // The data set has Genesis with chapters of 5 and 4 verses and Exodus with 2. That is 11 verses
  // in all, one text for each.
  void SetUp() override {
    TShellTest::SetUp();
    TDataSet set;
    set.Books = {{1, "Битие", "Битие", "Бит", {5, 4}}, {2, "Изход", "Изход", "Изх", {2}}};
    for (int k = 1; k <= 11; ++k)
      set.Verses.push_back("стих " + std::to_string(k));
    WriteDataSet(program.Dir() + "38", set);
    std::filesystem::create_directories(program.Dir() + "Audio");
    WriteFileBytes(program.Dir() + "Audio/genesis1.mp3", SilentMp3(3000));
    // The verse marks are written as little-endian 32-bit values. The playback test below expects
    // verse 3 to play from 600 to 900, the third and fourth values.
    WriteFileBytes(program.Dir() + "Audio/AudioMrk.bin", Le32s({-1, 300, 600, 900, 1200, 3000}));
  }
  // This returns the first top-level widget that is a TLogoForm1, or null if none exists. A hidden
  // splash is still found.
  static TLogoForm1* Splash() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* splash = qobject_cast<TLogoForm1*>(w)) return splash;
    }
    return nullptr;
  }
  void WriteSettings(const std::string& mainWindow) {
    // Each start has one Bible window of version 3 (BibleHndl=3). The caller's text goes into the
    // MainWindow section ahead of it.
    WriteFileBytes(program.IniFile(), "[MainWindow]\r\n" + mainWindow +
                                          "MDIChildCount=1\r\n[Bible0]\r\nBibleHndl=3\r\n");
  }
};

}  // namespace

TEST_F(MainFormAudioTest, TheSpeechButtonPlaysVerseByVerseWithTheTextFollowing) {
  WriteSettings("ShowAbout=0\r\nGlVIndex=1\r\n");
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  // The single window is version 3, taken from the BibleHndl written by WriteSettings.
  ASSERT_EQ(WindowVersions(form), std::vector<int>{3});
  ASSERT_NE(form.AudioBible(), nullptr);
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton20")->isEnabled());

  Part<QToolButton>(form, "ToolButton20")->click();
  // Playback starts at GlVIndex=1 from the settings. The test waits until it has reached at least
  // verse 3.
  ASSERT_TRUE(WaitUntil([&] { return GlVIndex >= 3; }));
  EXPECT_EQ(form.ActiveBibleForm()->Verse, 3);
  EXPECT_EQ(Part<TMySpinEdit>(form, "SpinEdit2")->Value(), 3);  // the toolbar follows too
  EXPECT_EQ(form.AudioBible()->AudioVerse, 3);
  EXPECT_EQ(form.AudioBible()->PendingRange, (TPlayRange{600, 900}));
  // Released: the verse reached stays, nothing more plays.
  Part<QToolButton>(form, "ToolButton20")->click();
  const int reached = GlVIndex;
  // This predicate never holds, so WaitUntil runs for its whole limit of 700. If playback still
  // ran, it would have time to move GlVIndex.
  WaitUntil([] { return false; }, 700);
  EXPECT_EQ(GlVIndex, reached);
  // F2 presses it again.
  Part<QAction>(form, "SpeakAction")->trigger();
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton20")->isChecked());
  Part<QAction>(form, "SpeakAction")->trigger();
  EXPECT_FALSE(Part<QToolButton>(form, "ToolButton20")->isChecked());
  CloseAndEnd(started);
  EXPECT_TRUE(boxes.Messages.empty());
  // The default "?" tells a missing key apart from an empty one. The expected "" means the key was
  // written with no value.
  EXPECT_EQ(Ini().ReadString("MainWindow", "AudioPath", "?"), "");
}

TEST_F(MainFormAudioTest, TheSplashShowsAtStartWhileOptionShowAboutIsOn) {
  WriteSettings("");
  {
    auto started = Start();
    TLogoForm1* splash = Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->Label100->text(), QStringLiteral("4.0.0"));
    // The hide box turns the option off, which is saved.
    splash->MyCheckBox1->click();
    CloseAndEnd(started);
  }
  // The default is true, so this passes only if ShowAbout was written as false.
  EXPECT_FALSE(Ini().ReadBool("MainWindow", "ShowAbout", true));
  auto started = Start();
  ASSERT_NE(Splash(), nullptr);
  // With ShowAbout off, the splash still exists but is never shown.
  EXPECT_FALSE(Splash()->isVisible());
  CloseAndEnd(started);
}

TEST_F(MainFormAudioTest, TheUpdateCheckAsksTheAddressOfTheEnvironment) {
  WriteSettings("ShowAbout=0\r\n");
  TLocalHttpServer server;
  // These headers make the check report NoNewVersion, which the menu check below expects.
  server.Serve("HTTP/1.0 200 OK\r\nLast-Modified: Mon, 01 Jan 1990 00:00:00 GMT\r\n", "");
  TScopedEnv address("ORVELLA_DOWNLOAD_FILE_ADDRESS", server.HostPort() + "/orvella.tar.gz");
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  // The check starts by itself at start-up. Counting requests before it ends could miss the HEAD
  // request.
  ASSERT_TRUE(WaitUntil([&] { return !form.VersionChecker().Checking(); }));
  ASSERT_EQ(server.Requests.size(), 1u);
  // 31 characters cover "HEAD " (5), the path (15), " HTTP/1.0" (9) and CRLF (2).
  EXPECT_EQ(server.Requests[0].substr(0, 31), "HEAD /orvella.tar.gz HTTP/1.0\r\n");
  Part<QAction>(form, "CheckNew1")->trigger();
  EXPECT_EQ(boxes.Messages, std::vector<QString>{ProgramText(MessageText("NoNewVersion"))});
  CloseAndEnd(started);
}

TEST_F(MainFormAudioTest, ASilentUpdateServerDoesNotHoldUpTheEnd) {
  WriteSettings("ShowAbout=0\r\n");
  TLocalHttpServer server;
  // With Never, the server takes the request and never answers, so the check stays pending.
  server.Serve("", "", TLocalHttpServer::TAnswer::Never);
  TScopedEnv address("ORVELLA_DOWNLOAD_FILE_ADDRESS", server.HostPort() + "/orvella.tar.gz");
  auto started = Start();
  ASSERT_TRUE(WaitUntil([&] { return server.Requests.size() == 1; }));
  // The check is still running when the close begins. This is the case CloseAndEnd must not wait
  // out.
  EXPECT_TRUE(started->Orvella2Form1()->VersionChecker().Checking());
  CloseAndEnd(started);  // would wait for the check's time-out if it held up the end
}

TEST_F(MainFormAudioTest, TheAuthoringKeysAreTakenInThePositionField) {
  // AudioFix=1 turns on AuthoringMode, which shows the MySpinEdit1 position field.
  WriteSettings("ShowAbout=0\r\nGlVIndex=2\r\nAudioFix=1\r\n");
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  auto* position = Part<TMySpinEdit>(form, "MySpinEdit1");
  EXPECT_TRUE(position->isVisible());
  EXPECT_TRUE(form.AudioBible()->AuthoringMode);
  // Tab reaches the field where it stands: after the toolbar's last button, not beside the
  // speech button.
  const QWidget* next = Part<QToolButton>(form, "ToolButton20")->nextInFocusChain();
  // This walks the focus chain from the speech button until it meets either the position field or
  // ToolButton12. The field must not come first.
  while (next != position && next != Part<QToolButton>(form, "ToolButton12"))
    next = next->nextInFocusChain();
  EXPECT_NE(next, position);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(Part<TMySpinEdit>(form, "MySpinEdit1"), &escape);
  // The active version's verse count and the current standard index.
  EXPECT_EQ(boxes.Messages, std::vector<QString>{QStringLiteral("11 2")});
  CloseAndEnd(started);
}
