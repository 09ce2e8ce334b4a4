// SPDX-License-Identifier: GPL-2.0-or-later
// The interface language and the options as the running program applies them.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

#include "BibleComboBox.h"
#include "BibleForm.h"
#include "CDDriveForm.h"
#include "CaptUtils.h"
#include "DblButton.h"
#include "HintSwitch.h"
#include "ListMessageForm.h"
#include "MainForm.h"
#include "MsgForm.h"
#include "MyCheckBox.h"
#include "MyIniFile.h"
#include "MyRadioGroup.h"
#include "OptionsForm.h"
#include "QtText.h"
#include "ShellFixture.h"

namespace {

using MainFormLanguageTest = TShellTest;

// A caption or hint of a language's form file, as the window shows it.
QString FormText(const std::string& folder, const std::string& form, const std::string& section,
                 const std::string& key) {
  // A section or key missing from the file reads as "?", so a wrong lookup fails the expectation
  // and shows in its message instead of matching another empty caption.
  const TMyIniFile ini(folder + "/" + form + ".txt", true);
  return ProgramText(ini.ReadString(section, key, "?"));
}

TEST_F(MainFormLanguageTest, ChoosingALanguageRecaptionsEveryWindowAtOnce) {
  // The settings file starts the program in language 1, so the loop's first pass checks the
  // captions loaded at start and the later passes check a switch made while running.
  WriteFileBytes(program.IniFile(), "[MainWindow]\r\nLanguage=1\r\n");
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  // One open version gives a Bible window and checked version entries, whose title and captions
  // have to follow the language too (see the title check below).
  form.OpenVersion(0);
  TOptions& options = *started->Options();
  TCDDriveForm1& drives = *started->CDDriveForm1();

  // The order 1, 2, 0 ends on a language other than the starting one, so the close must write 0,
  // not the value read at start.
  for (int language : {1, 2, 0}) {
    SCOPED_TRACE(LanguageNames[static_cast<size_t>(language)]);
    // Only the options' combo box is changed; every window checked below, the drive window
    // included, must be recaptioned by that one change.
    if (language != 1) options.ComboBox1->setCurrentIndex(language);
    // Each language has a folder named after it in the program's directory, holding one text file
    // per window.
    const std::string folder = program.Dir() + LanguageNames[static_cast<size_t>(language)];
    EXPECT_EQ(Part<QMenu>(form, "File1")->title(),
              FormText(folder, "Orvella2Form1", "Orvella2Form1", "File1"));
    EXPECT_EQ(Part<QAction>(form, "Exit1")->text(),
              FormText(folder, "Orvella2Form1", "Orvella2Form1", "Exit1"));
    // Tool button hints come from the [Hints] section of the same form file, not from the window's
    // own section.
    EXPECT_EQ(Part<QToolButton>(form, "ToolButton19")->toolTip(),
              FormText(folder, "Orvella2Form1", "Hints", "ToolButton19"));
    // A double button has two hints, kept under its name with the suffix Up or Dn.
    EXPECT_EQ(Part<TDblButton>(form, "DblButton1")->HintUp(),
              FormText(folder, "Orvella2Form1", "Hints", "DblButton1Up"));
    // The mode combo box takes its items from a whole section, in file order; three are expected
    // so item 2 is the last.
    const auto modes = TMyIniFile(folder + "/Orvella2Form1.txt", true).ReadSection("ComboBox2");
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(Part<QComboBox>(form, "ComboBox2")->itemText(2), ProgramText(modes[2]));
    EXPECT_EQ(Part<QAction>(form, "ByIndex2")->text(),
              FormText(folder, "Orvella2Form1", "Orvella2Form1", "ByIndex2"));
    EXPECT_EQ(Part<QAction>(form, "Count3")->text(),
              FormText(folder, "Orvella2Form1", "Orvella2Form1", "Count3"));
    // These global texts are swapped with the language as well, and must equal the language's
    // messages CM1 and CM2.
    EXPECT_EQ(ListContainsText, MessageText("CM1"));
    EXPECT_EQ(ElementsText, MessageText("CM2"));
    // The non-empty check below keeps this from passing when both the entry and the message are
    // empty.
    EXPECT_EQ(VersionAction(form, 8)->text(), ProgramText(MessageText("KJVSN\\")));
    EXPECT_FALSE(VersionAction(form, 8)->text().isEmpty());
    // The Bible window's title is the version's name with one leading blank.
    EXPECT_EQ(form.ActiveBibleForm()->windowTitle(),
              QStringLiteral(" ") + ProgramText(MessageText("ORT\\")));
    EXPECT_EQ(options.CheckBox3->text(), FormText(folder, "Options", "Options", "CheckBox3"));
    // Recaptioning must replace the radio group's items, not add a second set: two before, two
    // after.
    EXPECT_EQ(options.RadioGroup1->Items().size(), 2);
    // Tab captions are padded with three blanks on each side.
    EXPECT_EQ(options.PageControl1->tabText(0),
              QStringLiteral("   ") + FormText(folder, "Options", "Options", "TabSheet1") +
                  QStringLiteral("   "));
    EXPECT_EQ(drives.Button2->text(), FormText(folder, "CDDriveForm1", "CDDriveForm1", "Button2"));
  }
  // The combo box keeps the last chosen language, and the close is expected to save that index as
  // Language.
  EXPECT_EQ(options.ComboBox1->currentIndex(), 0);
  CloseAndEnd(started);
  EXPECT_EQ(Ini().ReadInteger("MainWindow", "Language", -1), 0);
}

// A key that names no component is a text nobody sees: a misspelt name or a component renamed.
TEST_F(MainFormLanguageTest, EveryKeyOfTheFormFilesNamesAComponentOfItsWindow) {
  // No settings file is written; only the window objects are needed, and each language folder's
  // files are read directly.
  auto started = Start();
  const std::pair<QWidget*, const char*> forms[] = {
      {started->Orvella2Form1(), "Orvella2Form1"},       {started->Options(), "Options"},
      {started->CDDriveForm1(), "CDDriveForm1"},         {started->MsgForm1(), "MsgForm1"},
      {started->ListMessageForm1(), "ListMessageForm1"}, {started->Dic_Form1(), "Dic_Form1"},
      {started->PictureForm1(), "PictureForm1"},
  };
  for (const char* language : LanguageNames) {
    for (auto [window, name] : forms) {
      const std::string text = ReadFileBytes(program.Dir() + language + "/" + name + ".txt");
      for (const std::string& section : SectionNames(text)) {
        for (const std::string& key : SectionKeys(text, section)) {
          // Only the window's own section and [Hints] name components; other sections, such as an
          // item list, are skipped.
          if (section != name && section != "Hints") continue;
          // Caption and a key equal to the form's name caption the window itself, not a child.
          if (key == "Caption" || key == name) continue;
          std::string component = key;
          // A double button's hint key carries Up or Dn; dropping two characters gives the
          // component, e.g. "DblButton1Up" becomes "DblButton1".
          if (section == "Hints" && key.size() > 2 &&
              (key.ends_with("Up") || key.ends_with("Dn")) && key.starts_with("DblButton"))
            component = key.substr(0, key.size() - 2);
          // findChild searches every descendant, so a component inside a panel or tab page is
          // found too; the message names the file, section and key.
          EXPECT_NE(window->findChild<QObject*>(Utf8Text(component)), nullptr)
              << language << "/" << name << ".txt [" << section << "] " << key;
        }
      }
    }
  }
}

TEST_F(MainFormLanguageTest, OptionsLoadAtStartActOnTheMainWindowAndSaveAtClose) {
  // The file turns off PanelAlign, ShowFootnotes, AutoMin and ShowHint and turns on ViewBN;
  // CheckClipboard is absent so its default applies.
  WriteFileBytes(program.IniFile(),
                 "[MainWindow]\r\nPanelAlign=0\r\nShowFootnotes=0\r\nAutoMin=0\r\nViewBN=1\r\n"
                 "ShowHint=0\r\n");
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  TOptions& options = *started->Options();
  // With PanelAlign 0 the panel is mirrored: Panel1 sits second in the splitter.
  EXPECT_TRUE(form.PanelMirrored());
  EXPECT_EQ(Part<QSplitter>(form, "Splitter1")->indexOf(Part<QWidget>(form, "Panel1")), 1);
  EXPECT_FALSE(Part<QToolButton>(form, "ToolButton11")->isChecked());
  EXPECT_FALSE(Part<QToolButton>(form, "ToolButton8")->isChecked());
  // CheckClipboard was not in the file, so its button starts checked; the click below turns the
  // option off.
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton19")->isChecked());
  EXPECT_TRUE(options.GetOption(OptViewBN));
  EXPECT_FALSE(HintsShown(&form));
  // The options window's hint box acts on the main window at once, without closing the options.
  options.CheckBox5->click();
  EXPECT_TRUE(HintsShown(&form));

  Part<QToolButton>(form, "ToolButton19")->click();
  EXPECT_FALSE(options.GetOption(OptCheckClipboard));
  Part<QToolButton>(form, "ToolButton8")->click();
  EXPECT_TRUE(options.GetOption(OptAutoMin));
  // The second radio button sets PanelAlign to 1, which moves Panel1 back to the splitter's first
  // place.
  options.RadioGroup1->Button(1)->click();
  EXPECT_FALSE(form.PanelMirrored());
  EXPECT_EQ(Part<QSplitter>(form, "Splitter1")->indexOf(Part<QWidget>(form, "Panel1")), 0);
  CloseAndEnd(started);

  const TMyIniFile ini = Ini();
  // The values read back are those changed while running, not those of the file written at start.
  EXPECT_EQ(ini.ReadInteger("MainWindow", "PanelAlign", -1), 1);
  EXPECT_TRUE(ini.ReadBool("MainWindow", "AutoMin", false));
  EXPECT_TRUE(ini.ReadBool("MainWindow", "ViewBN", false));
  EXPECT_FALSE(ini.ReadBool("MainWindow", "ShowFootnotes", true));
  EXPECT_FALSE(ini.ReadBool("MainWindow", "CheckClipboard", true));  // the main window's key
}

}  // namespace
