// SPDX-License-Identifier: GPL-2.0-or-later
#include "OptionsForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include "CapturePrompts.h"
#include "Languages.h"
#include "MyCheckBox.h"
#include "MyIniFile.h"
#include "MyRadioGroup.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// Records what the options asked of the main window.
struct TRecordingHost : TOptionsHost {
  void SetClipboardButton(bool down) override { ClipboardButton = down; }
  void SetFootnotesButton(bool down) override { FootnotesButton = down; }
  void SetAutoMinButton(bool down) override { AutoMinButton = down; }
  void SetPanelMirrored(bool mirrored) override { Mirrored = mirrored; }
  void RedisplayText() override { ++Redisplays; }
  void ShowFoundVersesAgain() override { ++FoundListings; }
  void ShowHints(bool show) override { Hints = show; }
  void FontsChanged() override { ++FontChanges; }
  // No Bible is open in these tests.
  TBible* ActiveBible() const override { return nullptr; }
  void ApplyLanguage(const std::string& folder) override { Languages.push_back(folder); }

  bool ClipboardButton = false, FootnotesButton = false, AutoMinButton = false;
  bool Mirrored = false, Hints = false;
  int Redisplays = 0, FoundListings = 0, FontChanges = 0;
  std::vector<std::string> Languages;
};

class OptionsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each language folder gets a message list whose "Options" text is the language's own name.
    // MessageText("Options") and the dialog caption then show which list is loaded.
    for (const char* language : LanguageNames) {
      std::filesystem::create_directories(program.Dir() + language);
      WriteFileBytes(program.Dir() + language + "/Messages.txt",
                     std::string("Options=") + language + "\r\n");
    }
    options.SetHost(&host);
  }
  void TearDown() override {
    // Frees the message list and restores the program-wide values the tests change, since these
    // outlive the fixture and would leak into the next test.
    FreeMessageList();
    TLanguage::SetFoneticCyr(false);
    CurrentVerseColor = 0x008000;
    FoundWordColor = 0x0000FF;
    FootntColor = 0xFF0000;
    AllowChaset = true;
    DifferentFonts = false;
  }

  void WriteSettings(const std::string& lines) {
    // The settings are written with CRLF line ends under [MainWindow], the section the options
    // read.
    WriteFileBytes(program.IniFile(), "[MainWindow]\r\n" + lines);
  }

  // Runs `steps` once the dialog is up; they must close it.
  void WhileTheDialogIsOpen(std::function<void()> steps) {
    // A zero timer runs the steps only once ShowOptionsDialog's modal loop handles events. The
    // steps must press OK or Cancel, or the call never returns. With &options as context, the
    // timer is dropped if the dialog object is destroyed.
    QTimer::singleShot(0, &options, std::move(steps));
    options.ShowOptionsDialog();
  }

  TTestProgram program;
  TCapturePrompts prompts;
  TRecordingHost host;
  TOptions options;
};

// Runs the colour dialog that the next step opens, choosing `color`.
void ChooseInTheColorDialog(const QColor& color) {
  // Queued before the click that opens the colour dialog, so it runs inside that dialog's own
  // modal loop. A failed ASSERT leaves only this lambda.
  QTimer::singleShot(0, [color] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(color);
    dialog->accept();
  });
}

TEST_F(OptionsFormTest, AnEmptySettingsFileGivesTheDefaults) {
  options.LoadOptions();
  // Option n's default sits at index n, checked for all OptionCount options.
  const bool expected[OptionCount] = {true, true,  false, false, false, true,  false,
                                      true, false, true,  true,  true,  false, true};
  for (int n = 0; n < OptionCount; ++n)
    EXPECT_EQ(options.GetOption(n), expected[n]) << n;
  EXPECT_FALSE(TLanguage::FoneticCyr());
  EXPECT_EQ(options.PanelAlign(), 1);
  EXPECT_EQ(options.Language(), 0);
  EXPECT_TRUE(host.ClipboardButton);
  EXPECT_TRUE(host.FootnotesButton);
  EXPECT_TRUE(host.AutoMinButton);
  // Language 0 loads the Bulgarian folder, and loading the options applies it once.
  EXPECT_EQ(host.Languages, std::vector<std::string>{program.Dir() + "Bulgarian"});
  EXPECT_EQ(MessageText("Options"), "Bulgarian");
}

TEST_F(OptionsFormTest, StoredOptionsAreLoadedWithTheirEffectsAndTheLanguageLast) {
  WriteSettings(
      "CheckClipboard=0\r\nFoneticCyr=1\r\nViewCN=1\r\nShowFootnotes=0\r\nShowHint=0\r\n"
      "AutoMin=0\r\nPanelAlign=0\r\nLanguage=2\r\n");
  options.LoadOptions();
  EXPECT_FALSE(options.GetOption(OptCheckClipboard));
  EXPECT_TRUE(options.GetOption(OptFoneticCyr));
  EXPECT_TRUE(TLanguage::FoneticCyr());
  EXPECT_TRUE(options.GetOption(OptViewCN));
  EXPECT_FALSE(host.ClipboardButton);
  EXPECT_FALSE(host.FootnotesButton);
  EXPECT_FALSE(host.AutoMinButton);
  EXPECT_FALSE(host.Hints);
  EXPECT_EQ(options.PanelAlign(), 0);
  EXPECT_EQ(options.ComboBox1->currentText(), QStringLiteral("Macedonian"));
  EXPECT_EQ(host.Languages, std::vector<std::string>{program.Dir() + "Macedonian"});
  // CheckBox12 reports a change only when clicked.
  EXPECT_EQ(host.FoundListings, 0);  // loading is no click on the excerpt option
  options.CheckBox12->click();
  EXPECT_EQ(host.FoundListings, 1);
}

TEST_F(OptionsFormTest, TheProgramWideOptionsFollowTheDialogBeforeAnyEffectRuns) {
  WriteSettings("ViewCN=1\r\nFoneticCyr=1\r\nPanelAlign=0\r\nLanguage=1\r\n");
  options.LoadOptions();
  EXPECT_TRUE(GetOption(OptViewCN));
  EXPECT_TRUE(GetOption(OptFoneticCyr));
  EXPECT_EQ(ProgramOptions.PanelAlign, 0);
  EXPECT_EQ(ProgramOptions.Language, 1);

  // What the redisplay of the text reads is already the new state.
  struct TReadingHost : TRecordingHost {
    // Records the program-wide option at the moment the text is redisplayed, to show that the
    // click updated it first.
    void RedisplayText() override { SeenViewBN.push_back(GetOption(OptViewBN)); }
    std::vector<bool> SeenViewBN;
  } reader;
  options.SetHost(&reader);
  options.show();
  options.CheckBox1->click();
  options.hide();
  EXPECT_EQ(reader.SeenViewBN, std::vector<bool>{true});
  options.SetOption(OptAutoMin, false);
  EXPECT_FALSE(GetOption(OptAutoMin));
  options.RadioGroup2->Button(0)->click();
  EXPECT_FALSE(GetOption(OptFoneticCyr));
  EXPECT_FALSE(GetOption(OptNone));
  // The reading host is local to this test, so the fixture's host is put back before it goes away.
  options.SetHost(&host);
}

TEST_F(OptionsFormTest, DamagedValuesKeepTheDefaultsAndOptionEightIsAlwaysFalse) {
  // Out-of-range numbers and an unreadable boolean fall back to the defaults. A key named "8" has
  // no effect.
  WriteSettings("PanelAlign=5\r\nLanguage=9\r\nViewVN=maybe\r\n8=1\r\n");
  options.LoadOptions();
  EXPECT_EQ(options.PanelAlign(), 1);
  EXPECT_EQ(options.Language(), 0);
  EXPECT_TRUE(options.GetOption(OptViewVN));
  options.SetOption(OptNone, true);
  // Option 8 and indices outside 0 to OptionCount - 1 always read false, even right after
  // SetOption(OptNone, true).
  for (int n : {OptNone, -1, OptionCount, 1000})
    EXPECT_FALSE(options.GetOption(n)) << n;
}

TEST_F(OptionsFormTest, SavingWritesEveryKeyButCheckClipboard) {
  options.LoadOptions();
  options.SetOption(OptCheckClipboard, false);
  options.SetOption(OptAbrev, true);
  options.RadioGroup1->SetItemIndex(0);
  options.SaveOptions();

  const TMyIniFile ini(program.IniFile(), true);
  // Every key in OptionKeys must be present except CheckClipboard, which is never written.
  for (const TOptionKey& key : OptionKeys)
    EXPECT_EQ(ini.ValueExists("MainWindow", key.Key), key.Number != OptCheckClipboard) << key.Key;
  EXPECT_TRUE(ini.ReadBool("MainWindow", "Abrev", false));
  EXPECT_EQ(ini.ReadInteger("MainWindow", "PanelAlign", -1), 0);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "Language", -1), 0);
}

// Cancel is Button1. A ticked box takes effect at once (one redisplay) and stays. The colour shows
// only in its preview panel, and AllowChaset keeps its old value.
TEST_F(OptionsFormTest, CancelKeepsWhatWasTickedButDropsAChangedColour) {
  options.LoadOptions();
  WhileTheDialogIsOpen([this] {
    options.CheckBox3->click();  // chapter numbers
    EXPECT_EQ(host.Redisplays, 1);
    ChooseInTheColorDialog(Qt::yellow);
    options.Button5->click();
    EXPECT_EQ(PanelColor(options.Panel1), QColor(Qt::yellow));
    options.CheckBox13->click();
    options.Button1->click();
  });
  EXPECT_TRUE(options.GetOption(OptViewCN));
  EXPECT_EQ(CurrentVerseColor, 0x008000u);
  EXPECT_TRUE(AllowChaset);
}

TEST_F(OptionsFormTest, OkTakesTheColoursAndAllowCharset) {
  options.LoadOptions();
  WhileTheDialogIsOpen([this] {
    ChooseInTheColorDialog(QColor(0x11, 0x22, 0x33));
    options.Button7->click();
    options.CheckBox13->click();
    options.Button2->click();
  });
  // Colours are stored with red in the lowest byte: RGB 0x11, 0x22, 0x33 is kept as 0x332211.
  EXPECT_EQ(FootntColor, 0x332211u);
  EXPECT_EQ(CurrentVerseColor, 0x008000u);
  EXPECT_FALSE(AllowChaset);
  EXPECT_EQ(host.Redisplays, 2);  // when chosen, and with the colour once it counts
}

TEST_F(OptionsFormTest, OneFontForAllWindowsFollowsItsBoxOnlyWhileTheDialogIsOpen) {
  options.LoadOptions();
  WhileTheDialogIsOpen([this] {
    EXPECT_TRUE(options.CheckBox7->isChecked());
    options.CheckBox7->click();
    EXPECT_TRUE(DifferentFonts);
    EXPECT_EQ(host.FontChanges, 1);
    options.Button2->click();
  });
  // Once the dialog is closed, the box no longer sets DifferentFonts or tells the windows.
  options.CheckBox7->click();
  EXPECT_TRUE(DifferentFonts);
  EXPECT_EQ(host.FontChanges, 1);
}

TEST_F(OptionsFormTest, AChosenFontIsStoredInTheMainSectionAndTheWindowsApplyIt) {
  options.LoadOptions();
  WhileTheDialogIsOpen([this] {
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QFont font(QStringLiteral("Serif"));
      font.setPointSize(14);
      dialog->setCurrentFont(font);
      dialog->accept();
    });
    options.Button4->click();
    // The font is stored even though the dialog closes with Button1, the button the cancel test
    // uses.
    options.Button1->click();
  });
  TFontSpec stored;
  Settings().ReadFont("MainWindow", stored);
  EXPECT_EQ(stored, options.ChosenFont());
  EXPECT_EQ(stored.Size, 14);
  EXPECT_EQ(host.FontChanges, 1);
  // The label shows the stored font's name followed by its size.
  EXPECT_EQ(options.Label2->text(), Utf8Text(stored.Name) + QStringLiteral(" 14"));
}

TEST_F(OptionsFormTest, ChoosingALanguageLoadsItOnceAMessageListExists) {
  // Before LoadOptions no message list exists, so choosing a language applies nothing.
  options.ComboBox1->setCurrentIndex(1);
  EXPECT_TRUE(host.Languages.empty());  // before the options are loaded

  options.LoadOptions();
  options.ComboBox1->setCurrentIndex(2);
  EXPECT_EQ(host.Languages.back(), program.Dir() + "Macedonian");
  EXPECT_EQ(MessageText("Options"), "Macedonian");
}

TEST_F(OptionsFormTest, ThePanelSideAndTheKeyboardLayoutFollowTheirRadioButtons) {
  options.LoadOptions();
  // Button 0 mirrors the panel and stores PanelAlign 0, and button 1 undoes the mirroring.
  // RadioGroup2's button 1 turns on the phonetic Cyrillic layout, and SetOption turns it off again
  // in TLanguage as well.
  options.RadioGroup1->Button(0)->click();
  EXPECT_TRUE(host.Mirrored);
  EXPECT_EQ(options.PanelAlign(), 0);
  options.RadioGroup1->Button(1)->click();
  EXPECT_FALSE(host.Mirrored);

  options.RadioGroup2->Button(1)->click();
  EXPECT_TRUE(TLanguage::FoneticCyr());
  EXPECT_TRUE(options.GetOption(OptFoneticCyr));
  options.SetOption(OptFoneticCyr, false);
  EXPECT_FALSE(TLanguage::FoneticCyr());
}

TEST_F(OptionsFormTest, TheCaptionComesFromTheMessageListWhenShown) {
  options.LoadOptions();
  options.ComboBox1->setCurrentIndex(1);
  WhileTheDialogIsOpen([this] {
    // Index 1 has loaded the English list, whose "Options" text is its own name.
    EXPECT_EQ(options.windowTitle(), QStringLiteral("English"));
    options.Button1->click();
  });
}

}  // namespace
