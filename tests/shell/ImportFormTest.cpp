// SPDX-License-Identifier: GPL-2.0-or-later
// The Open menu's "Import a Bible…": the module list of the real orvella-cli over a SWORD folder
// made in the test, an import run to its end with its progress, a replacement of an open version
// that is asked for, cancelled and run again. The plain reading of orvella-cli's lines is tested in
// tests/formats.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <csignal>
#include <filesystem>

#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "EventWaits.h"
#include "ImportForm.h"
#include "MainForm.h"
#include "MessageList.h"
#include "QtText.h"
#include "RecordingDialogs.h"
#include "ShellFixture.h"
#include "SwordModuleFixture.h"
#include "TempDir.h"
#include "VersionTable.h"

namespace {

// A Bulgarian Bible in the Synodal numbering (the standard one), with enough books that an import
// takes a good number of steps.
std::string BulgarianImp() {
  std::string imp;
  for (const char* book : {"Gen", "Exod", "Lev", "Num", "Deut", "Josh", "Judg", "Ruth", "1Sam",
                           "2Sam", "Matt", "Mark", "Luke", "John", "Acts", "Rom"})
    for (int c = 1; c <= 3; ++c)
      for (int v = 1; v <= 5; ++v)
        imp += "$$$" + std::string(book) + " " + std::to_string(c) + ":" + std::to_string(v) +
               "\nИ рече Бог: да бъде светлина " + std::to_string(v) + ".\n";
  return imp;
}

// Names in the program folder left by an import that did not finish.
std::vector<std::string> StagedFolders(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".import-") != std::string::npos)
      names.push_back(entry.path().filename().string());
  return names;
}

class ImportFormTest : public TShellTest {
 protected:
  void SetUp() override {
    TShellTest::SetUp();
    // The import places the module's verses in the real standard numbering.
    std::filesystem::copy_file(std::string(ORVELLA_DATA_DIR) + "/BibleStructure.txt",
                               program.Dir() + "BibleStructure.txt",
                               std::filesystem::copy_options::overwrite_existing);
    if (!MakeSwordBible(sword.Path(), "BulTest", "Synodal", BulgarianImp(), "Lang=bg\n"))
      GTEST_SKIP() << "no imp2vs";
  }

  // The dialog of the Open menu's command, listing the test's SWORD folder.
  TImportForm1& Dialog(TOrvella2Form1& form) {
    Part<QAction>(form, "ImportBible1")->trigger();
    TImportForm1& dialog = *Part<TImportForm1>(form, "ImportForm1");
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Listing(); }, 60000));
    dialog.SwordPath = QString::fromStdString(sword.Path());
    dialog.ShowImportDialog();
    EXPECT_TRUE(WaitUntil([&] { return !dialog.Listing(); }, 60000));
    return dialog;
  }

  // Runs the import of the dialog's choice to its end: orvella-cli's exit code.
  static int Import(TImportForm1& dialog) {
    int code = -2;
    const QMetaObject::Connection c = QObject::connect(&dialog, &TImportForm1::ImportEnded,
                                                       [&code](int exitCode) { code = exitCode; });
    dialog.Button1->click();
    if (dialog.Importing()) {
      EXPECT_TRUE(WaitUntil([&] { return code != -2; }, 120000));
    }
    QObject::disconnect(c);
    return code;
  }

  static bool Shows(const TBibleForm1& window, const char* text) {
    return ToQString(window.BRichEdit1->ViewText(), TCodePage::Windows1251)
        .contains(QString::fromUtf8(text));
  }

  TTempDir sword;
  TRecordingDialogs dialogs;
};

}  // namespace

TEST_F(ImportFormTest, AModuleIsImportedWithItsProgressAndTheNewVersionOpens) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  TImportForm1& dialog = Dialog(form);
  ASSERT_EQ(dialog.ListView1->topLevelItemCount(), 1) << dialog.Memo1->toPlainText().toStdString();
  const QTreeWidgetItem* row = dialog.ListView1->topLevelItem(0);
  EXPECT_EQ(row->text(0), QStringLiteral("BulTest"));
  EXPECT_EQ(row->text(1), QStringLiteral("bg"));
  // ORT holds a data set: the first free Bulgarian version is offered, and chosen.
  EXPECT_EQ(row->text(2), QStringLiteral("bgnew"));
  ASSERT_EQ(VersionFolder(dialog.ChosenVersion()), "bgnew");
  EXPECT_FALSE(VersionHasDataSet(dialog.ChosenVersion()));

  std::vector<int> progress;
  QObject::connect(&dialog, &TImportForm1::Progress,
                   [&progress](int percent, const QString&) { progress.push_back(percent); });
  EXPECT_EQ(Import(dialog), 0) << dialog.Memo1->toPlainText().toStdString();
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(dialog.ProgressBar1->value(), 100);
  EXPECT_EQ(dialog.Label3->text(), QStringLiteral("done"));
  const QString result = dialog.Memo1->toPlainText();
  EXPECT_TRUE(result.contains(ProgramText(MessageText("ImportDone")))) << result.toStdString();
  EXPECT_TRUE(result.contains(QStringLiteral("verify: 16 books"))) << result.toStdString();
  // Nothing asked: the version was empty.
  EXPECT_TRUE(dialogs.Questions.empty());
  EXPECT_TRUE(dialogs.Messages.empty());

  EXPECT_TRUE(FileExists(program.Dir() + "bgnew/BibleTitles.txt"));
  EXPECT_TRUE(StagedFolders(program.Dir()).empty());
  ASSERT_EQ(WindowVersions(form), std::vector<int>{1});
  EXPECT_TRUE(Shows(*form.BibleWindows().front(), "светлина"));
  dialog.Button3->click();
  EXPECT_FALSE(dialog.isVisible());
  CloseAndEnd(started);
}

TEST_F(ImportFormTest, ReplacingAnOpenVersionIsAskedForAndACancelLeavesItAsItWas) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  form.OpenVersion(0);
  ASSERT_EQ(WindowVersions(form), std::vector<int>{0});
  TImportForm1& dialog = Dialog(form);
  dialog.ComboBox1->setCurrentIndex(dialog.ComboBox1->findData(0));
  const std::string ort = program.Dir() + "ORT/";
  const std::string titles = ReadFileBytes(ort + "BibleTitles.txt");
  const std::string text = ReadFileBytes(ort + "CompactText.bin");

  // Not replaced: nothing happens.
  dialogs.Answer = false;
  EXPECT_EQ(Import(dialog), -2);
  EXPECT_EQ(dialogs.Questions, std::vector<std::string>{MessageText("ReplaceDataSet")});
  EXPECT_EQ(WindowVersions(form), std::vector<int>{0});

  // Replaced, then cancelled at the import's first step: held there while the cancel arrives.
  dialogs.Answer = true;
  bool cancelled = false;
  bool freed = false;
  const QMetaObject::Connection c =
      QObject::connect(&dialog, &TImportForm1::Progress, [&](int, const QString&) {
        if (cancelled) return;
        cancelled = true;
        // The version was freed before the import began.
        freed = WindowVersions(form).empty() && OpenedVersions().Find(0) == nullptr;
        const auto pid = static_cast<pid_t>(dialog.ImportProcessId());
        ::kill(pid, SIGSTOP);
        dialog.Button2->click();
        ::kill(pid, SIGCONT);
      });
  EXPECT_EQ(Import(dialog), 3) << dialog.Memo1->toPlainText().toStdString();
  QObject::disconnect(c);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(freed);
  EXPECT_TRUE(dialog.Memo1->toPlainText().contains(ProgramText(MessageText("ImportCancelled"))));
  EXPECT_EQ(ReadFileBytes(ort + "BibleTitles.txt"), titles);
  EXPECT_EQ(ReadFileBytes(ort + "CompactText.bin"), text);
  EXPECT_TRUE(StagedFolders(program.Dir()).empty());
  // The version freed for it opens again.
  ASSERT_EQ(WindowVersions(form), std::vector<int>{0});
  EXPECT_TRUE(Shows(*form.BibleWindows().front(), "Битие стих"));

  // Run to its end, the new text replaces the old; the version's histories stay.
  EXPECT_EQ(Import(dialog), 0) << dialog.Memo1->toPlainText().toStdString();
  EXPECT_NE(ReadFileBytes(ort + "CompactText.bin"), text);
  EXPECT_TRUE(FileExists(ort + VerseHistoryFileName));
  ASSERT_EQ(WindowVersions(form), std::vector<int>{0});
  EXPECT_TRUE(Shows(*form.BibleWindows().front(), "светлина"));
  EXPECT_TRUE(dialogs.Messages.empty());
  CloseAndEnd(started);
}

TEST_F(ImportFormTest, WithoutOrvellaCliTheDialogSaysSo) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  Part<QAction>(form, "ImportBible1")->trigger();
  TImportForm1& dialog = *Part<TImportForm1>(form, "ImportForm1");
  ASSERT_TRUE(WaitUntil([&] { return !dialog.Listing(); }, 60000));
  dialog.CliProgram = QString::fromStdString(program.Dir() + "orvella-cli");
  dialog.ShowImportDialog();
  EXPECT_EQ(dialog.ListView1->topLevelItemCount(), 0);
  EXPECT_TRUE(dialog.Memo1->toPlainText().contains(ProgramText(MessageText("CliNotFound"))));
  EXPECT_FALSE(dialog.Button1->isEnabled());
  CloseAndEnd(started);
}
