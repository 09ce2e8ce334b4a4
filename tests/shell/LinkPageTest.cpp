// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "BibleForm.h"
#include "Cp1251.h"
#include "LinkForm.h"
#include "LinkOutline.h"
#include "MainForm.h"
#include "MessageList.h"
#include "MyRadioGroup.h"
#include "NoteForm.h"
#include "NoteStore.h"
#include "ProgramValues.h"
#include "RecordingDialogs.h"
#include "ShellFixture.h"

namespace {

class LinkPageTest : public TShellTest {
 protected:
  // Each test writes and reads LinkTree.txt in the program folder. The outline loads it at start
  // and writes it back at close.
  std::string TreeFile() const { return program.Dir() + "LinkTree.txt"; }
  TRecordingDialogs dialogs;
};

TEST_F(LinkPageTest, TheTreeLoadsAtStartAndADeleteConfirmedIsSavedAtClose) {
  // Each line is a name, a bar and a target. A leading tab puts the line under the line before it,
  // and an empty target makes a folder. That gives three nodes: the folder "Папка", the verse link
  // under it, and the top-level "Сайт".
  WriteFileBytes(TreeFile(),
                 Cp("Папка|\r\n\tБитие 2:3|Битие 2:3\r\nСайт|https://example.org/\r\n"));
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  EXPECT_EQ(Part<TLinkOutline>(form, "LinkOutline1")->NodeCount(), 3);
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton17")->isEnabled());
  // The first node is selected: a folder opens nothing.
  EXPECT_FALSE(Part<QToolButton>(form, "ToolButton18")->isEnabled());

  // topLevelItem(1) is "Сайт", the second top-level node. Selecting a node with a target turns
  // ToolButton18 on.
  Part<TLinkOutline>(form, "LinkOutline1")
      ->setCurrentItem(Part<TLinkOutline>(form, "LinkOutline1")->topLevelItem(1));
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton18")->isEnabled());
  // The recorded question is answered "no" first, so the count must stay 3. Then it is answered
  // "yes" and the count drops to 2.
  dialogs.Answer = false;
  Part<QToolButton>(form, "ToolButton16")->click();
  ASSERT_EQ(dialogs.Questions.size(), 1u);
  // The question is the ComfIdel text, then the node's name in quotes, then a question mark.
  EXPECT_EQ(dialogs.Questions[0], MessageText("ComfIdel") + " \"" + Cp("Сайт") + "\"?");
  EXPECT_EQ(Part<TLinkOutline>(form, "LinkOutline1")->NodeCount(), 3);
  dialogs.Answer = true;
  Part<QToolButton>(form, "ToolButton16")->click();
  EXPECT_EQ(Part<TLinkOutline>(form, "LinkOutline1")->NodeCount(), 2);

  CloseAndEnd(started);
  // Closing saved the tree without the deleted "Сайт" line. The folder and its child are written
  // in the same form they were read.
  EXPECT_EQ(ReadFileBytes(TreeFile()), Cp("Папка|\r\n\tБитие 2:3|Битие 2:3\r\n"));
}

TEST_F(LinkPageTest, ANewLinkComesFromTheDialogAndAVerseLinkMovesThere) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  // A verse link needs a Bible window to move. Without OpenVersion(0), BibleWindows().front()
  // below would have nothing to return.
  form.OpenVersion(0);
  EXPECT_FALSE(Part<QToolButton>(form, "ToolButton17")->isEnabled());

  // The click on ToolButton14 opens the dialog before the test goes on. This zero-delay timer runs
  // inside the dialog's event loop, so the lambda can find the dialog and fill it. An ASSERT
  // inside the lambda leaves only the lambda.
  QTimer::singleShot(0, [] {
    TLinkForm1* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TLinkForm1*>(w)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->RadioGroup1->isEnabled());
    dialog->Edit1->setText(QStringLiteral("Стих"));
    dialog->Edit2->setText(QStringLiteral("Битие 2:3"));
    // Accepting with a name and a verse adds one node. That node is the only one, since the tree
    // started empty.
    dialog->accept();
  });
  Part<QToolButton>(form, "ToolButton14")->click();
  EXPECT_EQ(Part<TLinkOutline>(form, "LinkOutline1")->NodeCount(), 1);
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton17")->isEnabled());
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton18")->isEnabled());

  Part<QToolButton>(form, "ToolButton18")->click();
  EXPECT_EQ(GlVIndex, 8);
  EXPECT_EQ(form.BibleWindows().front()->Chapter, 2);
  EXPECT_EQ(form.BibleWindows().front()->Verse, 3);

  CloseAndEnd(started);
  // The saved line has no tab, because the new node is at the top level.
  EXPECT_EQ(ReadFileBytes(TreeFile()), Cp("Стих|Битие 2:3\r\n"));
}

}  // namespace
