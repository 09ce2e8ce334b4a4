// SPDX-License-Identifier: GPL-2.0-or-later
// The program's own message dialogs: notices, yes/no questions and the warning about long lists.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "Application.h"
#include "DataSetWriter.h"
#include "ListMessageForm.h"
#include "MessageDialogs.h"
#include "MessageList.h"
#include "MsgForm.h"
#include "Orvella40.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "RecordingBoxes.h"
#include "TestProgram.h"

namespace {

// Runs `steps` once the next modal dialog is up; they must close it.
void WhenShown(std::function<void()> steps) {
  // A zero-delay single shot runs only once control reaches an event loop, which here is the loop
  // of the modal dialog about to open. Steps that leave the dialog open would keep the call that
  // showed it from returning.
  QTimer::singleShot(0, std::move(steps));
}

// Return goes to whichever widget has focus, as a real key press would, or to the dialog itself
// when nothing has focus, so the dialog's default button answers.
void PressEnter(QWidget* dialog) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                          &press);
}

// A click answers by its button whatever the default, Button1 meaning yes and Button2 no. Enter
// answers yes when DefaultButton is 0 and no when it is 1.
TEST(MsgFormTest, AQuestionIsAnsweredByEitherButtonAndEnterAnswersTheDefault) {
  TMsgForm1 form;
  const struct {
    int DefaultButton;
    QPushButton* Pressed;  // null: Enter
    bool Yes;
  } cases[] = {
      {0, form.Button1, true},  {0, form.Button2, false}, {1, form.Button1, true},
      {1, form.Button2, false}, {0, nullptr, true},       {1, nullptr, false},
  };
  for (const auto& c : cases) {
    // The steps capture c by reference, which holds because they run inside AskYesNo before the
    // loop moves on.
    WhenShown([&] {
      if (c.Pressed != nullptr)
        c.Pressed->click();
      else
        PressEnter(&form);
    });
    EXPECT_EQ(form.AskYesNo("?", c.DefaultButton), c.Yes)
        << c.DefaultButton << " " << (c.Pressed ? c.Pressed->objectName().toStdString() : "Enter");
    // Answering hides the form, so the same form serves the next case.
    EXPECT_FALSE(form.isVisible());
  }
}

// A notice centres its one button at (width - button) / 2. A question splits the spare width into
// three equal gaps: with a width of 300 and a button of 75, the gap is 50 and the buttons sit at
// 50 and 175.
TEST(MsgFormTest, TheButtonsArePlacedForANoticeAndForAQuestion) {
  // The dialog takes its window title from the application's title.
  TApplication::Instance()->SetTitle(QStringLiteral("Orvella 4.0"));
  TMsgForm1 form;
  const int width = TMsgForm1::DesignedWidth;
  const int button = TMsgForm1::ButtonWidth;

  WhenShown([&] {
    EXPECT_FALSE(form.Button2->isVisible());
    EXPECT_EQ(form.Button1->x(), (width - button) / 2);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Orvella 4.0"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Да"));
    form.Button1->click();
  });
  form.ShowMessageText("\xC4\xE0");  // "Да" in Windows-1251

  WhenShown([&] {
    const int gap = (width - 2 * button) / 3;
    EXPECT_TRUE(form.Button2->isVisible());
    EXPECT_EQ(form.Button1->x(), gap);
    EXPECT_EQ(form.Button2->x(), gap + gap + button);
    EXPECT_EQ(form.height(), TMsgForm1::DesignedHeight);
    form.Button2->click();
  });
  form.AskYesNo("Short", 0);
}

// Sixty words cannot fit on one line, so the label must wrap within its fixed, centred width. It
// grows to more than two lines without reaching below the top of Panel2, where the buttons are.
TEST(MsgFormTest, ALongTextWrapsWithinTheLabelWidthAndStaysInView) {
  TMsgForm1 form;
  std::string longText;
  for (int i = 0; i < 60; ++i)
    longText += "word ";
  WhenShown([&] {
    EXPECT_EQ(form.Label1->width(), TMsgForm1::LabelWidth);
    EXPECT_EQ(form.Label1->x(), (TMsgForm1::DesignedWidth - TMsgForm1::LabelWidth) / 2);
    EXPECT_GT(form.Label1->height(), 2 * form.Label1->fontMetrics().height());
    // The whole text lies above the buttons.
    EXPECT_GE(form.Label1->y(), 0);
    EXPECT_LE(form.Label1->geometry().bottom(), form.Panel2->y());
    form.Button1->click();
  });
  form.ShowMessageText(longText);
}

// A history list of a given length.
struct TCountedList : THistoryListRef {
  explicit TCountedList(int count) : Count(count) {}
  int ListCount() const override { return Count; }
  void ClearList() override { Count = 0; }
  int Count;
};

// The warning text is built from the three keyed messages written here. TearDown frees the loaded
// list so each test loads its own.
class ListMessageFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(program.Dir() + "Messages.txt",
                   "there_are=There are\r\nelements_in=entries in the list of\r\n"
                   "must_delete=Clear it.\r\n");
    LoadMessageList(program.Dir());
  }
  void TearDown() override { FreeMessageList(); }

  TTestProgram program;
  TRecordingPrompts prompts;
  TListMessageForm1 form;
};

// The warning appears only when the list holds more entries than MaxListCount. Edit1 shows the
// current limit, and Button2 closes the dialog without clearing the list or changing the limit.
TEST_F(ListMessageFormTest, AListOfExactlyTheLimitIsNoMatterOneMoreIsWarnedAbout) {
  MaxListCount = 3;
  TCountedList list(3);
  // shown is set only inside the queued steps, so it stays false if the dialog never opened.
  bool shown = false;
  form.CheckListLength(list, "searched words");
  EXPECT_FALSE(form.isVisible());

  list.Count = 4;
  WhenShown([&] {
    shown = form.isVisible();
    EXPECT_EQ(form.Memo1->toPlainText(),
              QStringLiteral("There are 4 entries in the list of searched words.\nClear it."));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("3"));
    form.Button2->click();
  });
  form.CheckListLength(list, "searched words");
  EXPECT_TRUE(shown);
  EXPECT_EQ(list.Count, 4);  // OK keeps the list
  EXPECT_EQ(MaxListCount, 3);
}

// Button1 clears the list at once, and the number typed in Edit1, here 50, becomes MaxListCount
// for later checks.
TEST_F(ListMessageFormTest, ClearNowEmptiesTheListAndANewLimitCountsFromTheNextCheck) {
  MaxListCount = 200;
  TCountedList list(250);
  WhenShown([&] {
    form.Edit1->setText(QStringLiteral("50"));
    form.Button1->click();
  });
  form.CheckListLength(list, "opened verses");
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(MaxListCount, 50);

  // A limit that is no number of entries keeps the one before, however the dialog closes.
  for (const char* typed : {"abc", "", "-5", "12x"}) {
    // 51 entries exceed the limit of 50, so each pass opens the dialog. reject closes it without
    // either button, and the list keeps its length.
    TCountedList longer(51);
    WhenShown([&] {
      form.Edit1->setText(QString::fromUtf8(typed));
      form.reject();
    });
    form.CheckListLength(longer, "opened verses");
    EXPECT_EQ(MaxListCount, 50) << typed;
    EXPECT_EQ(longer.Count, 51);
  }
}

// Starting the whole program needs a standard structure and the abbreviation file in its
// directory. While the program lives, the free AskYesNo goes to its TMsgForm1.
TEST_F(ListMessageFormTest, TheProgramInstallsItsDialogsForKeyedMessages) {
  WriteStandardStructure(program.Dir(), SmallStandardStructure({}));
  std::filesystem::copy(std::string(ORVELLA_DATA_DIR) + "/Abrevs.txt",
                        program.Dir() + "Abrevs.txt");
  TStartOptions options;
  options.ProgramDir = program.Dir();
  // The program is held by unique_ptr so it can be destroyed in the middle of the test.
  auto started = std::make_unique<TOrvellaProgram>(options);
  TMsgForm1* msgForm = started->MsgForm1();
  WhenShown([&] {
    EXPECT_TRUE(msgForm->isVisible());
    msgForm->Button2->click();
  });
  EXPECT_FALSE(AskYesNo("?", 0));
  started.reset();
  // Without the program the plain boxes answer again.
  TRecordingBoxes boxes;
  ShowMessageText("\xC4\xE0");
  // The recorded message is the text after conversion from Windows-1251.
  EXPECT_EQ(boxes.Messages, std::vector<QString>{QStringLiteral("Да")});
}

}  // namespace
