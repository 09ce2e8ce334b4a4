// SPDX-License-Identifier: GPL-2.0-or-later
// The Bible windows in the real main window: what a chapter shows, the pop-up commands,
// bookmarks, activation, and every way of moving through the toolbar, the history and the menus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>

#include "../controls/MouseClicks.h"
#include "BibleComboBox.h"
#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "BookmarkMenu.h"
#include "Cp1251.h"
#include "DataSetWriter.h"
#include "DblButton.h"
#include "DdeServer.h"
#include "EventWaits.h"
#include "MainForm.h"
#include "MySpin.h"
#include "Navigation.h"
#include "ODComboBox.h"
#include "OptionValues.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "RecordingDialogs.h"
#include "ShellFixture.h"

namespace {

constexpr int Ort = 0;
constexpr int Kjv = 8;
constexpr int GenesisVerses = 42;

// A key pressed and released on the widget, as the window system would deliver it.
void Key(QWidget* widget, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

std::vector<std::string> Texts(int count, const std::string& prefix) {
  std::vector<std::string> texts;
  for (int k = 1; k <= count; ++k)
    texts.push_back(prefix + std::to_string(k));
  return texts;
}

// The standard structure: Genesis with 13 chapters, Exodus, the Psalms (3, 4 and 2 verses), John
// (1, 1, 16). ORT is numbered like it; KJVSN numbers Psalms 2 and 3 the other way round
// (_Diff_.txt).
class BibleWindowTest : public TShellTest {
 protected:
  void SetUp() override {
    TShellTest::SetUp();
    const std::vector<int> genesis = {5, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    WriteStandardStructure(
        program.Dir(), SmallStandardStructure({{1, genesis}, {22, {3, 4, 2}}, {54, {1, 1, 16}}}));
    TDataSet ort;
    ort.Books = {{1, "Битие", "Битие", "Бит", genesis},
                 {2, "Изход", "Изход", "Изх", {2}},
                 {22, "Псалми", "Псалми", "Пс", {3, 4, 2}},
                 {54, "Йоан", "Йоан", "Йн", {1, 1, 16}}};
    ort.Verses = Texts(GenesisVerses + 2 + 9 + 18, "стих ");
    ort.Verses[2] = "дума {бележка} след";
    ort.Verses.back() = "Защото Бог толкова възлюби света";  // John 3:16
    WriteDataSet(program.Dir() + "ORT", ort);

    TDataSet kjv;
    kjv.CodePage = TCodePage::Windows1252;
    kjv.Books = {{1, "Genesis", "Genesis", "Gen", genesis},
                 {22, "Psalms", "Psalms", "Ps", {3, 2, 4}}};
    kjv.Verses = Texts(GenesisVerses + 9, "verse ");
    kjv.Verses[0] = "In <07225> the beginning";
    kjv.Verses[GenesisVerses + 3] = "psalm two one";  // Psalms 2:1 here, 3:1 in the standard
    kjv.Verses[GenesisVerses + 3 + 2 + 3] = "psalm three four";  // 3:4 here, 2:4 standard
    kjv.Diff = "22 2 1 1 0\r\n22 3 1 -1 0\r\n";
    WriteDataSet(program.Dir() + "KJVSN", kjv);
  }

  // Starts the program with the versions' windows open, topmost last.
  TOrvella2Form1& Open(std::initializer_list<int> versions) {
    started = Start();
    TOrvella2Form1& form = *started->Orvella2Form1();
    OpenWindows(form, versions);
    return form;
  }
  TBibleForm1& Window(TOrvella2Form1& form, int i) {
    return *form.BibleWindows().at(static_cast<size_t>(i));
  }
  static QString Shown(const TBibleForm1& window) {
    return ToQString(window.BRichEdit1->ViewText(), window.Bible->Language.CodePage());
  }
  static void Activate(TOrvella2Form1& form, TBibleForm1& window) {
    Part<QMdiArea>(form, "MDIClient")->setActiveSubWindow(&window);
  }
  // A click on the first occurrence of `word` in the window's text.
  static void ClickOn(TBibleForm1& window, const std::string& word) {
    ClickAt(window.BRichEdit1, WordPosition(*window.BRichEdit1, word));
  }

  std::unique_ptr<TOrvellaProgram> started;
  TRecordingDialogs dialogs;
};

TEST_F(BibleWindowTest, AChapterShowsItsTitleChapterLineAndHeadedVerses) {
  TOrvella2Form1& form = Open({Ort});
  TBibleForm1& window = Window(form, 0);
  EXPECT_EQ(window.windowTitle(), QStringLiteral(" ") + ProgramText(MessageText("ORT\\")));
  ASSERT_TRUE(form.Navigation().GoToReference(Cp("Битие 1:3")));
  EXPECT_TRUE(Shown(window).startsWith(QStringLiteral(
      "Битие\r\nГлава 1\r\n\r\n1 стих 1\r\n2 стих 2\r\n3 дума {бележка} след\r\n4 ")));
  // Verse 3 spans from the end of verse 2 to its own end, head included, in the current colour.
  const TBibleRichText& doc = window.BRichEdit1->Doc();
  ASSERT_EQ(window.VerseEnds.size(), 6u);
  EXPECT_EQ(window.VerseEnds[0], 12);                       // "Битие", "Глава 1"
  EXPECT_EQ(window.VerseEnds[1] - window.VerseEnds[0], 8);  // "1 стих 1"
  EXPECT_EQ(doc.CurVerse, 3);
  EXPECT_EQ(doc.ViewText.substr(static_cast<size_t>(doc.CurStart),
                                static_cast<size_t>(doc.CurEnd - doc.CurStart)),
            Cp("\r\n3 дума {бележка} след"));
  for (const TTextFrag& frag : doc.Frags) {
    if (frag.Text.find(Cp("след")) != std::string::npos) {
      EXPECT_EQ(frag.Font.Color, CurrentVerseColor);
    }
  }
  EXPECT_EQ(window.CurrentVerseText(), Cp("дума {бележка} след"));

  // The options of the heads and the footnotes.
  ProgramOptions.Options[OptViewBN] = true;
  ProgramOptions.Options[OptViewCN] = true;
  ProgramOptions.Options[OptShowFootnotes] = false;
  form.RedisplayText();
  EXPECT_TRUE(Shown(window).contains(QStringLiteral("\r\nБитие 1:3 дума след\r\n")));
  EXPECT_EQ(window.CurrentVerseText(), Cp("дума след"));

  // A chapter the version lacks: an empty text without pop-up menu.
  window.ShowChapter(1, 40, 1);
  EXPECT_TRUE(window.BRichEdit1->ViewText().empty());
  EXPECT_EQ(window.BRichEdit1->PopupMenu, nullptr);
  CloseAndEnd(started);
}

TEST_F(BibleWindowTest, StrongsNumbersShowWithTheButtonAndSelectLikeWords) {
  TOrvella2Form1& form = Open({Kjv});
  TBibleForm1& window = Window(form, 0);
  EXPECT_TRUE(Shown(window).contains(QStringLiteral("1 In <07225> the beginning")));
  ClickOn(window, "07225");
  EXPECT_EQ(window.BRichEdit1->SelText(), "07225");
  Part<QToolButton>(form, "ToolButton2")->click();  // hidden
  EXPECT_TRUE(Shown(window).contains(QStringLiteral("1 In the beginning")));
  Part<QToolButton>(form, "ToolButton2")->click();
  EXPECT_TRUE(Shown(window).contains(QStringLiteral("1 In <07225> the beginning")));
  CloseAndEnd(started);
}

TEST_F(BibleWindowTest, TheStrongsAndFootnoteSwitchesRedrawEveryWindow) {
  TOrvella2Form1& form = Open({Ort, Kjv, Ort, Kjv});
  ASSERT_TRUE(form.Navigation().GoToReference(Cp("Битие 1:3")));
  const auto shownBy = [&form](int version) {
    QStringList texts;
    for (TBibleForm1* window : form.BibleWindows())
      if (window->Bible->VersionNo == version) texts << Shown(*window);
    return texts;
  };
  for (const bool footnotes : {!Part<QToolButton>(form, "ToolButton11")->isChecked(),
                               Part<QToolButton>(form, "ToolButton11")->isChecked()}) {
    Part<QToolButton>(form, "ToolButton11")->click();
    EXPECT_EQ(GetOption(OptShowFootnotes), footnotes);
    for (const QString& text : shownBy(Ort))
      EXPECT_EQ(text.contains(QStringLiteral("бележка")), footnotes);
  }
  ASSERT_TRUE(Part<QToolButton>(form, "ToolButton2")->isChecked());
  Part<QToolButton>(form, "ToolButton2")->click();
  const QStringList kjv = shownBy(Kjv);
  ASSERT_EQ(kjv.size(), 2);
  for (const QString& text : kjv)
    EXPECT_TRUE(text.contains(QStringLiteral("1 In the beginning"))) << text.toStdString();
  CloseAndEnd(started);
}

TEST_F(BibleWindowTest, PopupCommandsSelectActivateAndGoToTheSelectedReference) {
  TOrvella2Form1& form = Open({Ort});
  TBibleForm1& window = Window(form, 0);
  ASSERT_TRUE(form.Navigation().GoToReference(Cp("Битие 1:2")));
  TBibleRichEdit1& view = *window.BRichEdit1;
  // Right after showing, the current verse with its head.
  window.SelektVerse1->trigger();
  EXPECT_EQ(view.SelText(), Cp("\r\n2 стих 2"));

  // A click in verse 4 and "Activate" make it the current verse everywhere.
  ClickOn(window, Cp("стих 4"));
  EXPECT_EQ(view.SelText(), Cp("стих"));
  EXPECT_TRUE(window.Copy1->isEnabled());
  EXPECT_FALSE(window.Navigate1->isEnabled());
  window.SelektVerse1->trigger();
  EXPECT_EQ(view.SelText(), Cp("\r\n4 стих 4"));
  ClickOn(window, Cp("стих 4"));
  window.ActivateVerse1->trigger();
  EXPECT_EQ(Part<TMySpinEdit>(form, "SpinEdit2")->Value(), 4);
  EXPECT_EQ(window.Verse, 4);
  EXPECT_EQ(CurrentVerseIndex, 4);

  CloseAndEnd(started);
}

TEST_F(BibleWindowTest, BookmarksAreAddedFoundMovedAndDrawn) {
  TOrvella2Form1& form = Open({Ort});
  TBibleForm1& window = Window(form, 0);
  ASSERT_TRUE(form.Navigation().GoToReference(Cp("Битие 2:1")));
  window.PopupMenu1->aboutToShow();
  EXPECT_TRUE(window.AddBookmark1->isVisible());
  EXPECT_FALSE(window.DeleteBookmark1->isVisible());
  window.AddBookmark1->trigger();
  EXPECT_EQ(window.Bible->Bookmarks, std::vector<std::string>{Cp("Битие 2:1")});
  ASSERT_EQ(Part<QMenu>(form, "BookMark2")->actions().size(), 2);
  QAction* entry = Part<QMenu>(form, "BookMark2")->actions()[1];
  EXPECT_EQ(entry->text(), QStringLiteral("Битие 2:1"));
  window.PopupMenu1->aboutToShow();
  EXPECT_FALSE(window.AddBookmark1->isVisible());
  EXPECT_TRUE(window.DeleteBookmark1->isVisible());

  // Reading on carries it; the entry goes there when clicked.
  Part<TMySpinEdit>(form, "SpinEdit2")->SetValue(2);
  EXPECT_EQ(entry->text(), QStringLiteral("Битие 2:2"));
  ASSERT_TRUE(form.Navigation().GoToReference(Cp("Изход 1:1")));
  entry->trigger();
  EXPECT_EQ(window.Chapter, 2);
  EXPECT_EQ(window.Verse, 2);

  // The entries are drawn as wide as their caption and four blanks.
  auto* style = qobject_cast<TBookmarkMenuStyle*>(Part<QMenu>(form, "BookMark2")->style());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->EntryFont().pointSize(), 8);
  EXPECT_EQ(TBookmarkMenuStyle::EntryText(QStringLiteral("x")), QStringLiteral("  x "));
  QStyleOptionMenuItem option;
  option.menuItemType = QStyleOptionMenuItem::Normal;
  option.text = entry->text();
  EXPECT_EQ(
      style->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(), Part<QMenu>(form, "BookMark2"))
          .width(),
      QFontMetrics(style->EntryFont()).horizontalAdvance(entry->text() + QStringLiteral("    ")));

  window.DeleteBookmark1->trigger();
  EXPECT_TRUE(window.Bible->Bookmarks.empty());
  EXPECT_EQ(Part<QMenu>(form, "BookMark2")->actions().size(), 1);
  CloseAndEnd(started);
}

TEST_F(BibleWindowTest, TwoNumberingsFollowEachOtherThroughTheStandardIndex) {
  TOrvella2Form1& form = Open({Ort, Kjv});
  TBibleForm1& kjv = Window(form, 0);
  TBibleForm1& ort = Window(form, 1);
  ASSERT_EQ(kjv.Bible->VersionNo, Kjv);
  ASSERT_TRUE(form.Navigation().GoToReference("Psalms 3:4"));
  EXPECT_EQ(std::make_tuple(ort.Book, ort.Chapter, ort.Verse), std::make_tuple(22, 2, 4));
  EXPECT_EQ(kjv.CurrentVerseText(), "psalm three four");
  EXPECT_TRUE(Shown(ort).contains(QStringLiteral("  Псалом 2\r\n")));

  // The Bulgarian window leads: the toolbar shows its numbering, the English one follows.
  Activate(form, ort);
  EXPECT_EQ(Part<TODComboBox>(form, "BookBox")->DisplayText(), QStringLiteral("Псалми"));
  EXPECT_EQ(Part<TMySpinEdit>(form, "SpinEdit1")->Value(), 2);
  ASSERT_TRUE(form.Navigation().GoToReference(Cp("Псалми 3:1")));
  EXPECT_EQ(std::make_tuple(kjv.Book, kjv.Chapter, kjv.Verse), std::make_tuple(22, 2, 1));
  EXPECT_TRUE(Shown(kjv).contains(QStringLiteral("1 psalm two one")));
  CloseAndEnd(started);
}

TEST_F(BibleWindowTest, TheToolbarMovesTypedStepsAndThroughTheHistory) {
  TOrvella2Form1& form = Open({Ort, Ort});
  TBibleForm1& top = Window(form, 0);
  TBibleForm1& under = Window(form, 1);
  // Typing 1 and 2 does not move; Enter goes to chapter 12.
  Part<TMySpinEdit>(form, "SpinEdit1")->setFocus();
  Part<TMySpinEdit>(form, "SpinEdit1")->Edit()->selectAll();
  Key(Part<TMySpinEdit>(form, "SpinEdit1"), Qt::Key_1, QStringLiteral("1"));
  Key(Part<TMySpinEdit>(form, "SpinEdit1"), Qt::Key_2, QStringLiteral("2"));
  EXPECT_EQ(top.Chapter, 1);
  Key(Part<TMySpinEdit>(form, "SpinEdit1"), Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(top.Chapter, 12);
  EXPECT_EQ(under.Chapter, 1);  // only the topmost window of a version follows

  // Stepping: the verse box above the chapter's last verse goes on to the next chapter.
  Part<TMySpinEdit>(form, "SpinEdit2")->FixValue(3);
  Part<TMySpinEdit>(form, "SpinEdit2")->setFocus();
  Key(Part<TMySpinEdit>(form, "SpinEdit2"), Qt::Key_Up);  // the number goes down
  EXPECT_EQ(top.Verse, 2);
  Part<TMySpinEdit>(form, "SpinEdit2")->stepBy(-1);  // the number goes up twice: past the end
  Part<TMySpinEdit>(form, "SpinEdit2")->stepBy(-1);
  EXPECT_EQ(std::make_tuple(top.Chapter, top.Verse), std::make_tuple(13, 1));
  Part<TDblButton>(form, "DblButton1")->UpButton->click();
  EXPECT_EQ(top.Chapter, 1);
  Part<TMySpinEdit>(form, "SpinEdit1")->stepBy(1);  // below chapter 1 of the first book: nothing
  EXPECT_EQ(top.Chapter, 1);

  // Back and forward walk the history and leave it as it was.
  const std::vector<std::string> history = Part<TBibleComboBox>(form, "HistoryBox")->Items();
  ASSERT_GE(history.size(), 3u);
  const std::vector<TDateTime> times = Part<TBibleComboBox>(form, "HistoryBox")->ItemTimes();
  Part<QToolButton>(form, "ToolButton3")->click();
  EXPECT_NE(std::make_tuple(top.Chapter, top.Verse), std::make_tuple(1, 1));
  Part<QToolButton>(form, "ToolButton3")->click();
  Part<QToolButton>(form, "ToolButton4")->click();
  EXPECT_EQ(Part<TBibleComboBox>(form, "HistoryBox")->Items(), history);
  EXPECT_EQ(Part<TBibleComboBox>(form, "HistoryBox")->ItemTimes(), times);

  // Ctrl+B goes to the book box; the Go to menu's random verse lands in the version.
  Part<QAction>(form, "GoBook")->trigger();
  EXPECT_EQ(form.focusWidget(), Part<TODComboBox>(form, "BookBox")->Edit);
  Part<QAction>(form, "Random1")->trigger();
  EXPECT_GE(CurrentVerseIndex, 1);
  EXPECT_LE(CurrentVerseIndex, top.Bible->VerseCount);
  CloseAndEnd(started);
}

TEST_F(BibleWindowTest, ClosingOneOfTwoWindowsOfAVersionKeepsItsActionChecked) {
  TOrvella2Form1& form = Open({Ort, Ort});
  Window(form, 0).close();
  QApplication::processEvents();
  EXPECT_EQ(form.BibleWindows().size(), 1u);
  EXPECT_TRUE(VersionAction(form, Ort)->isChecked());
  Window(form, 0).close();
  QApplication::processEvents();
  EXPECT_FALSE(VersionAction(form, Ort)->isChecked());
  EXPECT_FALSE(Part<TODComboBox>(form, "BookBox")->isEnabled());
  CloseAndEnd(started);
}

TEST_F(BibleWindowTest, AnActivationWithADoubleClickWaitsForTheNextSinglePress) {
  TOrvella2Form1& form = Open({Ort, Kjv});
  TBibleForm1& kjv = Window(form, 0);
  TBibleForm1& ort = Window(form, 1);
  ASSERT_EQ(ActiveBible, kjv.Bible);
  kjv.DoubleClicked = true;
  ort.DoubleClicked = true;
  RestoringWindows = true;
  Activate(form, ort);
  EXPECT_TRUE(ort.ActivationDeferred);
  EXPECT_EQ(ActiveBible, kjv.Bible);
  ClickOn(ort, Cp("стих"));
  EXPECT_FALSE(ort.ActivationDeferred);
  EXPECT_EQ(ActiveBible, ort.Bible);
  EXPECT_EQ(Part<TODComboBox>(form, "BookBox")->DisplayText(), QStringLiteral("Битие"));
  CloseAndEnd(started);
}

TEST_F(BibleWindowTest, OtherProgramsSetAndReadTheCurrentVerseOverTheBus) {
  TOrvella2Form1& form = Open({Ort});
  ASSERT_TRUE(Part<TDdeServerConv>(form, "DdeServerConv1")->IsRegistered());
  TBibleForm1& window = Window(form, 0);
  // The server is named after the program file: this test's.
  const QString service = Part<TDdeServerConv>(form, "DdeServerConv1")->Service();
  const auto dde = [&service](const QStringList& arguments) {
    return RunChild(
        QStringLiteral(ORVELLA_CLI),
        QStringList{QStringLiteral("dde"), QStringLiteral("--service"), service} + arguments);
  };
  TChildResult r =
      dde({QStringLiteral("poke"), QStringLiteral("SetBook"), QStringLiteral("Йоан 3:16")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(std::make_tuple(window.Book, window.Chapter, window.Verse), std::make_tuple(54, 3, 16));
  r = dde({QStringLiteral("request"), QStringLiteral("SetVerse")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, "Защото Бог толкова възлюби света\n");

  // One past the chapter's last verse clamps to it.
  r = dde({QStringLiteral("poke"), QStringLiteral("SetVerse"), QStringLiteral("17")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(window.Verse, 16);
  EXPECT_EQ(Part<TMySpinEdit>(form, "SpinEdit2")->Value(), 16);
  EXPECT_EQ(dde({QStringLiteral("request"), QStringLiteral("SetVerse")}).Out,
            "Защото Бог толкова възлюби света\n");

  r = dde({QStringLiteral("poke"), QStringLiteral("SetChapter"), QStringLiteral("1")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(std::make_tuple(window.Chapter, window.Verse), std::make_tuple(1, 1));
  // What is no number is refused and moves nothing; a reference the parser cannot read moves
  // nothing either, and the verse text stays that of the current verse.
  r = dde({QStringLiteral("poke"), QStringLiteral("SetChapter"), QStringLiteral("три")});
  EXPECT_EQ(r.ExitCode, 1);
  r = dde({QStringLiteral("poke"), QStringLiteral("SetBook"), QStringLiteral("няма такава")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(std::make_tuple(window.Book, window.Chapter, window.Verse), std::make_tuple(54, 1, 1));
  EXPECT_EQ(dde({QStringLiteral("request"), QStringLiteral("SetVerse")}).Out, "стих 54\n");
  CloseAndEnd(started);
}

}  // namespace
