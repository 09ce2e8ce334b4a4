// SPDX-License-Identifier: GPL-2.0-or-later
#include "LogoForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "Audio.h"
#include "LocalHttpServer.h"
#include "MediaPlayer.h"
#include "MyCheckBox.h"
#include "OptionsForm.h"
#include "RecordingAudioHost.h"
#include "Settings.h"
#include "SoundFixture.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// Tests of the logo window TLogoForm1: its fixed texts and window flags, the start-up sound it
// plays when shown, and how that sound ends. The fixture writes a 300 ms silent Beg1.wav and joins
// the form to a TAudioBible whose host records verse moves and has the speech button up. Showing
// the form opens and plays the sound, and the end of the sound, a key or a mouse press hides the
// form. With speech on, the end of the sound also moves to the next verse. TearDown puts back
// GlVIndex, the global verse index one test changes.
void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// A press of the left button, as the window system delivers it: to the widget under the mouse.
void PressMouse(QWidget* widget) {
  // (2, 2) lies inside even a small label. Only a press is sent, and the window is expected to
  // hide on the press alone.
  const QPointF pos(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, pos, widget->mapToGlobal(pos), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

class LogoFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 300 ms of silence, long enough to see the Playing state and short enough to end within the
    // wait.
    WriteFileBytes(ProgramDir() + "Beg1.wav", SilentWav(300));
    // With speech off, the end of the sound must not move the verse.
    host.Speech = false;
    form.SetAudioBible(&audio);
  }
  // One test sets GlVIndex to 7; resetting it keeps later tests starting from 1.
  void TearDown() override { GlVIndex = 1; }

  TTestProgram program;
  TRecordingPrompts prompts;
  TRecordingHost host;
  TLogoForm1 form;
  // Declared after form, so form is built first; audio holds a reference to it.
  TAudioBible audio{host, form};
};

}  // namespace

TEST_F(LogoFormTest, ShowsTheNameTheVersionAndTheFourLetters) {
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form.Label100->text(), QStringLiteral("4.0.0"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Орвела"));
  EXPECT_EQ(form.Label2->text(), QStringLiteral("версия"));
  EXPECT_EQ(form.Label3->text() + form.Label4->text() + form.Label5->text() + form.Label6->text(),
            QStringLiteral("ΑΩתא"));
  EXPECT_EQ(form.MyCheckBox1->Caption(), QStringLiteral("Скрий при старт"));
  // The 5 ms timer is configured but not started until the window shows.
  EXPECT_EQ(form.Timer1->interval(), 5);
  EXPECT_FALSE(form.Timer1->isActive());
}

TEST_F(LogoFormTest, TheStartUpSoundPlaysAndItsEndClosesTheWindow) {
  form.show();
  EXPECT_EQ(form.Player().FileName(), ProgramDir() + "Beg1.wav");
  EXPECT_EQ(form.Player().Mode(), TPlayerMode::Playing);
  // The sound ends after about 300 ms. The form then closes the player and hides, and moves no
  // verse.
  ASSERT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
  EXPECT_EQ(form.Player().Mode(), TPlayerMode::NotOpen);
  EXPECT_TRUE(host.Moves.empty());

  // Without the sound file the window stays until it is clicked.
  std::remove((ProgramDir() + "Beg1.wav").c_str());
  form.show();
  EXPECT_EQ(form.Player().Mode(), TPlayerMode::NotOpen);
  // The condition is never true, so this waits the full 400 ms, longer than the sound would have
  // lasted, to show that nothing closes the window on its own.
  WaitUntil([] { return false; }, 400);
  EXPECT_TRUE(form.isVisible());
  // The press goes to the label, as the window system would deliver it, and still hides the whole
  // window.
  PressMouse(form.Label100);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(LogoFormTest, WithTheSpeechButtonDownTheEndOfTheSoundMovesToTheNextVerse) {
  host.Speech = true;
  GlVIndex = 7;
  form.show();
  ASSERT_TRUE(WaitUntil([&] { return !host.Moves.empty(); }));
  // With speech on, the end of the sound moves one verse forward, from 7 to 8, and hides the
  // window.
  EXPECT_EQ(host.Moves, std::vector<int>{8});
  EXPECT_FALSE(form.isVisible());
}

TEST_F(LogoFormTest, AKeyStopsTheSoundAndClosesTheWindow) {
  form.show();
  ASSERT_EQ(form.Player().Mode(), TPlayerMode::Playing);
  PressKey(&form, Qt::Key_Space);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Player().Mode(), TPlayerMode::NotOpen);
  // A play of the audio Bible goes on when the window shows from the menu.
  WriteFileBytes(ProgramDir() + "chapter.mp3", SilentMp3(3000));
  // A player already playing another file is not replaced by the start-up sound.
  ASSERT_TRUE(form.Player().Open(ProgramDir() + "chapter.mp3"));
  form.Player().Play(0, std::nullopt);
  form.show();
  EXPECT_EQ(form.Player().FileName(), ProgramDir() + "chapter.mp3");
  // Stops the 3-second file so nothing is still playing when the test ends.
  form.Player().Stop();
}

TEST_F(LogoFormTest, TheHideBoxIsTheOppositeOfShowAbout) {
  TOptions options;
  form.SetOptions(&options);
  options.SetOption(OptShowAbout, false);
  form.show();
  // The box shows the opposite of OptShowAbout, and each click writes the opposite of the new
  // checked state back to the option.
  EXPECT_TRUE(form.MyCheckBox1->isChecked());
  form.MyCheckBox1->click();
  EXPECT_TRUE(options.GetOption(OptShowAbout));
  form.MyCheckBox1->click();
  EXPECT_FALSE(options.GetOption(OptShowAbout));
  form.close();
  options.SetOption(OptShowAbout, true);
  form.show();
  EXPECT_FALSE(form.MyCheckBox1->isChecked());
  form.close();
}
