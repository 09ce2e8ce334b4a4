// SPDX-License-Identifier: GPL-2.0-or-later
// The word panel in the real main window: searching as the user types, picks and presses Enter,
// the found verses with and without excerpts, the cross references, the three copies, the
// search range, and the ways other windows and programs reach the panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "../controls/MouseClicks.h"
#include "BibleComboBox.h"
#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "ConcordanceBuilder.h"
#include "DataSetWriter.h"
#include "DdeServer.h"
#include "EventWaits.h"
#include "LargeListBox.h"
#include "LargeStringList.h"
#include "LinksFixture.h"
#include "MainForm.h"
#include "MyCheckBox.h"
#include "MyListBox.h"
#include "MyRadioGroup.h"
#include "Navigation.h"
#include "ODComboBox.h"
#include "OptionValues.h"
#include "OptionsForm.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "RangeForm.h"
#include "ShellFixture.h"
#include "StatusLine.h"
#include "WordPanel.h"

namespace {

constexpr int Ort = 0;
constexpr int Asv = 9;

// Version indexes of the English set below.
constexpr int Genesis1v1 = 1;
constexpr int John3v16 = 27;
constexpr int John4v1 = 29;
constexpr int Acts1v1 = 32;

// A key typed into a widget, as the window system delivers it.
void Key(QWidget* widget, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

// An English version (ASV's slot) with books Genesis (1:1-5, 2:1-4), John (1:1, 2:1, 3:1-17,
// 4:1-3) and Acts (1:1), its word list and concordance, and cross references from John 3:16 and
// John 4:1. «god» stands in Genesis 1:1, John 3:16, 3:17, 4:1 and Acts 1:1.
class WordPanelTest : public TShellTest {
 protected:
  void SetUp() override {
    TShellTest::SetUp();
    WriteStandardStructure(program.Dir(),
                           SmallStandardStructure({{1, {5, 4}}, {54, {1, 1, 17, 3}}, {55, {1}}}));
    TDataSet asv;
    asv.CodePage = TCodePage::Windows1252;
    asv.Books = {{1, "Genesis", "Genesis", "Gen", {5, 4}},
                 {54, "John", "John", "Jn", {1, 1, 17, 3}},
                 {55, "Acts", "Acts", "Ac", {1}}};
    asv.Verses.assign(32, "verse text");
    asv.Verses[Genesis1v1 - 1] = "In the beginning God created the heaven and the earth";
    asv.Verses[John3v16 - 1] = "For God so loved the world";
    asv.Verses[John3v16] = "For God sent not his Son into the world";
    asv.Verses[John4v1 - 1] = "When therefore the Lord knew how God had heard";
    asv.Verses[Acts1v1 - 1] = "The former treatise have I made of all that God began";
    asv.Words = ConcordanceOf(asv.Verses, asv.CodePage, TLanguage(LangEnglish));
    WriteDataSet(program.Dir() + "ASV", asv);
    TLinksTable links(32);
    links[John3v16 - 1] = std::vector<uint16_t>{Genesis1v1, Acts1v1};
    links[John4v1 - 1] = std::vector<uint16_t>{John3v16};
    WriteLinksFiles(program.Dir() + "ASV/", links);
  }

  // Starts the program in English with the versions' windows open, topmost last.
  TOrvella2Form1& Open(std::initializer_list<int> versions, const std::string& options = "") {
    WriteFileBytes(program.IniFile(), "[MainWindow]\r\nLanguage=1\r\n" + options);
    started = Start();
    TOrvella2Form1& form = *started->Orvella2Form1();
    OpenWindows(form, versions);
    return form;
  }

  static void Type(TOrvella2Form1& form, const QString& text) {
    for (const QChar c : text)
      Key(Part<TLargeListBox>(form, "LargeListBox1")->ComboBox->Edit, 0, QString(c));
  }
  static void Enter(TOrvella2Form1& form) {
    Key(Part<TLargeListBox>(form, "LargeListBox1")->ComboBox->Edit, Qt::Key_Return,
        QStringLiteral("\r"));
  }
  // A click on the row of the word list that shows `word`.
  static void Pick(TOrvella2Form1& form, const QString& word) {
    TLargeListBox& box = *Part<TLargeListBox>(form, "LargeListBox1");
    box.ScrollBar->setValue(box.LargeList()->Find(word.toStdString()));
    // A row shows the word and the number of its verses.
    const QList<QListWidgetItem*> found =
        box.RowListBox->findItems(word + " ", Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1) << word.toStdString();
    box.RowListBox->setCurrentItem(found[0]);
  }
  static QString Status(const TOrvella2Form1& form) {
    return Part<TStatusLine>(form, "Label1")->text();
  }
  // The words the topmost Bible window shows in the colour of found words.
  static std::vector<std::string> Coloured(const TOrvella2Form1& form) {
    std::vector<std::string> words;
    for (const TTextFrag& frag : form.BibleWindows().front()->BRichEdit1->Doc().Frags)
      if (frag.Font.Color == FoundWordColor) words.push_back(frag.Text);
    return words;
  }
  static std::vector<QString> Rows(const TOrvella2Form1& form) {
    std::vector<QString> rows;
    for (int i = 0; i < Part<QListWidget>(form, "ListBox2")->count(); ++i)
      rows.push_back(Part<QListWidget>(form, "ListBox2")->item(i)->text());
    return rows;
  }
  // A click on row `row` of the found verses, selecting only it.
  static void ClickRow(TOrvella2Form1& form, int row) {
    Part<QListWidget>(form, "ListBox2")->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  }
  // The search range dialog, where the user chooses the New Testament and OK.
  void LimitToNewTestament(TOrvella2Form1& form) {
    TRangeForm1& range = *started->RangeForm1();
    QTimer::singleShot(0, &range, [&range] {
      range.RadioGroup1->Button(TRangeForm1::NewTestament)->click();
      range.Button1->click();
    });
    Part<QAction>(form, "Range1")->trigger();
  }
  static QString Clipboard() { return QApplication::clipboard()->text(); }

  std::unique_ptr<TOrvellaProgram> started;
};

TEST_F(WordPanelTest, TypingMovesThroughTheListAndEnterPicksAndTheModeBoxSearch) {
  TOrvella2Form1& form = Open({Ort, Asv});
  struct TStep {
    const char* what;
    std::function<void()> act;
    QString status;
  };
  const std::vector<TStep> steps = {
      {"typing a word selects it without searching", [&] { Type(form, "worl"); }, ""},
      {"the word complete", [&] { Type(form, "d"); }, ""},
      {"Enter searches", [&] { Enter(form); }, "world | 2"},
      {"a word picked in the list is searched at once", [&] { Pick(form, "god"); }, "god | 5"},
      {"typing after it appends without searching", [&] { Type(form, " lord"); }, "god | 5"},
      {"Enter searches the expression", [&] { Enter(form); }, "god lord | 1"},
      {"in order: the words stand the other way",
       [&] { Part<QComboBox>(form, "ComboBox2")->setCurrentIndex(1); }, "god lord | 0"},
      {"without order again", [&] { Part<QComboBox>(form, "ComboBox2")->setCurrentIndex(0); },
       "god lord | 1"},
  };
  for (const TStep& step : steps) {
    step.act();
    EXPECT_EQ(Status(form), step.status) << step.what;
  }
  EXPECT_EQ(Rows(form), std::vector<QString>{"John 4:1"});
  // A double click in the word list goes to the first verse found.
  emit Part<TLargeListBox>(form, "LargeListBox1")
      ->OnDblClick(Part<TLargeListBox>(form, "LargeListBox1")->RowListBox);
  EXPECT_EQ(CurrentVerseIndex, John4v1);
  // Each search that found verses went into the word box's history.
  EXPECT_EQ(Part<TLargeListBox>(form, "LargeListBox1")->ComboBox->Items(),
            (std::vector<std::string>{"world", "god", "god lord"}));

  // After a move to a version of another language the mode box no longer searches the English
  // text; Enter does, for the version now active (its letters leave no word of it).
  Part<QMdiArea>(form, "MDIClient")->setActiveSubWindow(form.BibleWindows().back());
  ASSERT_EQ(form.ActiveBible()->VersionNo, Ort);
  Part<QComboBox>(form, "ComboBox2")->setCurrentIndex(1);
  EXPECT_EQ(form.WordPanel().SearchTextLanguage, LangEnglish);
  EXPECT_EQ(Part<QListWidget>(form, "ListBox2")->count(), 0);
  Enter(form);
  EXPECT_EQ(form.WordPanel().SearchTextLanguage, LangBulgarian);
  CloseAndEnd(started);
}

TEST_F(WordPanelTest, FoundVersesListWithExcerptsWhenTheOptionIsOnAndMoveOnAClick) {
  TOrvella2Form1& form = Open({Asv}, "TextFromVerse=1\r\n");
  form.WordPanel().ShowWordInPanel("loved");
  EXPECT_EQ(Status(form), "loved | 1");
  ASSERT_EQ(Part<QListWidget>(form, "ListBox2")->count(), 1);
  const QString line = Part<QListWidget>(form, "ListBox2")->item(0)->text();
  EXPECT_TRUE(line.startsWith("John 3:16")) << line.toStdString();
  EXPECT_TRUE(line.contains("so loved the world")) << line.toStdString();

  started->Options()->SetOption(OptTextFromVerse, false);
  form.WordPanel().ShowWordInPanel("god");
  EXPECT_EQ(Rows(form), (std::vector<QString>{"Genesis 1:1", "John 3:16", "John 3:17", "John 4:1",
                                              "Acts 1:1"}));
  // The searched word is coloured in the Bible window (at Genesis 1:1).
  EXPECT_EQ(Coloured(form), std::vector<std::string>{"God"});
  // After a text without any word and a move, the same search colours the new chapter.
  form.WordPanel().RunWordSearch("!!");
  ASSERT_TRUE(form.Navigation().GoToReference("John 3:16"));
  form.WordPanel().ShowWordInPanel("god");
  EXPECT_EQ(Coloured(form), (std::vector<std::string>{"God", "God"}));
  ClickRow(form, 3);
  EXPECT_EQ(CurrentVerseIndex, John4v1);
  EXPECT_EQ(WindowPositions(form), (TPositions{{54, 4, 1}}));
  // A move elsewhere selects the verse in the list when it is there.
  ASSERT_TRUE(form.Navigation().GoToReference("Acts 1:1"));
  ASSERT_EQ(Part<QListWidget>(form, "ListBox2")->selectedItems().size(), 1);
  EXPECT_EQ(Part<QListWidget>(form, "ListBox2")->selectedItems()[0]->text(), "Acts 1:1");
  ASSERT_TRUE(form.Navigation().GoToReference("Gen 1:2"));
  EXPECT_TRUE(Part<QListWidget>(form, "ListBox2")->selectedItems().empty());
  CloseAndEnd(started);
}

TEST_F(WordPanelTest, TheThreeCopiesAndASearchLimitedToTheNewTestament) {
  TOrvella2Form1& form = Open({Asv});
  form.WordPanel().ShowWordInPanel("god");
  EXPECT_EQ(Status(form), "god | 5");
  LimitToNewTestament(form);
  EXPECT_EQ(Status(form), "god | 4");
  EXPECT_EQ(Rows(form), (std::vector<QString>{"John 3:16", "John 3:17", "John 4:1", "Acts 1:1"}));

  Part<QAction>(form, "Copy1")->trigger();
  EXPECT_EQ(Clipboard(), "\"god\" appears in: John 3:16,17, 4:1; Acts 1:1");

  // With nothing selected the command is disabled; a new search leaves it as it was, and it
  // then copies the heading alone.
  Part<QListWidget>(form, "ListBox2")->clearSelection();
  EXPECT_FALSE(Part<QAction>(form, "Copy3")->isEnabled());
  form.WordPanel().CopyMarked();
  EXPECT_EQ(Clipboard(), "\"god\" appears in: ");

  ClickRow(form, 3);
  // The right button that opens the menu keeps the selection, and the verse where it is.
  ClickAt(Part<QListWidget>(form, "ListBox2")->viewport(),
          Part<QListWidget>(form, "ListBox2")
              ->visualItemRect(Part<QListWidget>(form, "ListBox2")->item(0))
              .center(),
          Qt::RightButton);
  EXPECT_EQ(Part<QListWidget>(form, "ListBox2")->selectedItems().size(), 1);
  EXPECT_EQ(CurrentVerseIndex, Acts1v1);
  Part<QAction>(form, "Copy3")->trigger();
  EXPECT_EQ(Clipboard(),
            "\"god\" appears in: \r\nActs 1:1 The former treatise have I made of all that God "
            "began");
  Part<QAction>(form, "Copy2")->trigger();
  EXPECT_TRUE(
      Clipboard().startsWith("\"god\" appears in: \r\nJohn 3:16 For God so loved the "
                             "world\r\nJohn 3:17 For God sent"))
      << Clipboard().toStdString();
  // The copies are formatted text too, the references in bold.
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("text/rtf"));

  // The range is kept with the settings.
  CloseAndEnd(started);
  // The books the version lacks keep their flags.
  const std::string range = Ini().ReadString("MainWindow", "SearchRange", "");
  ASSERT_EQ(range.size(), 87u);
  EXPECT_EQ(range.substr(0, 2) + range.substr(53, 2), "0111");
}

TEST_F(WordPanelTest, TheCrossReferenceButtonListsTheCurrentVersesReferences) {
  TOrvella2Form1& form = Open({Asv});
  form.WordPanel().ShowWordInPanel("god");
  ASSERT_TRUE(form.Navigation().GoToReference("John 3:16"));
  ASSERT_FALSE(Part<QToolButton>(form, "ToolButton15")->isHidden());
  const QColor searchColour = Part<QListWidget>(form, "ListBox2")->palette().color(QPalette::Base);

  Part<QToolButton>(form, "ToolButton15")->click();
  EXPECT_EQ(Status(form), "Cross references | 2");
  EXPECT_EQ(Rows(form), (std::vector<QString>{"Genesis 1:1", "Acts 1:1"}));
  EXPECT_EQ(Part<QListWidget>(form, "ListBox2")->palette().color(QPalette::Base),
            QColor(233, 255, 230));
  EXPECT_EQ(Part<QListWidget>(form, "ListBox2")->toolTip(),
            "The cross references of the current verse. Double-click a verse to go to it.");

  // A click only selects; a double click moves, and the list follows the new verse.
  ClickRow(form, 1);
  EXPECT_EQ(CurrentVerseIndex, John3v16);
  emit Part<QListWidget>(form, "ListBox2")
      ->itemDoubleClicked(Part<QListWidget>(form, "ListBox2")->item(1));
  EXPECT_EQ(CurrentVerseIndex, Acts1v1);
  EXPECT_EQ(Status(form), "Cross references | 0");
  ASSERT_TRUE(form.Navigation().GoToReference("John 4:1"));
  EXPECT_EQ(Rows(form), std::vector<QString>{"John 3:16"});

  // A click in the word list shows the search results again, the next the references.
  Pick(form, "god");
  Part<TLargeListBox>(form, "LargeListBox1")
      ->OnClick(Part<TLargeListBox>(form, "LargeListBox1")->RowListBox);
  EXPECT_EQ(Status(form), "god | 5");
  Part<TLargeListBox>(form, "LargeListBox1")
      ->OnClick(Part<TLargeListBox>(form, "LargeListBox1")->RowListBox);
  EXPECT_EQ(Status(form), "Cross references | 1");

  // With the button up the search results come back.
  Part<QToolButton>(form, "ToolButton15")->click();
  EXPECT_EQ(Status(form), "god | 5");
  EXPECT_EQ(Part<QListWidget>(form, "ListBox2")->palette().color(QPalette::Base), searchColour);
  CloseAndEnd(started);
}

TEST_F(WordPanelTest, TheBibleWindowsFindAndDoubleClickAndPasteShowTheWordInThePanel) {
  TOrvella2Form1& form = Open({Asv}, "ShowFinder=0\r\n");
  ASSERT_TRUE(form.Navigation().GoToReference("John 3:16"));
  TBibleForm1& window = *form.BibleWindows().front();
  TBibleRichEdit1& view = *window.BRichEdit1;
  ClickAt(&view, WordPosition(view, "loved"));
  ASSERT_EQ(view.SelText(), "loved");
  // The pop-up's commands are enabled by the press that opens it.
  ClickAt(&view, WordPosition(view, "loved"), Qt::RightButton);
  window.Find1->trigger();
  EXPECT_EQ(form.WordBoxText(), "loved");
  EXPECT_EQ(Status(form), "loved | 1");
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton12")->isChecked());
  EXPECT_TRUE(Part<QWidget>(form, "Panel1")->isVisible());

  DoubleClickAt(&view, WordPosition(view, "so"));
  EXPECT_EQ(form.WordBoxText(), "so");
  EXPECT_EQ(Status(form), "so | 1");

  // Paste searches what the clipboard holds, even the text the box shows already, and goes to
  // the first verse found.
  QApplication::clipboard()->setText(QStringLiteral("heaven/world"));
  Part<QPushButton>(form, "Button1")->click();
  EXPECT_EQ(Status(form), "heaven/world | 3");
  EXPECT_EQ(CurrentVerseIndex, Genesis1v1);
  ASSERT_TRUE(form.Navigation().GoToReference("Acts 1:1"));
  Part<QPushButton>(form, "Button1")->click();
  EXPECT_EQ(CurrentVerseIndex, Genesis1v1);
  CloseAndEnd(started);
}

TEST_F(WordPanelTest, TheSavedSearchRunsAgainAtStartAndAnotherProgramSearchesOverTheBus) {
  TOrvella2Form1& form =
      Open({},
           "MDIChildCount=1\r\nSearchText=lord\r\nSearchTextLang=5\r\n[Bible0]\r\n"
           "BibleHndl=9\r\n");
  EXPECT_EQ(Status(form), "lord | 1");
  // The word list shows the word.
  EXPECT_EQ(Part<TLargeListBox>(form, "LargeListBox1")->ItemIndex(),
            Part<TLargeListBox>(form, "LargeListBox1")->LargeList()->Find("lord"));
  ASSERT_TRUE(Part<TDdeServerConv>(form, "DdeServerConv1")->IsRegistered());
  const TChildResult r = RunChild(
      QStringLiteral(ORVELLA_CLI),
      QStringList{QStringLiteral("dde"), QStringLiteral("--service"),
                  Part<TDdeServerConv>(form, "DdeServerConv1")->Service(), QStringLiteral("poke"),
                  QStringLiteral("Concordance"), QStringLiteral("world")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(form.WordBoxText(), "world");
  EXPECT_EQ(Status(form), "world | 2");
  EXPECT_EQ(CurrentVerseIndex, John3v16);
  CloseAndEnd(started);
  EXPECT_EQ(Ini().ReadString("MainWindow", "SearchText", ""), "world");
  EXPECT_EQ(Ini().ReadInteger("MainWindow", "SearchTextLang", 0), LangEnglish);
}

TEST_F(WordPanelTest, ALongExpressionInTheStatusLineLeavesTheWindowItsWidth) {
  TOrvella2Form1& form = Open({Asv});
  const int width = form.width();
  const QString hint = Part<TStatusLine>(form, "Label1")->toolTip();
  QString expression;
  while (expression.size() < 900)
    expression += QStringLiteral("god ");
  const std::vector<std::pair<const char*, std::function<void()>>> routes = {
      {"pasted",
       [&] {
         QApplication::clipboard()->setText(expression);
         Part<QPushButton>(form, "Button1")->click();
       }},
      {"poked into Concordance",
       [&] {
         EXPECT_TRUE(Part<TDdeServerConv>(form, "DdeServerConv1")
                         ->Poke(QStringLiteral("Concordance"), expression + "x")
                         .Ok());
       }},
  };
  for (const auto& [what, search] : routes) {
    search();
    // The layouts asked for now are carried out.
    QApplication::processEvents();
    form.centralWidget()->layout()->activate();
    form.layout()->activate();
    QApplication::processEvents();
    EXPECT_GT(Status(form).size(), 900) << what;
    EXPECT_EQ(form.width(), width) << what;
    // The whole line is there for the mouse and the screen reader; the line keeps its hint.
    EXPECT_TRUE(Part<TStatusLine>(form, "Label1")->Cut()) << what;
    EXPECT_EQ(Part<TStatusLine>(form, "Label1")->accessibleDescription(), Status(form)) << what;
    EXPECT_EQ(Part<TStatusLine>(form, "Label1")->toolTip(), hint) << what;
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2),
                    Part<TStatusLine>(form, "Label1")->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Part<TStatusLine>(form, "Label1"), &help);
    EXPECT_TRUE(QToolTip::text().contains(Status(form).toHtmlEscaped())) << what;
    QToolTip::hideText();
  }
  // A short line shows whole, with its hint as the tooltip.
  Part<TDdeServerConv>(form, "DdeServerConv1")
      ->Poke(QStringLiteral("Concordance"), QStringLiteral("god"));
  EXPECT_EQ(Status(form), "god | 5");
  EXPECT_FALSE(Part<TStatusLine>(form, "Label1")->Cut());
  CloseAndEnd(started);
  EXPECT_EQ(Ini().ReadInteger("MainWindow", "Width", 0), width);
}

}  // namespace
