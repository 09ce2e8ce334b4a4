// SPDX-License-Identifier: GPL-2.0-or-later
// Skylet's window and server in this process, its clients other programs on the test's bus.

#include <gtest/gtest.h>

#include <QScreen>
#include <QScrollBar>

#include <string>

#include "Cp1251.h"
#include "Dde.h"
#include "DdeServer.h"
#include "FontSpec.h"
#include "MyIniFile.h"
#include "OnTopForm.h"
#include "OtherProgram.h"
#include "Settings.h"
#include "TestProgram.h"

namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// A chapter as Orvella sends it: title and chapter lines, then every verse on a row of its own.
QString Chapter(int verses) {
  QString text = QStringLiteral("Genesis\r\nChapter 1\r\n");
  for (int k = 1; k <= verses; ++k)
    text += QStringLiteral("\r\n%1 And God said, Let there be light: and there was light.").arg(k);
  return text;
}

class OnTopFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to be registered before any client can reach the Skylet service, so a failure
    // here aborts the test instead of letting every later poke time out.
    ASSERT_TRUE(form.RegisterServer());
    // The client talks over the other program's bus connection, so each poke reaches the form as
    // it would from a separate process.
    client.SetConnection(other.Connection());
  }

  TDdeResult Poke(const char* item, const QString& data) {
    return Answer(client.PokeData(QLatin1String(item), data));
  }
  TDdeResult Execute(const QString& command) { return Answer(client.ExecuteMacro(command)); }
  int CaretPosition() const { return form.Memo1->textCursor().position(); }
  // The caret's row lies inside the box's visible area.
  bool CaretInView() const {
    return form.Memo1->viewport()->rect().contains(form.Memo1->cursorRect());
  }

  TTestProgram program;  // the settings the window's placement is kept in
  TForm1 form;
  TOtherProgram other;
  TDdeClientConv client{QStringLiteral("Skylet"), QStringLiteral("DdeServerConv1")};
};

}  // namespace

TEST_F(OnTopFormTest, StartedAloneItShowsForm1AndMemo1AboveOtherWindows) {
  EXPECT_EQ(form.objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form.Memo1->objectName(), QStringLiteral("Memo1"));
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Memo1"));
  EXPECT_TRUE(form.Memo1->isReadOnly());
  // LastPos starts at 0, which is why a Restore before any GoToPos marks the first character.
  EXPECT_EQ(form.LastPos, 0);
  // The caption item can also be requested, and before any poke it answers with the program's
  // default caption.
  EXPECT_EQ(Answer(client.RequestData(QStringLiteral("SetCaption"))).Data, U("Издание 1938 г."));
  EXPECT_EQ(form.DdeServerConv1->Service(), QStringLiteral("Skylet"));
}

TEST_F(OnTopFormTest, TwoGoToPosLeaveTheCaretAndLastPosAtTheSecondAndInView) {
  form.resize(300, 150);
  form.show();
  ASSERT_TRUE(Poke("SetText", Chapter(120)).Ok());
  // The title, the chapter line and the blank line make 3 blocks, and the 120 verses make 123.
  EXPECT_EQ(form.Memo1->document()->blockCount(), 123);
  const int length = form.MemoText().Length();
  // MemoText keeps the CR LF text as sent, so GoToPos offsets and LastPos count both characters of
  // every line break.
  ASSERT_EQ(length, Chapter(120).size());

  // Near the end, then back near the start: each place is brought into view in turn.
  ASSERT_TRUE(Poke("GoToPos", QString::number(length - 5)).Ok());
  EXPECT_TRUE(CaretInView());
  // A scroll value above 0 shows the box really scrolled down to reach the end.
  EXPECT_GT(form.Memo1->verticalScrollBar()->value(), 0);
  ASSERT_TRUE(Poke("GoToPos", QStringLiteral("30")).Ok());
  EXPECT_EQ(form.LastPos, 30);
  // "Genesis" CR LF "Chapter 1" CR LF CR LF: offset 30 is the box's 27.
  EXPECT_EQ(CaretPosition(), 27);
  EXPECT_FALSE(form.Memo1->textCursor().hasSelection());
  EXPECT_TRUE(CaretInView());

  // Beyond the text: the end; inside a line break: that line's end; before it: the start.
  const struct {
    const char* Offset;
    int LastPos;
  } cases[] = {{"999999999", length}, {"8", 7}, {"-4", 0}, {"2147483647", length}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Poke("GoToPos", QLatin1String(c.Offset)).Ok());
    EXPECT_EQ(form.LastPos, c.LastPos) << c.Offset;
  }
}

TEST_F(OnTopFormTest, RestoreMarksOneCharacterAtLastPos) {
  ASSERT_TRUE(Poke("SetText", QStringLiteral("abc\r\ndef")).Ok());
  form.showMinimized();
  // Before any GoToPos: the first character.
  ASSERT_TRUE(Execute(QStringLiteral("Restore")).Ok());
  EXPECT_FALSE(form.isMinimized());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Memo1->textCursor().selectedText(), QStringLiteral("a"));

  ASSERT_TRUE(Poke("GoToPos", QStringLiteral("6")).Ok());
  ASSERT_TRUE(Execute(QStringLiteral("Restore")).Ok());
  // Offset 6 is "e" in "abc" CR LF "def", and without the CR it is box position 5.
  EXPECT_EQ(form.Memo1->textCursor().selectionStart(), 5);
  EXPECT_EQ(form.Memo1->textCursor().selectedText(), QStringLiteral("e"));
}

TEST_F(OnTopFormTest, OnlyMacroLinesThatAreExactlyRestoreRestore) {
  ASSERT_TRUE(Poke("SetText", QStringLiteral("abc")).Ok());
  form.showMinimized();
  // Case, a leading space and a trailing space each spoil a line, and "Show" is not a command
  // here. So nothing restores, and no selection appears.
  ASSERT_TRUE(Execute(QStringLiteral("restore\r\n Restore\r\nRestore \r\nShow")).Ok());
  EXPECT_TRUE(form.isMinimized());
  EXPECT_FALSE(form.Memo1->textCursor().hasSelection());

  // One exact "Restore" line is enough, and a repeated line or a trailing empty line does no harm.
  ASSERT_TRUE(Execute(QStringLiteral("Show\r\nRestore\r\nRestore\r\n")).Ok());
  EXPECT_FALSE(form.isMinimized());
  EXPECT_EQ(form.Memo1->textCursor().selectedText(), QStringLiteral("a"));
}

TEST_F(OnTopFormTest, TheFontAndCaptionItemsAndBadNumbersForThem) {
  ASSERT_TRUE(Poke("SetCaption", U(" Синодален превод")).Ok());
  ASSERT_TRUE(Poke("SetFont", QStringLiteral("DejaVu Serif")).Ok());
  ASSERT_TRUE(Poke("SetFontSize", QStringLiteral("24")).Ok());
  EXPECT_EQ(form.windowTitle(), U(" Синодален превод"));
  EXPECT_EQ(form.Memo1->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(form.Memo1->font().pointSize(), 24);

  // What is not a decimal integer, and sizes no screen shows, change nothing.
  for (const char* bad : {"", "abc", "12pt", "0x10", "99999999999", "0", "-12", "100000"})
    EXPECT_TRUE(Poke("SetFontSize", QLatin1String(bad)).Ok()) << bad;
  EXPECT_EQ(form.Memo1->font().pointSize(), 24);
  ASSERT_TRUE(Poke("SetFontCharSet", QStringLiteral("161")).Ok());
  // "Greek" is not a number, so the code page set by the numeric poke before it stays in force.
  ASSERT_TRUE(Poke("SetFontCharSet", QStringLiteral("Greek")).Ok());
  EXPECT_EQ(form.TextCodePage(), TCodePage::Windows1253);
}

TEST_F(OnTopFormTest, GoToPosIgnoresWhatIsNotANumber) {
  ASSERT_TRUE(Poke("SetText", QStringLiteral("abc\r\ndef")).Ok());
  ASSERT_TRUE(Poke("GoToPos", QStringLiteral("5")).Ok());
  // "99999999999" overflows an int and is ignored, unlike "2147483647", which parses and is
  // clamped. So LastPos stays 5, and the caret stays at box position 4, the "d".
  for (const char* bad : {"", "abc", "5x", "0x2", "99999999999", "1.5"}) {
    ASSERT_TRUE(Poke("GoToPos", QLatin1String(bad)).Ok()) << bad;
    EXPECT_EQ(form.LastPos, 5) << bad;
    EXPECT_EQ(CaretPosition(), 4) << bad;
  }
}

TEST_F(OnTopFormTest, TheTextReadsInTheCharacterSetOfItsFontAndTheCaptionInTheProgramsOwn) {
  ASSERT_TRUE(Poke("SetFontCharSet", QString::number(GREEK_CHARSET)).Ok());
  ASSERT_TRUE(Poke("SetText", U("Κατά Ιωάννην 1\r\n1 Εν αρχή ην ο λόγος")).Ok());
  ASSERT_TRUE(Poke("SetCaption", U(" Гръцки")).Ok());
  // The text is read through the font's character set and shown with CR LF turned into single
  // newlines, while the caption is not affected by the font's character set.
  EXPECT_EQ(form.Memo1->toPlainText(), U("Κατά Ιωάννην 1\n1 Εν αρχή ην ο λόγος"));
  EXPECT_EQ(form.windowTitle(), U(" Гръцки"));

  ASSERT_TRUE(Poke("SetFontCharSet", QString::number(RUSSIAN_CHARSET)).Ok());
  ASSERT_TRUE(Poke("SetText", U("Битие 1\r\n1 В началото")).Ok());
  EXPECT_EQ(form.Memo1->toPlainText(), U("Битие 1\n1 В началото"));
  // Letters the character set lacks cannot be drawn in it.
  ASSERT_TRUE(Poke("SetText", U("Λόγος")).Ok());
  // Each of the five Greek letters missing from the Russian set becomes one "?".
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("?????"));
}

TEST_F(OnTopFormTest, PokesToOtherItemsFailAndChangeNothing) {
  ASSERT_TRUE(Poke("SetText", QStringLiteral("abc")).Ok());
  // Item names match exactly, so case, a trailing space and an empty name are all unknown items.
  for (const char* item : {"SetLetters", "settext", "SetText ", "CloseOnTop", ""})
    EXPECT_EQ(Poke(item, QStringLiteral("xyz")).ErrorName, QLatin1String(DdeErrorUnknownItem))
        << item;
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("abc"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
}

TEST_F(OnTopFormTest, TheLongestTextIsShownAndLongerTextIsRefused) {
  form.show();
  // Showing a million characters takes a while in a sanitizer build.
  client.SetTimeout(120000);
  QString longest;
  while (longest.size() < DdeMaxDataLength)
    longest += QStringLiteral("a\r\n\r\r\nbc\n");
  longest.truncate(DdeMaxDataLength);
  ASSERT_TRUE(Poke("SetText", longest).Ok());
  ASSERT_TRUE(Poke("GoToPos", QStringLiteral("2147483647")).Ok());
  EXPECT_EQ(form.LastPos, form.MemoText().Length());
  EXPECT_TRUE(CaretInView());

  // A text one character over the limit is refused with the too-long error before the box changes.
  EXPECT_EQ(Poke("SetText", QString(DdeMaxDataLength + 1, u'x')).ErrorName,
            QLatin1String(DdeErrorTooLong));
  // After the refused poke the box still holds the previous text, and MemoText's box form matches
  // it in length.
  EXPECT_EQ(form.MemoText().BoxText().size(), form.Memo1->toPlainText().size());
  ASSERT_TRUE(Poke("SetText", QStringLiteral("short")).Ok());
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("short"));
}

TEST_F(OnTopFormTest, AConversationShowsTheWindowAndItsEndEndsTheProgramEvenWhenHidden) {
  int terminate = 0;
  // Terminate is counted rather than acted on, so the test can check how often the end of the
  // program was asked for.
  QObject::connect(&form, &TForm1::Terminate, [&terminate] { ++terminate; });
  ASSERT_FALSE(form.isVisible());
  int opened = 0;
  QObject::connect(&client, &TDdeClientConv::Opened, [&opened] { ++opened; });
  client.OpenLink();
  // Opening a conversation shows the hidden form, unminimized.
  ASSERT_TRUE(WaitUntil([&] { return opened == 1; }));
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.isMinimized());

  // Closing the link still ends the program after the window has been minimized and then hidden.
  form.showMinimized();
  form.hide();
  client.CloseLink();
  EXPECT_TRUE(WaitUntil([&] { return terminate == 1; }));
}

TEST_F(OnTopFormTest, OnlyTheLastConversationsEndEndsTheProgramAlsoWhenItsClientVanishes) {
  int terminate = 0;
  QObject::connect(&form, &TForm1::Terminate, [&terminate] { ++terminate; });
  TOtherProgram script;
  ASSERT_TRUE(script.Open(QStringLiteral("Skylet")));
  client.OpenLink();
  ASSERT_TRUE(WaitUntil([&] { return client.IsOpen(); }));
  // The script's conversation and the client's are both counted by the server.
  ASSERT_EQ(form.DdeServerConv1->Conversations().size(), 2);

  client.CloseLink();
  ASSERT_TRUE(WaitUntil([&] { return form.DdeServerConv1->Conversations().size() == 1; }));
  // Closing one of two conversations must not end the program.
  EXPECT_EQ(terminate, 0);
  // Leave drops the script from the bus without closing its conversation, and the server treats
  // that as the conversation's end.
  script.Leave();
  EXPECT_TRUE(WaitUntil([&] { return terminate == 1; }));
}

TEST_F(OnTopFormTest, ThePlacementIsReadWhenCreatedAndWhenAConversationOpens) {
  TMyIniFile& ini = Settings();
  ini.WriteInteger("MainWindow", "WindowState", 0);
  ini.WriteInteger("MainWindow", "Top", 40);
  ini.WriteInteger("MainWindow", "Left", 30);
  ini.WriteInteger("MainWindow", "Width", 420);
  ini.WriteInteger("MainWindow", "Height", 260);
  // A new form reads its size and position from the settings in its constructor.
  TForm1 second;
  EXPECT_EQ(second.size(), QSize(420, 260));
  EXPECT_EQ(second.pos(), QPoint(30, 40));

  second.resize(500, 300);
  // WritePlacement stores the current size together with the window state.
  second.WritePlacement();
  EXPECT_EQ(ini.ReadInteger("MainWindow", "Width", 0), 500);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "WindowState", -1), 0);

  // The conversation opens with the placement the settings hold.
  ini.WriteInteger("MainWindow", "Width", 380);
  // Opening a conversation reads the placement again, so the width written after the form was
  // built takes effect.
  client.OpenLink();
  ASSERT_TRUE(WaitUntil([&] { return client.IsOpen(); }));
  EXPECT_EQ(form.width(), 380);

  // A place that another screen left behind comes back within this one.
  ini.WriteInteger("MainWindow", "Left", 30000);
  ini.WriteInteger("MainWindow", "Top", -30);
  TForm1 third;
  // A left of 30000 and a top of −30 are moved so the whole window lies within the screen's
  // available area.
  EXPECT_TRUE(third.screen()->availableGeometry().contains(QRect(third.pos(), third.size())));
}
