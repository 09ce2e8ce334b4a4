// SPDX-License-Identifier: GPL-2.0-or-later
#include "MainForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>

#include "BibleComboBox.h"
#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "CaptUtils.h"
#include "DblButton.h"
#include "FileSizeLimit.h"
#include "LargeListBox.h"
#include "MySpin.h"
#include "ODComboBox.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"
#include "ShellFixture.h"

namespace {

using MainFormTest = TShellTest;

// QAction::isVisible reports the action's own visible flag, so this holds while its menu is not on
// screen.
bool Shown(const QAction* action) {
  return action->isVisible();
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
  // Keys are full paths and values whole file contents, so comparing two maps catches any file
  // added, removed or changed anywhere below the folder.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().string()] = ReadFileBytes(entry.path().string());
  return files;
}

// The message of the interface language the program runs in, as the message dialog shows it.
QString BibleNotFoundText() {
  // The message is looked up in the language running at the time of the call, so the result
  // matches the dialog shown.
  return ProgramText(MessageText("BibleNotFound"));
}

}  // namespace

TEST_F(MainFormTest, WithoutASettingsFileTheProgramStartsWithTheDesignedLayout) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  // The designed sizes are checked against the window, since no settings file gives a size.
  const TMainWindowDesign design = TOrvella2Form1::Design();

  // Without a settings file no Bible window is reopened.
  EXPECT_TRUE(form.BibleWindows().empty());
  EXPECT_EQ(GlVIndex, 1);
  // Books are numbered from 1 to MaxBookNo; each one is in the search range at first.
  for (int book = 1; book <= MaxBookNo; ++book)
    EXPECT_TRUE(form.SearchRange()[static_cast<size_t>(book)]) << book;
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton12")->isChecked());  // finder panel
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton2")->isChecked());   // Strong's numbers shown
  EXPECT_EQ(form.width(), design.Width);
  EXPECT_EQ(form.height(), design.Height);
  EXPECT_EQ(Part<TODComboBox>(form, "BookBox")->width(), design.BookBoxWidth);
  EXPECT_EQ(form.TileMode(), 0);
  EXPECT_EQ(Part<QComboBox>(form, "ComboBox2")->currentIndex(), 0);
  EXPECT_EQ(Part<QTabWidget>(form, "PageControl1")->currentIndex(), 0);
  EXPECT_EQ(CurrentVerseColor, 0x008000u);
  EXPECT_EQ(MaxListCount, 200);
  // The fixture records every prompt and message box; none may appear on a first start.
  EXPECT_TRUE(prompts.Messages.empty());
  EXPECT_TRUE(boxes.Messages.empty());

  // The state without an open version.
  EXPECT_FALSE(Part<QWidget>(form, "Panel1")->isVisible());
  // These controls act on an open version and stay disabled until one opens.
  for (QWidget* w : std::initializer_list<QWidget*>{
           static_cast<QWidget*>(Part<TODComboBox>(form, "BookBox")),
           static_cast<QWidget*>(Part<TMySpinEdit>(form, "SpinEdit1")),
           static_cast<QWidget*>(Part<TMySpinEdit>(form, "SpinEdit2")),
           Part<TDblButton>(form, "DblButton1"), Part<TDblButton>(form, "DblButton2"),
           Part<TDblButton>(form, "DblButton3"),
           static_cast<QWidget*>(Part<QToolButton>(form, "ToolButton3")),
           static_cast<QWidget*>(Part<QToolButton>(form, "ToolButton4")),
           static_cast<QWidget*>(Part<QToolButton>(form, "ToolButton6")),
           static_cast<QWidget*>(Part<QToolButton>(form, "ToolButton20"))})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // Menus and entries that need a version are hidden, not merely disabled.
  for (QAction* hidden :
       {Part<QMenu>(form, "Goto1")->menuAction(), Part<QMenu>(form, "View1")->menuAction(),
        Part<QAction>(form, "Range1"), Part<QAction>(form, "Options1"),
        Part<QMenu>(form, "Windows1")->menuAction(), Part<QAction>(form, "ThisBible1"),
        Part<QAction>(form, "ViewWindow1"), Part<QAction>(form, "NoteBook1")})
    EXPECT_FALSE(Shown(hidden)) << hidden->objectName().toStdString();
  for (QAction* shown :
       {Part<QMenu>(form, "File1")->menuAction(), Part<QMenu>(form, "Help1")->menuAction(),
        Part<QAction>(form, "Dictionary1"), Part<QAction>(form, "Picture1"),
        Part<QAction>(form, "Exit1"), Part<QAction>(form, "N1"), Part<QAction>(form, "N3")})
    EXPECT_TRUE(Shown(shown)) << shown->objectName().toStdString();
  const std::vector<QAction*> versionActions = VersionActions(form);
  // Only the first 12 version entries are shown; every later entry is hidden.
  for (size_t i = 0; i < versionActions.size(); ++i)
    EXPECT_EQ(Shown(versionActions[i]), i < 12) << i;
  // These two controls stay hidden while the options leave them off.
  EXPECT_FALSE(Part<QToolButton>(form, "ToolButton15")->isVisible());
  EXPECT_FALSE(Part<TMySpinEdit>(form, "MySpinEdit1")->isVisible());
}

TEST_F(MainFormTest, ComponentsAndWindowsAreFoundByTheirNames) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  EXPECT_EQ(form.objectName(), QStringLiteral("Orvella2Form1"));
  // Every component is reached by object name, as Part and the language files' keys reach them.
  for (const char* name :
       {"BookBox",      "SpinEdit1",    "SpinEdit2",     "DblButton1",   "DblButton2",
        "DblButton3",   "ToolButton1",  "ToolButton2",   "ToolButton3",  "ToolButton4",
        "ToolButton6",  "ToolButton8",  "ToolButton11",  "ToolButton12", "ToolButton15",
        "ToolButton19", "ToolButton20", "MySpinEdit1",   "Label2",       "ToolBar1",
        "Panel1",       "Splitter1",    "PageControl1",  "TabSheet1",    "TabSheet2",
        "ComboBox2",    "Button1",      "LargeListBox1", "ListBox2",     "HistoryBox",
        "LinkOutline1", "ToolBar2",     "ToolButton14",  "ToolButton16", "ToolButton17",
        "ToolButton18", "BitBtn1",      "Label1",        "MainMenu1",    "PopupMenu6"})
    EXPECT_NE(form.findChild<QObject*>(QLatin1String(name)), nullptr) << name;
  // Menu entries are QActions, looked up by the same names.
  for (const char* name : {"Exit1", "Tile2", "Tile3", "CloseAll1", "WebSite1", "Logo1", "Range1",
                           "Options1", "AOVer0", "AOVer17", "SpeakAction", "GoBook"})
    EXPECT_NE(form.findChild<QAction*>(QLatin1String(name)), nullptr) << name;

  // Every window of the program exists from the start; only the main window shows, and the splash
  // window while option ShowAbout is on (as it is at first).
  QStringList visible;
  QStringList names;
  // topLevelWidgets includes hidden windows, so names holds every window created, and visible only
  // those on screen.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    names << w->objectName();
    if (w->isVisible()) visible << w->objectName();
  }
  for (const char* name : {"Options", "LogoForm1", "RangeForm1", "ListMessageForm1", "Dic_Form1",
                           "PictureForm1", "NoteForm1", "LinkForm1", "CDDriveForm1", "MsgForm1"})
    EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
  // Sorting makes the comparison independent of the order topLevelWidgets returns.
  visible.sort();
  EXPECT_EQ(visible, (QStringList{QStringLiteral("LogoForm1"), QStringLiteral("Orvella2Form1")}));
}

TEST_F(MainFormTest, ThreeWindowsAreSavedTopmostFirstAndReopenWithTheTopmostOnTop) {
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  // Each opened window comes on top, so after 0, 2, 4 the windows listed topmost first are 4, 2,
  // 0.
  form->OpenVersion(0);
  form->OpenVersion(2);
  form->OpenVersion(4);
  ASSERT_EQ(WindowVersions(*form), (std::vector<int>{4, 2, 0}));
  EXPECT_TRUE(Part<QWidget>(*form, "Panel1")->isVisible());
  EXPECT_TRUE(Shown(Part<QMenu>(*form, "Goto1")->menuAction()));
  EXPECT_TRUE(Part<TODComboBox>(*form, "BookBox")->isEnabled());
  EXPECT_TRUE(VersionAction(*form, 4)->isChecked());
  // The newest window, version 4, is active and shows the first verse of the first book.
  EXPECT_TRUE(ProgramText(form->ActiveBibleForm()->BRichEdit1->ViewText())
                  .contains(QStringLiteral("1 Битие Ц стих 1")));
  CloseAndEnd(started);

  const TMyIniFile ini = Ini();
  // The close writes the window count and one BibleN section per window, Bible0 holding the
  // topmost's version.
  EXPECT_EQ(ini.ReadInteger("MainWindow", "MDIChildCount", -1), 3);
  EXPECT_EQ(ini.ReadInteger("Bible0", "BibleHndl", -1), 4);
  EXPECT_EQ(ini.ReadInteger("Bible1", "BibleHndl", -1), 2);
  EXPECT_EQ(ini.ReadInteger("Bible2", "BibleHndl", -1), 0);

  // The second start reads the file the first close wrote.
  started = Start();
  form = started->Orvella2Form1();
  EXPECT_EQ(WindowVersions(*form), (std::vector<int>{4, 2, 0}));
  ASSERT_NE(form->ActiveBible(), nullptr);
  // The window reopened last ends on top, so the version saved first, 4, is active again.
  EXPECT_EQ(form->ActiveBible()->VersionNo, 4);
  // The restoring flag is cleared once the saved windows are open.
  EXPECT_FALSE(RestoringWindows);
  EXPECT_TRUE(prompts.Messages.empty());
}

TEST_F(MainFormTest, ClosingWithFewerWindowsErasesTheOldSections) {
  auto started = Start();
  // The first run leaves a file with three Bible sections for the second run to reduce.
  for (int version : {0, 2, 4})
    started->Orvella2Form1()->OpenVersion(version);
  CloseAndEnd(started);

  started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  ASSERT_EQ(form->BibleWindows().size(), 3u);
  // Closing removes the window from the list, so index 0 twice closes the two topmost, versions 4
  // and 2, leaving 0.
  form->BibleWindows()[0]->close();
  form->BibleWindows()[0]->close();
  ASSERT_EQ(WindowVersions(*form), (std::vector<int>{0}));
  CloseAndEnd(started);

  // Bible1 and Bible2 from the first run must be erased, not left behind with the count lowered to
  // 1.
  const std::vector<std::string> sections = SectionNames(IniText());
  EXPECT_EQ(std::count(sections.begin(), sections.end(), "Bible0"), 1);
  EXPECT_EQ(std::count(sections.begin(), sections.end(), "Bible1"), 0);
  EXPECT_EQ(std::count(sections.begin(), sections.end(), "Bible2"), 0);
  EXPECT_EQ(Ini().ReadInteger("MainWindow", "MDIChildCount", -1), 1);
  EXPECT_EQ(Ini().ReadInteger("Bible0", "BibleHndl", -1), 0);
}

TEST_F(MainFormTest, ClosingTheLastWindowReturnsToTheStateWithoutAVersion) {
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  // Two windows of one version: closing one keeps the version's entry checked.
  form->OpenVersion(2);
  form->OpenVersion(2);
  form->BibleWindows()[0]->close();
  EXPECT_TRUE(VersionAction(*form, 2)->isChecked());  // another window still shows the version
  EXPECT_TRUE(Part<QWidget>(*form, "Panel1")->isVisible());
  form->BibleWindows()[0]->close();
  EXPECT_TRUE(form->BibleWindows().empty());
  // Only after the last window of version 2 closes is its entry unchecked.
  EXPECT_FALSE(VersionAction(*form, 2)->isChecked());
  EXPECT_FALSE(Part<QWidget>(*form, "Panel1")->isVisible());
  EXPECT_FALSE(Part<TODComboBox>(*form, "BookBox")->isEnabled());
  EXPECT_FALSE(Shown(Part<QMenu>(*form, "Goto1")->menuAction()));
  EXPECT_FALSE(Shown(Part<QAction>(*form, "NoteBook1")));
  EXPECT_TRUE(Shown(Part<QAction>(*form, "N1")));
  // The opened version stays for the rest of the run.
  EXPECT_NE(OpenedVersions().Find(2), nullptr);
}

TEST_F(MainFormTest, AVersionNotFoundIsReportedAndOpensNoWindow) {
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  // Version 7 cannot be found, so the message box and one drive prompt, with an empty preset, are
  // shown and recorded.
  form->OpenVersion(7);
  EXPECT_EQ(boxes.Messages, std::vector<QString>{BibleNotFoundText()});
  EXPECT_EQ(prompts.DrivePresets, std::vector<std::string>{""});
  EXPECT_TRUE(form->BibleWindows().empty());
  EXPECT_FALSE(Part<QWidget>(*form, "Panel1")->isVisible());
  // A version that failed to open is not kept among the opened versions.
  EXPECT_EQ(OpenedVersions().Find(7), nullptr);
}

TEST_F(MainFormTest, ASavedVersionThatIsGoneIsReportedAndTheOthersStillOpen) {
  // Three windows were saved; the middle one's version, 7, cannot be found.
  WriteFileBytes(program.IniFile(),
                 "[MainWindow]\r\nMDIChildCount=3\r\n[Bible0]\r\nBibleHndl=4\r\n[Bible1]\r\n"
                 "BibleHndl=7\r\n[Bible2]\r\nBibleHndl=0\r\n");
  auto started = Start();
  // The others reopen in saved order, and the missing one gives a single message.
  EXPECT_EQ(WindowVersions(*started->Orvella2Form1()), (std::vector<int>{4, 0}));
  EXPECT_EQ(boxes.Messages, std::vector<QString>{BibleNotFoundText()});
}

TEST_F(MainFormTest, RunningFromCdChangesNoFileAndReopensNoWindow) {
  WriteFileBytes(program.IniFile(),
                 "[MainWindow]\r\nGlVIndex=3\r\nMDIChildCount=1\r\nShowFinder=0\r\n[Bible0]\r\n"
                 "BibleHndl=0\r\n");
  // A snapshot of every file before the run, compared after the close.
  const auto before = FolderContents(program.Dir());
  // Start(true) runs as from a CD: settings are read but no saved window reopens.
  auto started = Start(true);
  TOrvella2Form1* form = started->Orvella2Form1();
  EXPECT_TRUE(form->BibleWindows().empty());
  EXPECT_EQ(GlVIndex, 3);  // settings are read all the same
  EXPECT_FALSE(Part<QToolButton>(*form, "ToolButton12")->isChecked());
  // Opening a version and resizing would change the saved settings in a normal run; here the
  // folder must stay as it was.
  form->OpenVersion(2);
  form->resize(640, 480);
  CloseAndEnd(started);
  EXPECT_EQ(FolderContents(program.Dir()), before);
}

TEST_F(MainFormTest, SettingsReadAtStartAreWrittenBackAtClose) {
  // SearchRange is shorter than the book count, and SearchText holds raw bytes that the word box
  // converts and the close writes back unchanged.
  WriteFileBytes(program.IniFile(),
                 "[MainWindow]\r\nTop=40\r\nLeft=30\r\nWidth=700\r\nHeight=500\r\nGlVIndex=5\r\n"
                 "HideStrong=1\r\nShowFinder=0\r\nShowLinks=1\r\nSpeak=0\r\nTabPageIndex=1\r\n"
                 "TileMode=1\r\nOrder=2\r\nCmBB1Width=200\r\nFoundWordColor=65280\r\n"
                 "SearchRangeType=3\r\nSearchRange=0101\r\nAudioPath=/home/u/audio\r\n"
                 "MaxListCount=50\r\nSearchText=\xE1\xEE\xE3\r\nSearchTextLang=0\r\n"
                 "IsSkylet=0\r\nFontName=Liberation Serif\r\nFontSize=14\r\n");
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  EXPECT_EQ(form->geometry().size(), QSize(700, 500));
  EXPECT_EQ(form->pos(), QPoint(30, 40));
  EXPECT_EQ(GlVIndex, 5);
  EXPECT_FALSE(Part<QToolButton>(*form, "ToolButton2")->isChecked());
  EXPECT_FALSE(Part<QToolButton>(*form, "ToolButton12")->isChecked());
  EXPECT_TRUE(Part<QToolButton>(*form, "ToolButton15")->isChecked());
  EXPECT_EQ(Part<QTabWidget>(*form, "PageControl1")->currentIndex(), 1);
  EXPECT_EQ(form->TileMode(), 1);
  EXPECT_EQ(Part<QComboBox>(*form, "ComboBox2")->currentIndex(), 2);
  EXPECT_EQ(Order, 2);
  EXPECT_EQ(Part<TODComboBox>(*form, "BookBox")->width(), 200);
  EXPECT_EQ(FoundWordColor, 65280u);
  EXPECT_EQ(SearchRangeType, 3);
  // Character n of "0101" gives book n: 1 '0', 2 '1', 3 '0'; books past the stored text, such as
  // 87, stay in the range.
  EXPECT_FALSE(form->SearchRange()[1]);
  EXPECT_TRUE(form->SearchRange()[2]);
  EXPECT_FALSE(form->SearchRange()[3]);
  EXPECT_TRUE(form->SearchRange()[87]);
  EXPECT_EQ(form->WordBoxText(), QStringLiteral("бог"));
  EXPECT_EQ(form->MainFont().Name, "Liberation Serif");
  CloseAndEnd(started);

  const TMyIniFile ini = Ini();
  EXPECT_EQ(ini.ReadInteger("MainWindow", "Width", 0), 700);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "Top", 0), 40);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "GlVIndex", 0), 5);
  EXPECT_TRUE(ini.ReadBool("MainWindow", "HideStrong", false));
  EXPECT_FALSE(ini.ReadBool("MainWindow", "ShowFinder", true));
  EXPECT_TRUE(ini.ReadBool("MainWindow", "ShowLinks", false));
  EXPECT_EQ(ini.ReadInteger("MainWindow", "TabPageIndex", 0), 1);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "TileMode", 0), 1);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "Order", 0), 2);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "CmBB1Width", 0), 200);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "FoundWordColor", 0), 65280);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "MaxListCount", 0), 50);
  // The written range keeps the four stored characters and pads with '1' to 87.
  EXPECT_EQ(ini.ReadString("MainWindow", "SearchRange", ""), "0101" + std::string(83, '1'));
  EXPECT_EQ(ini.ReadString("MainWindow", "SearchText", ""), "\xE1\xEE\xE3");
  EXPECT_EQ(ini.ReadString("MainWindow", "AudioPath", ""), "/home/u/audio");
  // The shared font survives a run in which no version was opened.
  EXPECT_EQ(ini.ReadString("MainWindow", "FontName", ""), "Liberation Serif");
  EXPECT_EQ(ini.ReadInteger("MainWindow", "FontSize", 0), 14);
  // A key absent from the file that was read is not added by the close.
  EXPECT_FALSE(ini.ValueExists("MainWindow", "AudioFix"));
}

TEST_F(MainFormTest, ASearchRangeWrittenAlwaysHas87Characters) {
  // A short range, one longer than 87 characters and one with a non-digit are each written back as
  // exactly 87 characters.
  for (const std::string& stored : {std::string("10"), std::string(200, '0'), std::string("x")}) {
    WriteFileBytes(program.IniFile(), "[MainWindow]\r\nSearchRange=" + stored + "\r\n");
    auto started = Start();
    CloseAndEnd(started);
    EXPECT_EQ(Ini().ReadString("MainWindow", "SearchRange", "").size(), 87u) << stored;
  }
}

TEST_F(MainFormTest, AnUnwritableSettingsFileIsReportedAndTheWindowStillCloses) {
  // A folder at the settings file's path makes the write fail.
  std::filesystem::create_directory(program.IniFile());
  auto started = Start();
  bool closed = false;
  // Closed must still be emitted after the failed write.
  QObject::connect(started->Orvella2Form1(), &TOrvella2Form1::Closed, [&closed] { closed = true; });
  CloseAndEnd(started);
  EXPECT_TRUE(closed);
  // Exactly one error box reports the failure.
  ASSERT_EQ(boxes.Errors.size(), 1u);
  EXPECT_TRUE(boxes.Errors[0].startsWith(QStringLiteral("Unable to write to ")))
      << boxes.Errors[0].toStdString();
}

TEST_F(MainFormTest, AClosingWhoseSettingsCannotAllBeWrittenWritesNoneOfThem) {
  const std::string before = "[MainWindow]\r\nMDIChildCount=1\r\n[Bible0]\r\nBibleHndl=2\r\n";
  WriteFileBytes(program.IniFile(), before);
  auto started = Start();
  {
    // Room for a few more keys, not for all of them: the disk fills during the close.
    TFileSizeLimit full(before.size() + 60);
    CloseAndEnd(started);
  }
  // The file keeps its old bytes, not a half-written set of keys.
  EXPECT_EQ(IniText(), before);
  ASSERT_EQ(boxes.Errors.size(), 1u);
  // The error names the settings file's path.
  EXPECT_EQ(boxes.Errors[0].toStdString(), "Unable to write to " + program.IniFile());
}

TEST_F(MainFormTest, ASavedPlaceLargerThanTheScreenOrOffItIsBroughtBackWithinIt) {
  struct TCase {
    const char* what;
    const char* keys;
    bool fits;  // the window with its frame fits the screen
  };
  // Two cases are larger than any screen and two are placed off it; only the last two fit once
  // moved.
  for (const TCase& c : std::initializer_list<TCase>{
           {"wider than the screen", "Top=0\r\nLeft=0\r\nWidth=5837\r\nHeight=300\r\n", false},
           {"larger every way", "Top=10\r\nLeft=10\r\nWidth=16000\r\nHeight=16000\r\n", false},
           {"far off the screen", "Top=-4000\r\nLeft=9000\r\nWidth=400\r\nHeight=300\r\n", true},
           {"partly off the screen", "Top=500\r\nLeft=600\r\nWidth=400\r\nHeight=300\r\n", true}}) {
    WriteFileBytes(program.IniFile(), std::string("[MainWindow]\r\n") + c.keys);
    auto started = Start();
    TOrvella2Form1& form = *started->Orvella2Form1();
    // availableGeometry leaves out the room the desktop's panels take.
    const QRect screen = form.screen()->availableGeometry();
    // frameGeometry includes the title bar and border, which the placement checks need.
    const QRect frame = form.frameGeometry();
    const std::string shown = std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
                              std::to_string(frame.width()) + "x" + std::to_string(frame.height());
    EXPECT_LE(form.width(), screen.width()) << c.what << ": " << shown;
    EXPECT_LE(form.height(), screen.height()) << c.what << ": " << shown;
    // The title bar is within reach, and a window that fits is wholly on the screen.
    EXPECT_TRUE(screen.contains(frame.topLeft())) << c.what << ": " << shown;
    if (c.fits) {
      EXPECT_TRUE(screen.contains(frame)) << c.what << ": " << shown;
    }
    CloseAndEnd(started);
    // The sizes written at close are the corrected ones, not those read at start.
    EXPECT_LE(Ini().ReadInteger("MainWindow", "Width", 0), screen.width()) << c.what;
    EXPECT_LE(Ini().ReadInteger("MainWindow", "Height", 0), screen.height()) << c.what;
  }
}

TEST_F(MainFormTest, TheMaximisedStateIsKeptWithoutItsPosition) {
  // WindowState 2 is the maximised state; Top and Width are the normal place to return to.
  WriteFileBytes(program.IniFile(), "[MainWindow]\r\nWindowState=2\r\nTop=7\r\nWidth=500\r\n");
  auto started = Start();
  EXPECT_TRUE(started->Orvella2Form1()->isMaximized());
  CloseAndEnd(started);
  // The close writes the state back and keeps the Top and Width that were read, not the maximised
  // window's geometry.
  EXPECT_EQ(Ini().ReadInteger("MainWindow", "WindowState", -1), 2);
  EXPECT_EQ(Ini().ReadInteger("MainWindow", "Top", -1), 7);
  EXPECT_EQ(Ini().ReadInteger("MainWindow", "Width", -1), 500);
}
