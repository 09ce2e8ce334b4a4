// SPDX-License-Identifier: GPL-2.0-or-later
// The dictionary and picture windows as the running program uses them.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <filesystem>

#include "BibleComboBox.h"
#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "Cp1251.h"
#include "Dde.h"
#include "DdeClient.h"
#include "Dic_Form.h"
#include "EventWaits.h"
#include "IndexFixture.h"
#include "LargeListBox.h"
#include "MainForm.h"
#include "PictureForm.h"
#include "QtText.h"
#include "RecordingDialogs.h"
#include "ShellFixture.h"

namespace {

using MainFormDictionaryTest = TShellTest;

// The letter set passed to the Latin-word dictionaries: lowercase then uppercase bytes.
const std::string Latin = ByteRange('a', 'z') + ByteRange('A', 'Z');

}  // namespace

TEST_F(MainFormDictionaryTest, TheWindowsOpenAtStartAsTheyWereAtTheLastClose) {
  // "lion" has two explanations. The start shows the first one, and reopening from the menu shows
  // the second.
  WriteDictionary(program.Dir() + "Dictionaries/a.ind", "Animals", Latin,
                  {{"lion", {"a cat", "a king"}}});
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::red);
  std::filesystem::create_directories(program.Dir() + "Pictures");
  ASSERT_TRUE(image.save(Utf8Text(program.Dir() + "Pictures/lion.png")));
  WriteFileBytes(program.Dir() + "Pictures/DicPictures.txt", "lion=lion.png\r\n");
  // These settings reopen both windows at start, with "lion" in the dictionary's box.
  WriteFileBytes(program.IniFile(),
                 "[MainWindow]\r\nIsDicVizible=1\r\nIsPictureShown=1\r\n"
                 "[DicForm]\r\nText=lion\r\nCurrentWord=2\r\nPicFile=0\r\n");

  auto started = Start();
  auto* dictionary = started->Dic_Form1();
  auto* pictures = started->PictureForm1();
  ASSERT_NE(dictionary, nullptr);
  ASSERT_NE(pictures, nullptr);
  EXPECT_TRUE(dictionary->isVisible());
  EXPECT_EQ(dictionary->LargeListBox1->Text(), "lion");
  EXPECT_EQ(dictionary->ViewText(), "lion\r\na cat");
  EXPECT_TRUE(pictures->isVisible());
  EXPECT_EQ(pictures->Word(), "lion");
  EXPECT_TRUE(pictures->HasPicture());
  // The picture window sizes itself to its picture.
  EXPECT_EQ(pictures->Image1->pixmap().size(), QSize(30, 20));
  // The picture window takes the height of its size hint, which follows the 30 by 20 picture.
  EXPECT_EQ(pictures->height(), pictures->sizeHint().height());

  // The menu shows the window with the number kept at its close.
  dictionary->hide();
  // The window is hidden first, so the menu item has to show it again.
  Part<QAction>(*started->Orvella2Form1(), "Dictionary1")->trigger();
  EXPECT_TRUE(dictionary->isVisible());
  EXPECT_EQ(dictionary->ViewText(), "lion\r\na king");
  CloseAndEnd(started);

  // These values were written by the close just above, so they reflect the windows' state at that
  // moment.
  const TMyIniFile ini = Ini();
  EXPECT_TRUE(ini.ReadBool("MainWindow", "IsDicVizible", false));
  EXPECT_TRUE(ini.ReadBool("MainWindow", "IsPictureShown", false));
  EXPECT_EQ(ini.ReadString("DicForm", "Text", ""), "lion");
  // Only the existence of Top is checked. This shows the picture window's position was saved.
  EXPECT_TRUE(ini.ValueExists("PictureForm", "Top"));
}

TEST_F(MainFormDictionaryTest, ThePictureItemShowsTheCurrentPictureOrSaysThereIsNone) {
  TRecordingDialogs dialogs;
  auto started = Start();
  Part<QAction>(*started->Orvella2Form1(), "Picture1")->trigger();
  // No Pictures folder was written, so there is no picture for the current word. The item gives
  // one message and leaves the window hidden.
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(ProgramText(dialogs.Messages[0]), QStringLiteral("Няма илюстрация за тази дума."));
  EXPECT_FALSE(started->PictureForm1()->isVisible());
  CloseAndEnd(started);
  // The default is true, so the key must have been written false.
  EXPECT_FALSE(Ini().ReadBool("MainWindow", "IsPictureShown", true));
}

TEST_F(MainFormDictionaryTest, TheMenuNamesTheDictionariesInTheInterfaceLanguage) {
  // Language=1 gives the English texts expected below: the title, the tooltips and the renamed
  // dictionary.
  WriteFileBytes(program.IniFile(), "[MainWindow]\r\nLanguage=1\r\n");
  // The file's own title differs from the menu text expected below. The language replaces this
  // title with its own name for the dictionary.
  WriteDictionary(program.Dir() + "Dictionaries/h.ind", "Strongs Real Hebrew Bible Dictionary",
                  ByteRange('0', '9'), {{"07225", {"beginning"}}});
  WriteDictionary(program.Dir() + "Dictionaries/o.ind", "Our own", Latin, {{"ox", {"strong"}}});
  auto started = Start();
  auto* dictionary = started->Dic_Form1();
  Part<QAction>(*started->Orvella2Form1(), "Dictionary1")->trigger();
  std::vector<QString> items;
  for (QAction* action : dictionary->DicMenu->actions())
    items.push_back(action->text());
  // A dictionary the language does not name keeps its title.
  EXPECT_EQ(items, (std::vector<QString>{"Our own", "Strong's Hebrew Dictionary"}));
  // Before any word is explained, the title is the window's own. After ExplainWord it becomes the
  // dictionary's title.
  EXPECT_EQ(dictionary->windowTitle(), "Dictionary");
  EXPECT_EQ(dictionary->ToolButton4->toolTip(), "Another explanation");
  EXPECT_EQ(started->PictureForm1()->ToolButton2->toolTip(), "Next picture");
  dictionary->ExplainWord("ox");
  EXPECT_EQ(dictionary->windowTitle(), "Our own");
  CloseAndEnd(started);
}

TEST_F(MainFormDictionaryTest, AWordOfTheDictionaryIsShownInTheWordPanel) {
  WriteDictionary(program.Dir() + "Dictionaries/b.ind", "Bulgarian", ByteRange(0xC0, 0xFF),
                  {{Cp("бог"), {Cp("Бог")}}});
  // ShowFinder=0 starts with the word panel hidden. Seeing Panel1 visible later shows that the
  // command opened it.
  WriteFileBytes(program.IniFile(), "[MainWindow]\r\nShowFinder=0\r\n");
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  form.OpenVersion(0);
  auto* dictionary = started->Dic_Form1();
  dictionary->ExplainWord(Cp("бог"));
  // The command puts the word in the word box, presses ToolButton12 and selects the first page of
  // PageControl1.
  dictionary->BibleWSearch1->trigger();
  EXPECT_EQ(form.WordBoxText(), QStringLiteral("бог"));
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton12")->isChecked());
  EXPECT_TRUE(Part<QWidget>(form, "Panel1")->isVisibleTo(&form));
  EXPECT_EQ(Part<QTabWidget>(form, "PageControl1")->currentIndex(), 0);
  CloseAndEnd(started);
}

TEST_F(MainFormDictionaryTest, AWordPokedIntoExplaneIsExplained) {
  WriteDictionary(program.Dir() + "Dictionaries/b.ind", "Bulgarian", ByteRange(0xC0, 0xFF),
                  {{Cp("бог"), {Cp("Бог, Създателят")}}});
  auto started = Start();
  auto* dictionary = started->Dic_Form1();
  ASSERT_FALSE(dictionary->isVisible());
  {
    // Another program's connection, as a client on the bus would come.
    const QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("explane"));
    TDdeClientConv client(ProgramDdeService(), QStringLiteral("DdeServerConv1"));
    client.SetConnection(other);
    TDdeCall call = client.PokeData(QStringLiteral("Explane"), QStringLiteral("Бог"));
    // WaitUntil keeps events running so the program can take the poke. Wait then only reads the
    // finished result.
    ASSERT_TRUE(WaitUntil([&call] { return call.IsFinished(); }));
    const TDdeResult result = call.Wait();
    EXPECT_TRUE(result.Ok()) << result.ErrorMessage.toStdString();
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("explane"));
  EXPECT_TRUE(dictionary->isVisible());
  // The word was poked as "Бог" but is found under the dictionary's "бог" entry.
  EXPECT_EQ(dictionary->LargeListBox1->Text(), Cp("бог"));
  EXPECT_EQ(dictionary->ViewText(), Cp("бог\r\nБог, Създателят"));
  CloseAndEnd(started);
}

TEST_F(MainFormDictionaryTest, TheBibleWindowsCommandsExplainTheSelectedWord) {
  WriteDictionary(program.Dir() + "Dictionaries/b.ind", "Bulgarian", ByteRange(0xC0, 0xFF),
                  {{Cp("стих"), {Cp("Стих: част от глава")}}});
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  form.OpenVersion(0);
  TBibleForm1& window = *form.BibleWindows().at(0);
  TBibleRichEdit1& view = *window.BRichEdit1;
  // Enable1 is true only for a word the dictionary holds. An unknown word and an empty selection
  // both give false.
  EXPECT_TRUE(view.Enable1(Cp("стих")));
  EXPECT_FALSE(view.Enable1(Cp("глава")));
  EXPECT_FALSE(view.Enable1(""));

  // The first place of the word in the chapter, selected as a user would select it.
  for (int at = 0; at + 4 <= view.Doc().TotalChars; ++at) {
    view.Doc().SelStart = at;
    view.SetSelLength(4);
    if (view.Doc().SelText() == Cp("стих")) break;
  }
  ASSERT_EQ(view.Doc().SelText(), Cp("стих"));
  // As a press on the text enables the item for the selection.
  window.Translate1->setEnabled(view.Enable1(view.Doc().SelText()));
  window.Translate1->trigger();
  auto* dictionary = started->Dic_Form1();
  EXPECT_TRUE(dictionary->isVisible());
  EXPECT_EQ(dictionary->LargeListBox1->Text(), Cp("стих"));
  CloseAndEnd(started);
}
