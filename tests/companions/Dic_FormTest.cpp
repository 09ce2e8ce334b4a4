// SPDX-License-Identifier: GPL-2.0-or-later
#include "Dic_Form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "BibleComboBox.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "Cp1251.h"
#include "DataSetWriter.h"
#include "IndexFixture.h"
#include "LargeListBox.h"
#include "MyIniFile.h"
#include "OneBookVersion.h"
#include "PictureForm.h"
#include "QtText.h"
#include "RecordingBoxes.h"
#include "RecordingDialogs.h"
#include "RegValues.h"
#include "ScopedEnv.h"
#include "Settings.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// Tests of the dictionary window TDic_Form1 against dictionary indexes written into the test
// program's folder. Each test builds a form, drives it through ExplainWord, its tool buttons,
// menus, pop-up commands and the picture window, then checks the view text, window title, history
// entries and recorded messages. TRecordingHost implements TDicFormHost and logs every call the
// form makes on the main window. Article drops the headword line so checks see only the
// explanation, and ClickAt and WritePicture feed the picture window. Settings and the history file
// carry over between two forms built in one test, so a form must be closed and destroyed before
// the next one reads them.
std::string Letters(char first, char last) {
  return ByteRange(static_cast<unsigned char>(first), static_cast<unsigned char>(last));
}

// The letter set of the Animals and Colours dictionaries: 26 lower and 26 upper case letters.
// Since both share it, a Latin word goes to the first of them that holds it, and "lion" reaches
// Colours only through the menu.
const std::string Latin = Letters('a', 'z') + Letters('A', 'Z');

// Records what the dictionary asked of the main window.
struct TRecordingHost : TDicFormHost {
  // Returns whatever the test stored in Bible; while it is null the form keeps its own font, as
  // the font test checks before setting it.
  TBible* ActiveBible() const override { return Bible; }
  // Every text the form pokes into the main window, kept in call order so a test can compare the
  // whole sequence.
  void PokeSetBook(std::string_view text) override { Pokes.emplace_back(text); }
  // Every word the form sends to the main window's panel, in call order.
  void ShowWordInPanel(std::string_view word) override { PanelWords.emplace_back(word); }

  TBible* Bible = nullptr;
  std::vector<std::string> Pokes;
  std::vector<std::string> PanelWords;
};

// The view's text without the headword line every article begins with.
std::string Article(const TDic_Form1& form) {
  // For "lion\r\na cat" the first CR LF ends at position 4, so the article is "a cat". A view
  // without CR LF, such as an empty one, comes back whole.
  const std::string& text = form.ViewText();
  const size_t end = text.find("\r\n");
  return end == std::string::npos ? text : text.substr(end + 2);
}

// Sends a press, then a release, at the same point. The press reports the left button held and the
// release reports no buttons held, and the global position comes from mapToGlobal so both
// coordinates agree. sendEvent delivers each event before it returns.
void ClickAt(QWidget* widget, QPoint pos) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

// A single-colour image, so only its width and height matter to the checks. The parent folders are
// created first so that names such as Pictures/lion2/big.jpg can be saved. A failing ASSERT here
// ends only this helper, not the calling test.
void WritePicture(const std::string& fileName, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
  ASSERT_TRUE(image.save(Utf8Text(fileName)));
}

class DicFormTest : public ::testing::Test {
 protected:
  // Three indexes. "lion" has three explanations in Animals and one in Colours. The Bulgarian
  // index is keyed by the 64 byte values 0xC0 to 0xFF. The menu lists these dictionaries in the
  // order Animals, Bulgarian, Colours, and the actions()[1] and actions()[2] calls below depend on
  // that order.
  void WriteDictionaries() {
    WriteDictionary(Dir("Dictionaries/a.ind"), "Animals", Latin,
                    {{"bear", {"a big animal"}}, {"lion", {"a cat", "a king's sign", "Judah"}}});
    WriteDictionary(Dir("Dictionaries/b.ind"), "Bulgarian", ByteRange(0xC0, 0xFF),
                    {{Cp("бог"), {Cp("Бог")}}});
    WriteDictionary(Dir("Dictionaries/c.ind"), "Colours", Latin,
                    {{"lion", {"tawny"}}, {"red", {"a colour"}}});
  }

  std::string Dir(const std::string& name) const { return program.Dir() + name; }

  // Gives -1 for a word missing from the history. Otherwise it gives the explanation number stored
  // with the word, which counts from 1, as the step test shows.
  static int HistoryNumber(TDic_Form1& form, const std::string& word) {
    const THistoryList& history = form.LargeListBox1->ComboBox->History();
    const int i = history.IndexOfText(word);
    return i < 0 ? -1 : history.Entry(i).Number;
  }

  TTestProgram program;
  TRecordingDialogs dialogs;
  TRecordingBoxes boxes;
  TRecordingHost host;
};

}  // namespace

TEST_F(DicFormTest, WithoutDictionariesTheViewSaysSoAndLookUpsFindNothing) {
  TDic_Form1 form;
  form.show();
  EXPECT_EQ(form.ViewText(),
            Cp("Не са намерени речници. Не се инсталирани такива и компакт диска с програмата не "
               "е сложен в дисковото устройство. Сложете компакт диска, затворете този прозорец "
               "и после отворете прозореца отново."));
  // With no dictionaries the dictionary button stays disabled, and a look-up finds nothing. The
  // word still lands in the word box, and no dictionary is current.
  EXPECT_FALSE(form.ToolButton6->isEnabled());
  EXPECT_FALSE(form.FindWordInDictionaries("lion"));
  form.ExplainWord("lion");
  EXPECT_EQ(form.LargeListBox1->Text(), "lion");
  EXPECT_EQ(form.State().CurrentDictionary(), -1);

  // A dictionary that arrives later is found when the window is shown again.
  form.hide();
  WriteDictionaries();
  form.show();
  // Showing the form again scans the folder afresh, finds all three indexes, and asks the user to
  // pick one because no word has been looked up.
  EXPECT_EQ(form.State().DictionaryList().size(), 3u);
  EXPECT_EQ(form.ViewText(), Cp("Посочете бутончето с книгата, за да изберете речник."));
}

TEST_F(DicFormTest, OneDictionaryHasNoMenuAndSeveralHaveOneItemEach) {
  WriteDictionary(Dir("Dictionaries/a.ind"), "Animals", Latin, {{"lion", {"a cat"}}});
  {
    TDic_Form1 form;
    form.show();
    EXPECT_FALSE(form.ToolButton6->isEnabled());
    EXPECT_EQ(form.ToolButton6->menu(), nullptr);
  }
  WriteDictionaries();
  TDic_Form1 form;
  form.show();
  // With several dictionaries the button carries DicMenu, which has one action per dictionary,
  // titled with its name.
  EXPECT_TRUE(form.ToolButton6->isEnabled());
  ASSERT_EQ(form.ToolButton6->menu(), form.DicMenu);
  std::vector<QString> items;
  for (QAction* action : form.DicMenu->actions())
    items.push_back(action->text());
  EXPECT_EQ(items, (std::vector<QString>{"Animals", "Bulgarian", "Colours"}));
}

TEST_F(DicFormTest, ExplainingAWordShowsItsFirstArticleAndStepsKeepTheNumberInTheHistory) {
  WriteDictionaries();
  TDic_Form1 form;
  // The capitalised word is found and stored as "lion", and ExplainWord shows the form itself.
  // Explanation 1 of 3 is shown, so only the forward step (ToolButton4) is enabled.
  form.ExplainWord("Lion");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), "Animals");
  EXPECT_EQ(form.LargeListBox1->Text(), "lion");
  EXPECT_EQ(form.ViewText(), "lion\r\na cat");
  EXPECT_TRUE(form.ToolButton4->isEnabled());
  EXPECT_FALSE(form.ToolButton5->isEnabled());
  EXPECT_EQ(HistoryNumber(form, "lion"), 1);

  // Two forward steps go 1 → 2 → 3. At the last explanation the forward button disables, and the
  // history number follows the step to 3. One back step returns to 2.
  form.ToolButton4->click();
  form.ToolButton4->click();
  EXPECT_EQ(Article(form), "Judah");
  EXPECT_FALSE(form.ToolButton4->isEnabled());
  EXPECT_TRUE(form.ToolButton5->isEnabled());
  EXPECT_EQ(HistoryNumber(form, "lion"), 3);
  form.ToolButton5->click();
  EXPECT_EQ(Article(form), "a king's sign");
  EXPECT_EQ(HistoryNumber(form, "lion"), 2);

  // Another word, then back to the lion: its explanation comes back with it.
  form.ExplainWord("bear");
  EXPECT_EQ(Article(form), "a big animal");
  EXPECT_FALSE(form.ToolButton5->isEnabled());
  form.ExplainWord("lion");
  EXPECT_EQ(Article(form), "a king's sign");
  // The history's back button leads to the word looked up before.
  ASSERT_TRUE(form.ToolButton1->isEnabled());
  form.ToolButton1->click();
  EXPECT_EQ(form.LargeListBox1->Text(), "bear");
  EXPECT_EQ(Article(form), "a big animal");
}

// A history entry with its own time, 100.0, is added. SetTextSilently clears the box without a
// look-up, while SetText below does run one.
TEST_F(DicFormTest, AStepKeepsTheTypedWordsOwnPlaceInTime) {
  WriteDictionaries();
  TDic_Form1 form;
  form.LargeListBox1->ComboBox->Add(1, "lion", 100.0);
  form.LargeListBox1->ComboBox->SetTextSilently("");
  form.ExplainWord("bear");
  form.LargeListBox1->ComboBox->SetText("lion");
  EXPECT_EQ(Article(form), "a cat");
  form.ToolButton4->click();
  const THistoryList& history = form.LargeListBox1->ComboBox->History();
  const THistoryEntry& lion = history.Entry(history.IndexOfText("lion"));
  // The step writes the new number, 2, into the existing entry but leaves its time as it was.
  EXPECT_EQ(lion.Time, 100.0);
  EXPECT_EQ(lion.Number, 2);
}

TEST_F(DicFormTest, AStoredNumberLargerThanTheCountShowsTheFirstExplanation) {
  WriteDictionaries();
  TDic_Form1 form;
  // The stored number 7 exceeds lion's three explanations in Animals, so the look-up falls back to
  // explanation 1.
  form.LargeListBox1->ComboBox->Add(7, "lion", 1.0);
  form.ExplainWord("lion");
  EXPECT_EQ(form.State().ExplanationNo, 1);
  EXPECT_EQ(Article(form), "a cat");
}

TEST_F(DicFormTest, TypingAndLookingUpChooseTheDictionaryByTheWordsLetters) {
  WriteDictionaries();
  TDic_Form1 form;
  form.ExplainWord("red");
  EXPECT_EQ(form.windowTitle(), "Colours");
  // Typed into the word box: a Cyrillic word moves to the dictionary of its letters.
  form.LargeListBox1->ComboBox->SetText(Cp("бог"));
  EXPECT_EQ(form.windowTitle(), "Bulgarian");
  EXPECT_EQ(Article(form), Cp("Бог"));
  // The view takes the current dictionary's letters as its word characters: 0xFF − 0xC0 + 1 = 64.
  EXPECT_EQ(form.BibleRichEdit11->Doc().WordChars.count(), 64u);
  // A word of no dictionary in the current one's letters: it stays, and nothing is shown.
  form.ExplainWord(Cp("ябълка"));
  EXPECT_EQ(form.windowTitle(), "Bulgarian");
  EXPECT_EQ(form.ViewText(), "");
  EXPECT_FALSE(form.ToolButton4->isEnabled());
  // An empty word keeps the dictionary.
  form.ExplainWord("");
  EXPECT_EQ(form.State().CurrentDictionary(), 1);
  // Text ending in a blank is replaced, not extended.
  form.LargeListBox1->ComboBox->SetText("lion ");
  form.ExplainWord("red");
  EXPECT_EQ(form.LargeListBox1->Text(), "red");
  EXPECT_EQ(Article(form), "a colour");
}

TEST_F(DicFormTest, TheMenuChoosesADictionaryAndKeepsTheWordWhenItHasIt) {
  WriteDictionaries();
  TDic_Form1 form;
  form.ExplainWord("lion");
  // Choosing Colours keeps the current word, because Colours has "lion" too. The chosen action
  // becomes the only checked one.
  form.DicMenu->actions()[2]->trigger();
  EXPECT_EQ(form.windowTitle(), "Colours");
  EXPECT_EQ(Article(form), "tawny");
  EXPECT_TRUE(form.DicMenu->actions()[2]->isChecked());
  EXPECT_FALSE(form.DicMenu->actions()[0]->isChecked());
  // Bulgarian has no "lion", so the view empties. ToolButton3 stays disabled; it is the button the
  // picture test shows enabled only for a word that has pictures.
  form.DicMenu->actions()[1]->trigger();
  EXPECT_EQ(form.windowTitle(), "Bulgarian");
  EXPECT_EQ(form.ViewText(), "");
  EXPECT_FALSE(form.ToolButton3->isEnabled());
  // The next look-up chooses again.
  form.ExplainWord("lion");
  EXPECT_EQ(form.windowTitle(), "Animals");
}

TEST_F(DicFormTest, TheTextsCommandsGoToTheMainWindowWithTheSelection) {
  WriteDictionaries();
  TDic_Form1 form;
  // With the host set, the text commands reach it, and the recorded vectors show what each one
  // sent.
  form.SetHost(&host);
  form.ExplainWord("lion");
  form.BibleRichEdit11->SelectAll();
  const std::string selected = form.BibleRichEdit11->SelText();
  form.Bible1->trigger();
  form.Concordance1->trigger();
  form.BibleWSearch1->trigger();
  // Only Bible1 pokes the main window. Concordance1 and BibleWSearch1 each log one panel word, in
  // trigger order: the selection first, then the looked-up word.
  EXPECT_EQ(host.Pokes, std::vector<std::string>{selected});
  EXPECT_EQ(host.PanelWords, (std::vector<std::string>{selected, "lion"}));

  // A word selected in the text is explained in place.
  form.BibleRichEdit11->Clear();
  form.BibleRichEdit11->AddText("bear");
  form.BibleRichEdit11->Layout();
  form.BibleRichEdit11->SelectAll();
  // Dictionary1 looks up the selected text in this same form and records it in the history like
  // any other look-up.
  form.Dictionary1->trigger();
  EXPECT_EQ(form.LargeListBox1->Text(), "bear");
  EXPECT_EQ(Article(form), "a big animal");
  EXPECT_NE(HistoryNumber(form, "bear"), -1);
}

TEST_F(DicFormTest, PopUpItemsAreEnabledByTheSelection) {
  WriteDictionaries();
  TDic_Form1 form;
  form.SetHost(&host);
  form.show();
  // Collects the three pop-up enablers for one selection so each case fits in a single comparison.
  const auto enabled = [&](const std::string& s) {
    return std::vector<bool>{form.BibleRichEdit11->Enable0(s), form.BibleRichEdit11->Enable1(s),
                             form.BibleRichEdit11->Enable2(s)};
  };
  EXPECT_EQ(enabled(""), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(enabled("red"), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(enabled("3:16"), (std::vector<bool>{true, false, false}));  // no Bible window open
}

TEST_F(DicFormTest, PicturesRunThroughAWordsLinesAndTheWindowTakesTheirSize) {
  WriteDictionaries();
  // The second picture is twice the screen's width and three times its height, so it has to be
  // scaled down to fit.
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  WritePicture(Dir("Pictures/lion1.png"), 120, 80);
  WritePicture(Dir("Pictures/lion2/big.jpg"), screen.width() * 2, screen.height() * 3);
  WritePicture(Dir("Pictures/lion3.bmp"), 60, 90);
  WriteFileBytes(Dir("Pictures/not a picture.png"), "text");
  // One "word=file" line per picture. A backslash reaches a subfolder. "bear" names a file that is
  // not an image, and "zebra" names a file that does not exist. The pictures of a word are counted
  // by their line position: bear is 0 and lion is 1, 2 and 3.
  WriteFileBytes(Dir("Pictures/DicPictures.txt"),
                 "bear=not a picture.png\r\nlion=lion1.png\r\nlion=lion2\\big.jpg\r\n"
                 "lion=lion3.bmp\r\nzebra=missing.png\r\n");
  TPictureForm1 pictures;
  // With auto-size on, the picture window resizes to each picture plus its toolbar.
  pictures.SetAutoSize(true);
  TDic_Form1 form;
  form.SetPictureForm(&pictures);
  form.ExplainWord("lion");
  EXPECT_TRUE(form.ToolButton3->isEnabled());

  // The window starts at the centre, so growing to a picture's size would overflow the screen
  // unless the window is moved back inside it.
  pictures.move(screen.width() / 2, screen.height() / 2);
  std::vector<QSize> sizes;
  for (int press = 0; press < 4; ++press) {
    form.ToolButton3->click();
    sizes.push_back(pictures.Image1->pixmap().size());
    // The window grows within the screen.
    EXPECT_TRUE(
        QGuiApplication::primaryScreen()->availableGeometry().contains(pictures.frameGeometry()));
    EXPECT_EQ(pictures.Word(), "lion");
    EXPECT_EQ(pictures.Label1->text(), "lion");
  }
  EXPECT_EQ(form.State().PictureIndex, 1);
  EXPECT_EQ(sizes[0], QSize(120, 80));
  EXPECT_EQ(sizes[2], QSize(60, 90));
  EXPECT_EQ(sizes[3], sizes[0]);
  // Only the picture larger than the screen is scaled, keeping its proportions.
  EXPECT_LE(sizes[1].height(), screen.height());
  EXPECT_LE(sizes[1].width(), screen.width());
  EXPECT_NEAR(sizes[1].width() * 3.0 / sizes[1].height(), 2.0, 0.05);
  EXPECT_TRUE(pictures.isVisible());
  EXPECT_GE(pictures.width(), 120);
  // The window height must hold the 80-pixel picture and the toolbar above it.
  EXPECT_GE(pictures.height(), 80 + pictures.ToolBar1->height());
  EXPECT_TRUE(boxes.Messages.empty());

  // The buttons and keys step through the whole list; the first line has no back step.
  EXPECT_TRUE(pictures.ToolButton1->isEnabled());
  pictures.ToolButton1->click();
  EXPECT_EQ(pictures.Word(), "bear");
  EXPECT_FALSE(pictures.ToolButton1->isEnabled());
  ASSERT_EQ(boxes.Messages.size(), 1u);
  // The text file fails to load, which produces one error box naming the file. The window then has
  // no picture.
  EXPECT_EQ(boxes.Messages[0], "Error opening not a picture.png");
  EXPECT_FALSE(pictures.HasPicture());
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(&pictures, &left);
  EXPECT_EQ(form.State().PictureIndex, 0);
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(&pictures, &right);
  EXPECT_EQ(form.State().PictureIndex, 1);
  EXPECT_EQ(pictures.Image1->pixmap().size(), QSize(120, 80));

  // A missing file: told, and the window still shows the word.
  form.ShowWordPicture("zebra");
  ASSERT_EQ(boxes.Messages.size(), 2u);
  EXPECT_EQ(boxes.Messages[1], "Error opening missing.png");
  EXPECT_EQ(pictures.Word(), "zebra");
  EXPECT_FALSE(pictures.ToolButton2->isEnabled());
  EXPECT_TRUE(pictures.isVisible());

  // A word without pictures.
  form.ShowWordPicture("tiger");
  // A word with no line in the list brings up one dialog message, recorded by its key.
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"PictureNotFound"});

  // A click on the picture explains its word.
  form.ExplainWord("red");
  // "red" has no picture line, so the picture button turns off until a word with pictures is
  // looked up.
  EXPECT_FALSE(form.ToolButton3->isEnabled());
  form.ShowWordPicture("bear");
  // A press and release at (1, 1) on the image are enough to make the form explain the word shown
  // in the picture window.
  ClickAt(pictures.Image1, QPoint(1, 1));
  EXPECT_EQ(form.LargeListBox1->Text(), "bear");
  EXPECT_EQ(Article(form), "a big animal");
  EXPECT_TRUE(form.ToolButton3->isEnabled());
}

TEST_F(DicFormTest, AMoveMinimisesTheVisibleWindowsAndALookUpBringsThemBack) {
  WriteDictionaries();
  TPictureForm1 pictures;
  TDic_Form1 form;
  form.SetPictureForm(&pictures);
  // With neither window shown, minimising leaves both hidden; it does not show them first.
  form.MinimizeWindows();
  EXPECT_FALSE(form.isVisible() || pictures.isVisible());
  form.ExplainWord("lion");
  // Once the form has been shown by a look-up, minimising minimises the form and hides the picture
  // window. The next look-up restores the form.
  form.MinimizeWindows();
  EXPECT_TRUE(form.isMinimized());
  EXPECT_FALSE(pictures.isVisible());
  form.ExplainWord("bear");
  EXPECT_FALSE(form.isMinimized());
  EXPECT_TRUE(form.isVisible());
}

TEST_F(DicFormTest, SettingsAndTheHistoryComeBackInTheNextRun) {
  WriteDictionaries();
  {
    TDic_Form1 form;
    form.show();
    form.ExplainWord("bear");
    form.ExplainWord("lion");
    form.ToolButton4->click();
    form.State().PictureIndex = 4;
    // close() inside the scope writes the settings and the history before the second form reads
    // them.
    form.close();
  }
  const TMyIniFile& ini = Settings();
  // Text is the last word looked up. CurrentWord is its explanation number after one forward step
  // (2). PicFile is the picture index set just above.
  EXPECT_EQ(ini.ReadString("DicForm", "Text", ""), "lion");
  EXPECT_EQ(ini.ReadInteger("DicForm", "CurrentWord", 0), 2);
  EXPECT_EQ(ini.ReadInteger("DicForm", "PicFile", 0), 4);
  EXPECT_TRUE(ini.ValueExists("DicForm", "PanelWidth"));
  EXPECT_TRUE(ini.ValueExists("DicForm", "Top"));

  TDic_Form1 form;
  EXPECT_EQ(form.State().PictureIndex, 4);
  // Two history entries come back, bear and lion, and lion keeps number 2. Looking it up again
  // shows explanation 2.
  EXPECT_EQ(form.LargeListBox1->ComboBox->Count(), 2);
  EXPECT_EQ(HistoryNumber(form, "lion"), 2);
  form.ExplainWord("lion");
  EXPECT_EQ(Article(form), "a king's sign");
}

TEST_F(DicFormTest, NothingIsWrittenFromReadOnlyMedia) {
  WriteDictionaries();
  TSettingsOptions options;
  options.ProgramDir = program.Dir();
  // Marks the program as running from read-only media. Closing the form must then create neither
  // the ini file nor the history file.
  options.RunningFromCd = true;
  CreateSettings(options);
  TDic_Form1 form;
  form.ExplainWord("lion");
  form.close();
  EXPECT_FALSE(FileExists(program.IniFile()));
  EXPECT_FALSE(FileExists(Dir(DicHistoryFileName)));
}

TEST_F(DicFormTest, TheInstallationFolderIsSearchedAfterTheProgramFolder) {
  TTempDir disc;
  WriteDictionary(disc.File("Dictionaries/x.ind"), "Animals", Latin, {{"ox", {"strong"}}});
  WriteDictionary(Dir("Dictionaries/a.ind"), "Animals", Latin, {{"lion", {"a cat"}}});
  WriteDictionary(disc.File("Dictionaries/y.ind"), "Birds", Latin, {{"owl", {"wise"}}});
  // substr drops the last character of the temporary folder's path, so the stored SetupPath has no
  // trailing separator.
  RegWriteString("SetupPath", disc.Path().substr(0, disc.Path().size() - 1));
  TDic_Form1 form;
  form.ExplainWord("owl");
  EXPECT_EQ(form.windowTitle(), "Birds");
  EXPECT_EQ(Article(form), "wise");
  // Both "Animals" indexes share one name, and the program folder's copy comes first. The disc's
  // copy, which holds "ox", is never used, while "Birds", found only on the disc, is.
  EXPECT_FALSE(form.FindWordInDictionaries("ox"));
  // Clears the value so tests that run later do not search this folder.
  RegWriteString("SetupPath", "");
}

TEST(DicFormInstalledTest, TheUsersDictionariesComeFirstAndTheHistoryIsTheUsers) {
  // A prefix laid out like an installation, with the user's folders beside it.
  TTempDir root;
  // The program-folder override is removed from the environment, and the user's config and data
  // folders point into the temporary root.
  const TScopedEnv programDir("ORVELLA_PROGRAM_DIR", std::nullopt);
  const TScopedEnv config("XDG_CONFIG_HOME", root.File("config"));
  const TScopedEnv data("XDG_DATA_HOME", root.File("data"));
  std::filesystem::create_directories(root.File("usr/bin"));
  const std::string shared = root.File("usr/share/orvella/");
  const std::string user = root.File("data/orvella/");
  WriteDictionary(shared + "Dictionaries/a.ind", "Animals", Latin, {{"lion", {"shared cat"}}});
  WriteDictionary(shared + "Dictionaries/b.ind", "Birds", Latin, {{"owl", {"wise"}}});
  WriteDictionary(user + "Dictionaries/mine.ind", "Animals", Latin, {{"lion", {"my cat"}}});
  std::filesystem::create_directories(shared + "Pictures");
  WriteFileBytes(shared + "Pictures/DicPictures.txt", "owl=owl.png\r\n");
  TSettingsOptions options;
  // A program file folder ending in usr/bin makes the settings treat the root as an installation,
  // with the shared files under usr/share.
  options.ProgramFileDir = root.File("usr/bin/");
  CreateSettings(options);
  ASSERT_TRUE(RunningInstalled());
  {
    TRecordingDialogs dialogs;
    TDic_Form1 form;
    form.ExplainWord("lion");
    // The user's "Animals" index comes before the shared index of the same name.
    EXPECT_EQ(Article(form), "my cat");
    form.ExplainWord("owl");
    EXPECT_EQ(form.windowTitle(), "Birds");
    EXPECT_TRUE(form.ToolButton3->isEnabled());
    // Pictures still come from the shared folder, because only it has a picture list.
    EXPECT_EQ(form.State().PictureFolder(), shared + "Pictures/");
    form.close();
  }
  DestroySettings();
  // After close() and DestroySettings the history file is in the user's data folder, and the
  // shared folder has none.
  EXPECT_TRUE(FileExists(user + DicHistoryFileName));
  EXPECT_FALSE(FileExists(shared + DicHistoryFileName));
}

// Uses TOneBookVersionTest for its program folder and WriteVersion.
class DicFormFontTest : public TOneBookVersionTest {};

TEST_F(DicFormFontTest, TheTextTakesTheActiveVersionsFontInCyrillicAndReferencesAreRead) {
  WriteVersion(std::nullopt);
  std::vector<TDictionaryWord> words;
  // Sixty filler words, k10 to k69, all sort before "lion". So "lion" sits at list index 60, and
  // the list has to scroll to show it.
  for (int i = 10; i < 70; ++i)
    words.push_back({"k" + std::to_string(i), {"number " + std::to_string(i)}});
  words.push_back({"lion", {"a cat"}});
  // Digits are added to the letter set so the filler words belong to this dictionary.
  WriteDictionary(program.Dir() + "Dictionaries/a.ind", "Animals", Latin + "0123456789", words);
  TBible bible(0);
  bible.Font = TFontSpec{"DejaVu Serif", 24, fsItalic, DEFAULT_CHARSET, 0};
  TRecordingHost host;
  TDic_Form1 form;
  form.SetHost(&host);
  form.ExplainWord("lion");
  // The host has no active Bible yet, so the view keeps its own font.
  EXPECT_NE(form.BibleRichEdit11->Doc().Font.Name, "DejaVu Serif");

  host.Bible = &bible;
  form.UpdateDictionaryFont();
  const TFontSpec& font = form.BibleRichEdit11->Doc().Font;
  EXPECT_EQ(font.Name, "DejaVu Serif");
  EXPECT_EQ(font.Size, 24);
  // The font name, size and style come from the active version, but the charset is set to
  // RUSSIAN_CHARSET even though the version's font says DEFAULT_CHARSET.
  EXPECT_EQ(font.Charset, RUSSIAN_CHARSET);
  EXPECT_EQ(form.LargeListBox1->font().pointSize(), 24);
  // Fewer rows fit: the word stays in view.
  const TLargeListBox& box = *form.LargeListBox1;
  EXPECT_EQ(box.ItemIndex(), 60);
  // The word box takes the same 24-point size. With fewer rows fitting, the selected item's row
  // offset from the top row must still be below the row count.
  EXPECT_LT(box.ItemIndex() - box.TopIndex(), box.RowListBox->count());
  EXPECT_EQ(form.BibleRichEdit11->Doc().Frags.back().Font.Charset, RUSSIAN_CHARSET);

  // Now that a Bible is active, Enable2 accepts a book reference and a bare number, but not a
  // plain word.
  EXPECT_TRUE(form.BibleRichEdit11->Enable2(Cp("Битие 1:3")));
  EXPECT_TRUE(form.BibleRichEdit11->Enable2("5"));
  EXPECT_FALSE(form.BibleRichEdit11->Enable2("lion"));
}
