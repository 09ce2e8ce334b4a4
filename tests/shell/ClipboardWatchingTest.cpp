// SPDX-License-Identifier: GPL-2.0-or-later
// Clipboard watching: which changes move the Bible windows, and the move itself in the main
// window. The offscreen clipboard never belongs to the program, so a write of the test stands
// for another program's copy here; ClipboardX11Test sees real copies of another process.

#include "ClipboardWatching.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QToolButton>

#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "ClipboardWatch.h"
#include "Cp1251.h"
#include "MainForm.h"
#include "MySpin.h"
#include "OptionValues.h"
#include "ProgramValues.h"
#include "ShellFixture.h"

namespace {

// A host double for TClipboardWatching. The three flags decide what the watcher sees; Tried
// records every text handed to GoToReference and Raised counts BringToFront calls.
struct TRecordingHost : TClipboardWatchingHost {
  bool WatchingOn() const override { return On; }
  bool BibleWindowOpen() const override { return WindowOpen; }
  bool GoToReference(const std::string& text) override {
    Tried.push_back(text);
    return Understood;
  }
  void BringToFront() override { ++Raised; }

  bool On = true, WindowOpen = true, Understood = true;
  std::vector<std::string> Tried;
  int Raised = 0;
};

}  // namespace

TEST(ClipboardWatchingTest, OnlyAnUnderstoodReferenceMovesAndRaises) {
  struct TCase {
    const char* What;
    bool Accept, On, WindowOpen, Understood;
    std::string Text;
    std::vector<std::string> Tried;
    int Raised;
  };
  // Each row gives the host flags, the clipboard text, the texts expected to reach GoToReference
  // and the expected number of raises. Angle-bracket markup is removed before a text is tried, and
  // a text left empty is never tried. For example, "John<25> 3:16" is tried as "John 3:16", while
  // "<25>" is not tried at all.
  const TCase cases[] = {
      {"a reference", true, true, true, true, "John 3:16", {"John 3:16"}, 1},
      {"markup stripped", true, true, true, true, "John<25> 3:16", {"John 3:16"}, 1},
      {"not understood", true, true, true, false, "hello", {"hello"}, 0},
      {"nothing left", true, true, true, true, "<25>", {}, 0},
      {"empty", true, true, true, true, "", {}, 0},
      {"no Bible window", true, true, false, true, "John 3:16", {}, 0},
      {"watching off", true, false, true, true, "John 3:16", {}, 0},
      {"the program's own copy", false, true, true, true, "John 3:16", {}, 0},
  };
  for (const TCase& c : cases) {
    TRecordingHost host;
    host.On = c.On;
    host.WindowOpen = c.WindowOpen;
    host.Understood = c.Understood;
    TClipboardWatching watching(host);
    int reads = 0;
    AcceptClipboardChange = c.Accept;
    const bool moved = watching.ClipboardChanged([&] {
      ++reads;
      return c.Text;
    });
    // AcceptClipboardChange is global state, so it goes back to true straight after the call so
    // that later cases start from accepting.
    AcceptClipboardChange = true;
    EXPECT_EQ(host.Tried, c.Tried) << c.What;
    EXPECT_EQ(host.Raised, c.Raised) << c.What;
    // The returned value is true exactly when the host was raised, which happens only for an
    // understood reference.
    EXPECT_EQ(moved, c.Raised == 1) << c.What;
    // Off or paused, the clipboard is not even read.
    EXPECT_EQ(reads, c.Accept && c.On ? 1 : 0) << c.What;
  }
}

namespace {

class MainFormClipboardTest : public TShellTest {
 protected:
  // The checks run straight after this write without waiting, so the move must happen while the
  // clipboard change is being reported.
  static void Copy(const QString& text) { QGuiApplication::clipboard()->setText(text); }
};

}  // namespace

TEST_F(MainFormClipboardTest, ACopiedReferenceMovesEveryWindowUnlessWatchingIsOff) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  form.OpenVersion(0);
  form.OpenVersion(2);
  // Versions 0 and 2 both open at book 1, chapter 1, verse 1.
  ASSERT_EQ(WindowPositions(form), (TPositions{{1, 1, 1}, {1, 1, 1}}));
  ASSERT_TRUE(GetOption(OptCheckClipboard));
  ASSERT_TRUE(Part<QToolButton>(form, "ToolButton19")->isChecked());

  Copy(QStringLiteral("Изход 1:2"));
  EXPECT_EQ(WindowPositions(form), (TPositions{{2, 1, 2}, {2, 1, 2}}));
  EXPECT_EQ(Part<TMySpinEdit>(form, "SpinEdit2")->Value(), 2);
  EXPECT_EQ(GlVIndex, 11);  // Genesis has 5 + 4 verses
  EXPECT_NE(form.BibleWindows().back()->BRichEdit1->Doc().ViewText.find(Cp("Битие стих 11")),
            std::string::npos);

  Copy(QStringLiteral("1:9"));  // the chapter's last verse, at most
  EXPECT_EQ(WindowPositions(form), (TPositions{{2, 1, 2}, {2, 1, 2}}));
  Copy(QStringLiteral("Битие 2:3"));
  EXPECT_EQ(WindowPositions(form), (TPositions{{1, 2, 3}, {1, 2, 3}}));
  // A long text and a word that names no reference both leave every window where it was.
  Copy(QStringLiteral("a list of groceries, longer than any reference"));
  Copy(QStringLiteral("молитва"));
  EXPECT_EQ(WindowPositions(form), (TPositions{{1, 2, 3}, {1, 2, 3}}));

  {
    // While this object lives, clipboard changes are not taken. The scope closes before the check,
    // so the pause covers only this copy.
    const TClipboardWatchPause ownCopy;  // the program's own copy
    Copy(QStringLiteral("Битие 1:4"));
  }
  EXPECT_EQ(WindowPositions(form), (TPositions{{1, 2, 3}, {1, 2, 3}}));

  Part<QToolButton>(form, "ToolButton19")->click();  // the switch turns option 0 off
  EXPECT_FALSE(GetOption(OptCheckClipboard));
  Copy(QStringLiteral("Битие 1:5"));
  EXPECT_EQ(WindowPositions(form), (TPositions{{1, 2, 3}, {1, 2, 3}}));
  Part<QToolButton>(form, "ToolButton19")->click();
  // Watching is back on. The same "Битие 1:5" text that was ignored while off now moves both
  // windows, even with the main window minimized.
  form.showMinimized();
  Copy(QStringLiteral("Битие 1:5"));
  EXPECT_EQ(WindowPositions(form), (TPositions{{1, 1, 5}, {1, 1, 5}}));
  EXPECT_FALSE(form.isMinimized());  // brought back to the front
  CloseAndEnd(started);
}
