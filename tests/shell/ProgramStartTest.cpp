// SPDX-License-Identifier: GPL-2.0-or-later
#include "Orvella40.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>

#include <QKeyEvent>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

#include "Application.h"
#include "CaptUtils.h"
#include "LockHolder.h"
#include "MainForm.h"
#include "MainSettings.h"
#include "MessageBoxes.h"
#include "MessageList.h"
#include "NoteForm.h"
#include "NoteRtf.h"
#include "NoteStore.h"
#include "ProductInfo.h"
#include "QtText.h"
#include "ScopedEnv.h"
#include "ShellFixture.h"

namespace {

using ProgramStartTest = TShellTest;

TApplication& App() {
  TApplication* app = TApplication::Instance();
  EXPECT_NE(app, nullptr);
  return *app;
}

// Runs the program with real message boxes and sends it SIGTERM as soon as a modal dialog is
// open. A program that does not end within 20 s is ended from outside: every dialog rejected,
// every window closed, the loop told to stop, over and over; `Rescued` then says so.
struct TTerminatedRun {
  int Status = -1;
  bool DialogSeen = false;
  bool Rescued = false;
};

TTerminatedRun RunAndTerminateAtTheFirstDialog(const std::vector<std::string>& arguments) {
  TTerminatedRun run;
  const TBoxHandler recording = SetBoxHandler({});
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (run.DialogSeen || QApplication::activeModalWidget() == nullptr) return;
    run.DialogSeen = true;
    ::raise(SIGTERM);
  });
  poll.start(20);
  QTimer rescue;
  QObject::connect(&rescue, &QTimer::timeout, [&] {
    run.Rescued = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
      w->close();
    }
    QCoreApplication::exit(1);
    rescue.start(500);
  });
  rescue.setSingleShot(true);
  rescue.start(20000);
  run.Status = RunOrvella(App(), arguments);
  SetBoxHandler(recording);
  return run;
}

// Every file below `dir` with its size and a hash of its bytes, but the lock file the programs
// share.
std::map<std::string, std::string> FolderFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    if (!entry.is_regular_file() || name == ".Orvella.lock") continue;
    const std::string bytes = ReadFileBytes(entry.path().string());
    files[name] =
        std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

TNoteForm1* VisibleNotebook() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* notebook = qobject_cast<TNoteForm1*>(w); notebook != nullptr && notebook->isVisible())
      return notebook;
  return nullptr;
}

void TypeInto(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

}  // namespace

TEST(StartArgumentsTest, TheProgramFolderIsTakenFromTheCommandLine) {
  const struct {
    std::vector<std::string> Arguments;
    std::optional<std::string> ProgramDir;
    bool Help;
    bool Error;
  } cases[] = {
      {{}, std::nullopt, false, false},
      {{"--program-dir", "/opt/Орвела"}, "/opt/Орвела", false, false},
      {{"--program-dir=/opt/o"}, "/opt/o", false, false},
      {{"--program-dir", "a", "--program-dir", "b"}, "b", false, false},
      {{"--help"}, std::nullopt, true, false},
      {{"--program-dir"}, std::nullopt, false, true},
      {{"--program-dir", ""}, std::nullopt, false, true},
      {{"--program-dir="}, std::nullopt, false, true},
      {{"/opt/o"}, std::nullopt, false, true},
      {{"--verbose"}, std::nullopt, false, true},
  };
  for (const auto& c : cases) {
    const TParsedArguments parsed = ParseStartArguments(c.Arguments);
    const std::string what = c.Arguments.empty() ? "(none)" : c.Arguments[0];
    EXPECT_EQ(!parsed.Error.empty(), c.Error) << what;
    EXPECT_EQ(parsed.Help, c.Help) << what;
    if (!c.Error) {
      EXPECT_EQ(parsed.Options.ProgramDir, c.ProgramDir) << what;
    }
  }
}

TEST_F(ProgramStartTest, AMissingBibleStructureEndsTheProgramAfterTheMessage) {
  TTempDir empty;
  const int status = RunOrvella(App(), {"--program-dir", empty.Path()});
  EXPECT_EQ(status, FatalExitCode);
  ASSERT_EQ(boxes.Messages.size(), 1u);
  EXPECT_EQ(boxes.Messages[0].toStdString(),
            "File not found: " + empty.Path() + "BibleStructure.txt");
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_FALSE(FileExists(empty.File("Orvella.ini")));
}

TEST_F(ProgramStartTest, TheStartFillsTheProgramWideValues) {
  auto started = Start();
  EXPECT_EQ(App().Title(), QStringLiteral("Orvella 4.0"));
  EXPECT_EQ(App().HelpFile().toStdString(), program.Dir() + "ORVELLA22sh.HLP");
  EXPECT_FALSE(ProductInfo().WebSiteAddress.empty());
  EXPECT_FALSE(ProductInfo().DownloadPageAddress.empty());
  // The update check's address is the build's unless the environment names one for the run.
  {
    TScopedEnv unset("ORVELLA_DOWNLOAD_FILE_ADDRESS", std::nullopt);
    FillProductInfo();
    EXPECT_EQ(ProductInfo().DownloadFileAddress.find("://"), std::string::npos);
  }
  TScopedEnv set("ORVELLA_DOWNLOAD_FILE_ADDRESS", "127.0.0.1:1/orvella.tar.gz");
  FillProductInfo();
  EXPECT_EQ(ProductInfo().DownloadFileAddress, "127.0.0.1:1/orvella.tar.gz");
}

TEST_F(ProgramStartTest, SigtermClosesTheMainWindowAsExitDoesAndTheStateIsSaved) {
  WriteFileBytes(program.IniFile(),
                 "[MainWindow]\r\nMDIChildCount=1\r\n[Bible0]\r\nBibleHndl=2\r\n");
  QTimer::singleShot(200, [] { ::raise(SIGTERM); });
  const int status = RunOrvella(App(), {"--program-dir", program.Dir()});
  EXPECT_EQ(status, 0);
  const TMyIniFile ini = Ini();
  // Written only by the main window's close.
  EXPECT_EQ(ini.ReadString("MainWindow", "SearchRange", ""), std::string(87, '1'));
  EXPECT_EQ(ini.ReadInteger("MainWindow", "MDIChildCount", -1), 1);
  EXPECT_EQ(ini.ReadInteger("Bible0", "BibleHndl", -1), 2);
  EXPECT_TRUE(boxes.Messages.empty());
  EXPECT_TRUE(boxes.Errors.empty());
}

TEST_F(ProgramStartTest, TheNotebookReopensAtStartAndSigtermSavesItsNote) {
  WriteFileBytes(program.IniFile(), "[MainWindow]\r\nGlVIndex=5\r\nIsNoteBookOpened=1\r\n");
  bool typed = false;
  QTimer::singleShot(300, [&typed] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* notebook = qobject_cast<TNoteForm1*>(w);
      if (notebook == nullptr || !notebook->isVisible()) continue;
      QTextCursor(notebook->RichEdit1->document()).insertText(QStringLiteral("Бележка"));
      typed = true;
    }
    ::raise(SIGTERM);
  });
  EXPECT_EQ(RunOrvella(App(), {"--program-dir", program.Dir()}), 0);
  EXPECT_TRUE(typed);
  TNoteStore notes(program.Dir() + "Notes/", true);
  EXPECT_EQ(ReadRtf(notes.Record(5)).PlainText(), u"Бележка");
  EXPECT_TRUE(Ini().ReadBool("MainWindow", "IsNoteBookOpened", false));
  EXPECT_TRUE(boxes.Errors.empty());
}

TEST_F(ProgramStartTest, SigtermWhileTheStartAsksSomethingEndsItAndKeepsTheSavedWindows) {
  // Without language folders the start shows "File not found: .../Messages.txt".
  for (const char* language : LanguageNames)
    std::filesystem::remove_all(program.Dir() + language);
  const std::string saved = "[MainWindow]\r\nMDIChildCount=1\r\n[Bible0]\r\nBibleHndl=2\r\n";
  WriteFileBytes(program.IniFile(), saved);
  const TTerminatedRun run = RunAndTerminateAtTheFirstDialog({"--program-dir", program.Dir()});
  EXPECT_TRUE(run.DialogSeen);
  EXPECT_FALSE(run.Rescued) << "the program did not end";
  EXPECT_EQ(run.Status, 0);
  // The close came before the saved windows were read: nothing may be written over them.
  EXPECT_EQ(IniText(), saved);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(ProgramStartTest, SigtermWhileAMessageIsOpenEndsTheProgramAndSavesItsState) {
  WriteFileBytes(program.IniFile(),
                 "[MainWindow]\r\nMDIChildCount=1\r\n[Bible0]\r\nBibleHndl=2\r\n");
  QTimer::singleShot(200, [] { ShowMessageBox(QStringLiteral("Waiting for an answer")); });
  const TTerminatedRun run = RunAndTerminateAtTheFirstDialog({"--program-dir", program.Dir()});
  EXPECT_TRUE(run.DialogSeen);
  EXPECT_FALSE(run.Rescued) << "the program did not end";
  EXPECT_EQ(run.Status, 0);
  const TMyIniFile ini = Ini();
  EXPECT_EQ(ini.ReadString("MainWindow", "SearchRange", ""), std::string(87, '1'));
  EXPECT_EQ(ini.ReadInteger("MainWindow", "MDIChildCount", -1), 1);
  EXPECT_EQ(ini.ReadInteger("Bible0", "BibleHndl", -1), 2);
}

TEST_F(ProgramStartTest, ASecondProgramOnTheSameFilesShowsThemAndWritesNothing) {
  WriteFileBytes(program.IniFile(), "[MainWindow]\r\nGlVIndex=5\r\nIsNoteBookOpened=1\r\n");
  // The first program on these files, running while the second starts.
  TLockHolder first(program.Dir() + ".Orvella.lock");
  ASSERT_TRUE(first.Held());
  std::filesystem::create_directories(program.Dir() + "Notes");
  auto second = Start();
  TNoteForm1* notebook = VisibleNotebook();
  ASSERT_NE(notebook, nullptr);
  // The first writes a note on the verse the second shows, after the second read it.
  TNoteStore(program.Dir() + "Notes/", false).Save(5, "{\\rtf1 first}");
  const auto files = FolderFiles(program.Dir());

  // Nor would an import, which replaces a data set of the user's data folder.
  EXPECT_FALSE(Part<QAction>(*second->Orvella2Form1(), "ImportBible1")->isEnabled());
  TypeInto(notebook->RichEdit1, QStringLiteral("second"));
  EXPECT_TRUE(notebook->RichEdit1->isReadOnly());
  const QLabel* line = notebook->findChild<QLabel*>(QStringLiteral("ReadOnlyLabel"));
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), ProgramText(MessageText("NotesInUse")));
  // The texts of the program's language go with it.
  const QString notice = ProgramText(MessageText("UserFilesInUse"));
  CloseAndEnd(second);
  EXPECT_EQ(TNoteStore(program.Dir() + "Notes/", true).Record(5), "{\\rtf1 first}");
  // Nothing else either: settings, histories, link tree.
  EXPECT_EQ(FolderFiles(program.Dir()), files);
  // Said once, in the interface language, with the folder.
  ASSERT_EQ(boxes.Messages.size(), 1u);
  EXPECT_FALSE(notice.isEmpty());
  EXPECT_TRUE(boxes.Messages[0].startsWith(notice));
  EXPECT_TRUE(boxes.Messages[0].contains(QString::fromStdString(program.Dir())));
  EXPECT_TRUE(boxes.Errors.empty());

  // The first program is killed: the lock it left never blocks. The next program writes and
  // holds the lock until it ends.
  first.Kill();
  boxes.Messages.clear();
  auto next = Start();
  EXPECT_FALSE(TLockHolder(program.Dir() + ".Orvella.lock").Held());
  ASSERT_NE(VisibleNotebook(), nullptr);
  EXPECT_FALSE(VisibleNotebook()->RichEdit1->isReadOnly());
  EXPECT_TRUE(Part<QAction>(*next->Orvella2Form1(), "ImportBible1")->isEnabled());
  TypeInto(VisibleNotebook()->RichEdit1, QStringLiteral("next "));
  CloseAndEnd(next);
  EXPECT_EQ(ReadRtf(TNoteStore(program.Dir() + "Notes/", true).Record(5)).PlainText(),
            u"next first");
  EXPECT_NE(FolderFiles(program.Dir()), files);
  EXPECT_TRUE(boxes.Messages.empty());
  EXPECT_TRUE(TLockHolder(program.Dir() + ".Orvella.lock").Held());
}
