// SPDX-License-Identifier: GPL-2.0-or-later
// Clipboard watching against real copies of another program: xclip on a virtual X server. Only
// the xcb platform sees another process's clipboard, so these tests run (as the ctest test
// ClipboardX11Test) under xvfb-run with QT_QPA_PLATFORM=xcb, and skip anywhere else. They check
// the move of the windows, not the raise: a window manager may refuse that.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QToolButton>

#include <memory>

#include "BibleForm.h"
#include "ClipboardWatch.h"
#include "EventWaits.h"
#include "MainForm.h"
#include "ShellFixture.h"

namespace {

class ClipboardX11Test : public TShellTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "another program's clipboard is seen only on X11";
    TShellTest::SetUp();
    connect = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                               [this] { ++changes; });
  }
  void TearDown() override {
    QObject::disconnect(connect);
    for (auto& xclip : copies) {
      xclip->kill();
      xclip->waitForFinished();
    }
  }

  // Another program (xclip) copies `data` as `target` and holds the clipboard until it is
  // replaced; returns once this program has heard of the change.
  void CopyElsewhere(const QByteArray& data,
                     const QString& target = QStringLiteral("UTF8_STRING")) {
    const int before = changes;
    auto xclip = std::make_unique<QProcess>();
    xclip->start(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                  QStringLiteral("-quiet"), QStringLiteral("-t"), target});
    ASSERT_TRUE(xclip->waitForStarted());
    xclip->write(data);
    xclip->closeWriteChannel();
    copies.push_back(std::move(xclip));
    ASSERT_TRUE(WaitUntil([&] { return changes > before; }, 10000)) << "no change heard";
  }

  // Lets the events of a change run out.
  static void Settle() {
    WaitUntil([] { return false; }, 300);
  }

  QMetaObject::Connection connect;
  int changes = 0;
  std::vector<std::unique_ptr<QProcess>> copies;
};

}  // namespace

TEST_F(ClipboardX11Test, AnotherProgramsReferenceMovesEveryWindowAndTheProgramsOwnCopyDoesNot) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  form.OpenVersion(0);
  form.OpenVersion(4);

  CopyElsewhere(QByteArray("Изход 1:2"));
  EXPECT_TRUE(WaitUntil([&] { return WindowPositions(form) == TPositions{{2, 1, 2}, {2, 1, 2}}; }));

  // The program's own copy (the clipboard is then the program's) moves nothing.
  QGuiApplication::clipboard()->setText(QStringLiteral("Битие 1:3"));
  Settle();
  EXPECT_EQ(WindowPositions(form), (TPositions{{2, 1, 2}, {2, 1, 2}}));

  // With the toolbar switch up, copies are ignored.
  Part<QToolButton>(form, "ToolButton19")->click();
  CopyElsewhere(QByteArray("Битие 2:1"));
  Settle();
  EXPECT_EQ(WindowPositions(form), (TPositions{{2, 1, 2}, {2, 1, 2}}));
  Part<QToolButton>(form, "ToolButton19")->click();
  CopyElsewhere(QByteArray("Битие 2:4"));
  EXPECT_TRUE(WaitUntil([&] { return WindowPositions(form) == TPositions{{1, 2, 4}, {1, 2, 4}}; }));
  CloseAndEnd(started);
}

TEST_F(ClipboardX11Test, ContentOfAnySizeOrKindIsReadWithinTheRulesOrIgnored) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  form.OpenVersion(0);
  const TPositions start = WindowPositions(form);

  QByteArray megabyte(1 << 20, '1');
  megabyte.prepend("Битие 2:3 ");
  CopyElsewhere(megabyte);
  CopyElsewhere(QByteArray("\x89PNG\r\n\x1a\n not really an image", 27),
                QStringLiteral("image/png"));
  CopyElsewhere(QByteArray("\xff\xfe\xc0\x80\xed\xa0\x80 words"));  // no valid UTF-8
  Settle();
  EXPECT_EQ(WindowPositions(form), start);

  // Still watching, and at once.
  CopyElsewhere(QByteArray("Битие 2:3"));
  EXPECT_TRUE(WaitUntil([&] { return WindowPositions(form) == TPositions{{1, 2, 3}}; }));
  CloseAndEnd(started);
}
