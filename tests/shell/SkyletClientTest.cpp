// SPDX-License-Identifier: GPL-2.0-or-later
// Orvella's side of Skylet: opening (starting the real program beside Orvella's own program
// file), restoring, closing through the server's item, and what is kept for the next run.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QGuiApplication>
#include <QMdiArea>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "Dde.h"
#include "DdeServer.h"
#include "MainForm.h"
#include "MessageList.h"
#include "MySpin.h"
#include "OtherProgram.h"
#include "QtText.h"
#include "RecordingDialogs.h"
#include "Settings.h"
#include "ShellFixture.h"
#include "SkyletClient.h"

namespace {

// True while some process holds Skylet's bus name; after a close, the name goes only once Skylet
// has really ended.
bool SkyletServes() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(
      DdeBusName(QStringLiteral("Skylet")));
}

// An executable shell script.
void WriteScript(const std::string& path, const std::string& body) {
  // The temporary stream is flushed and closed at the end of this statement, so the whole script
  // is on disk before its permissions are set; owner_all replaces every other permission bit.
  std::ofstream(path) << "#!/bin/sh\n" << body << '\n';
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// What an item of Skylet's server holds now (the last data poked into it).
QString Item(TDdeClientConv& client, const char* item) {
  // Answer is given the request's result, and its Data is the item's text; an error answer leaves
  // Data empty here.
  return Answer(client.RequestData(QLatin1String(item))).Data;
}

class SkyletClientTest : public TShellTest {
 protected:
  // Skylet is found through the process id the bus gives for its name and killed outright, so the
  // cleanup does not depend on Skylet handling a polite signal; an invalid reply is skipped.
  void TearDown() override {
    // A Skylet the test left running would outlive the test's bus.
    if (!SkyletServes()) return;
    const QDBusReply<uint> pid =
        QDBusConnection::sessionBus().interface()->servicePid(DdeBusName(QStringLiteral("Skylet")));
    if (pid.isValid()) ::kill(static_cast<pid_t>(pid.value()), SIGKILL);
  }

  // Skylet started through a script that notes each start in starts.txt.
  QString CountingSkylet() {
    // The script appends its arguments as one line to starts.txt and then execs the real Skylet
    // with the same arguments, so the process on the bus is Skylet itself and each start leaves
    // exactly one line.
    const std::string script = program.Dir() + "counting-skylet";
    WriteScript(script, "echo \"$@\" >> '" + program.Dir() +
                            "starts.txt'\nexec '" SKYLET_BINARY "' \"$@\"");
    return QString::fromStdString(script);
  }
  // The whole log; its length counts the starts, since every start writes the same line.
  std::string Starts() const { return ReadFileBytes(program.Dir() + "starts.txt"); }

  TRecordingDialogs dialogs;
};

}  // namespace

TEST_F(SkyletClientTest, OpeningStartsSkyletOnceAndOpeningAgainRestoresIt) {
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  TSkyletClient* skylet = Part<TSkyletClient>(*form, "Skylet");
  // Beside Orvella's own program file, keeping its settings in Orvella's program folder.
  EXPECT_EQ(skylet->ServiceApplication,
            QString::fromStdString(ProgramFileDir()) + QStringLiteral("Skylet"));
  EXPECT_EQ(skylet->ServiceArguments,
            (QStringList{QStringLiteral("--program-dir"), QString::fromStdString(program.Dir())}));
  EXPECT_FALSE(skylet->IsSkylet());

  // The defaults were checked above; only now is the launcher replaced, so the arguments Orvella
  // adds itself still reach Skylet and show up in the log.
  skylet->ServiceApplication = CountingSkylet();
  int opened = 0;
  QObject::connect(skylet, &TSkyletClient::Opened, [&opened] { ++opened; });
  Part<QAction>(*form, "ViewWindow1")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return skylet->IsSkylet(); }, 60000));
  EXPECT_EQ(opened, 1);
  // One start, with the service arguments and --minimized after them.
  EXPECT_EQ(Starts(), "--program-dir " + program.Dir() + " --minimized\n");

  // Two more triggers while Skylet is open must restore it, not start a second one: the log keeps
  // its single line and Opened stays at 1.
  Part<QAction>(*form, "ViewWindow1")->trigger();
  Part<QAction>(*form, "ViewWindow1")->trigger();
  TOtherProgram other;
  TDdeClientConv client(QStringLiteral("Skylet"), QStringLiteral("DdeServerConv1"));
  client.SetConnection(other.Connection());
  // Its answer to a later call shows the restores were handled.
  EXPECT_TRUE(Answer(client.RequestData(QStringLiteral("SetText"))).Ok());
  EXPECT_EQ(Starts().size(), ("--program-dir " + program.Dir() + " --minimized\n").size());
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(dialogs.Messages.empty());

  // Orvella's end ends Skylet; the next run reopens it.
  CloseAndEnd(started);
  // The setting is saved as true because Skylet was open when Orvella ended.
  EXPECT_TRUE(Ini().ReadBool("MainWindow", "IsSkylet", false));
  EXPECT_TRUE(WaitUntil([] { return !SkyletServes(); }, 30000));
  // Skylet wrote its settings into Orvella's program folder, as the --program-dir argument told
  // it.
  EXPECT_TRUE(FileExists(program.Dir() + "Skylet.ini"));
}

TEST_F(SkyletClientTest, AReferenceCopiedWhileSkyletIsOpenRestoresSkyletInsteadOfOrvella) {
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  form->OpenVersion(0);
  TSkyletClient* skylet = Part<TSkyletClient>(*form, "Skylet");
  skylet->ServiceApplication = CountingSkylet();
  Part<QAction>(*form, "ViewWindow1")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return skylet->IsSkylet(); }, 60000));

  form->showMinimized();
  // Another program's copy, as the offscreen clipboard shows it.
  QGuiApplication::clipboard()->setText(QStringLiteral("Битие 1:3"));
  EXPECT_EQ(WindowPositions(*form), (TPositions{{1, 1, 3}}));
  EXPECT_TRUE(form->isMinimized());
  TOtherProgram other;
  TDdeClientConv client(QStringLiteral("Skylet"), QStringLiteral("DdeServerConv1"));
  client.SetConnection(other.Connection());
  EXPECT_TRUE(Answer(client.RequestData(QStringLiteral("SetText"))).Ok());  // Skylet answers
  CloseAndEnd(started);
}

TEST_F(SkyletClientTest, ARunAfterOneThatEndedWithSkyletOpenOpensItAgain) {
  // Written before Start, so the startup itself opens Skylet without any trigger.
  TMyIniFile(program.IniFile()).WriteBool("MainWindow", "IsSkylet", true);
  auto started = Start();
  TSkyletClient* skylet = Part<TSkyletClient>(*started->Orvella2Form1(), "Skylet");
  ASSERT_TRUE(WaitUntil([&] { return skylet->IsSkylet(); }, 60000));

  // Another program closes it through Orvella's server.
  TOtherProgram other;
  // Orvella's service is the name of its program file: the test program's here.
  TDdeClientConv client(ProgramDdeService(), QStringLiteral("DdeServerConv1"));
  client.SetConnection(other.Connection());
  // The poke's empty data is enough: the conversation is closed by the time the poke returns,
  // while Skylet gives its bus name back only later, hence the wait.
  EXPECT_TRUE(Answer(client.PokeData(QStringLiteral("CloseOnTop"), QString())).Ok());
  EXPECT_FALSE(skylet->IsSkylet());
  EXPECT_TRUE(WaitUntil([] { return !SkyletServes(); }, 30000));

  CloseAndEnd(started);
  // The default passed is true, so reading false shows that a false value was saved.
  EXPECT_FALSE(Ini().ReadBool("MainWindow", "IsSkylet", true));
}

TEST_F(SkyletClientTest, AMissingProgramFileShowsOnTopNotFoundAndOpensNothing) {
  auto started = Start();
  TSkyletClient* skylet = Part<TSkyletClient>(*started->Orvella2Form1(), "Skylet");
  int failed = 0;
  QObject::connect(skylet, &TSkyletClient::OpenFailed, [&failed] { ++failed; });
  const std::string notAProgram = program.Dir() + "not-a-program";
  std::ofstream(notAProgram) << "text\n";
  // Two failures in turn: a path where no file was written, and a text file that is not
  // executable; each shows the OnTopNotFound message.
  for (const std::string& path : {program.Dir() + "Skylet", notAProgram}) {
    skylet->ServiceApplication = QString::fromStdString(path);
    Part<QAction>(*started->Orvella2Form1(), "ViewWindow1")->trigger();
  }
  EXPECT_EQ(dialogs.Messages,
            (std::vector<std::string>{MessageText("OnTopNotFound"), MessageText("OnTopNotFound")}));
  EXPECT_FALSE(skylet->IsSkylet());
  // Neither launch failure emits OpenFailed; the counter stays 0.
  EXPECT_EQ(failed, 0);
  CloseAndEnd(started);
  EXPECT_FALSE(Ini().ReadBool("MainWindow", "IsSkylet", true));
}

TEST_F(SkyletClientTest, ASkyletThatNeverAnswersLeavesTheConversationClosed) {
  auto started = Start();
  TSkyletClient* skylet = Part<TSkyletClient>(*started->Orvella2Form1(), "Skylet");
  const std::string silent = program.Dir() + "silent-skylet";
  // The script ends at once without ever taking Skylet's name, and the short StartTimeout keeps
  // the test from waiting long for an answer that never comes.
  WriteScript(silent, "exit 0");
  skylet->ServiceApplication = QString::fromStdString(silent);
  skylet->StartTimeout = 300;
  int failed = 0;
  QObject::connect(skylet, &TSkyletClient::OpenFailed, [&failed] { ++failed; });
  int opened = 0;
  QObject::connect(skylet, &TSkyletClient::Opened, [&opened] { ++opened; });
  Part<QAction>(*started->Orvella2Form1(), "ViewWindow1")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return failed == 1; }));
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(skylet->IsSkylet());
  // Nothing is sent while it is closed, and nothing waits for it.
  skylet->SendText(TSkyletChapter{});
  skylet->SendPosition(1, 2);
  EXPECT_FALSE(skylet->Restore());
  CloseAndEnd(started);
}

TEST_F(SkyletClientTest, CloseOnTopWithoutSkyletDoesNothing) {
  auto started = Start();
  TOtherProgram other;
  TDdeClientConv client(ProgramDdeService(), QStringLiteral("DdeServerConv1"));
  client.SetConnection(other.Connection());
  // Poked with data "x": the item answers Ok, but with no Skylet open, nothing starts and no
  // message is shown.
  EXPECT_TRUE(Answer(client.PokeData(QStringLiteral("CloseOnTop"), QStringLiteral("x"))).Ok());
  EXPECT_FALSE(Part<TSkyletClient>(*started->Orvella2Form1(), "Skylet")->IsSkylet());
  EXPECT_FALSE(SkyletServes());
  EXPECT_TRUE(dialogs.Messages.empty());
  CloseAndEnd(started);
}

TEST_F(SkyletClientTest, EveryItemOfOrvellasServerAnswers) {
  auto started = Start();
  started->Orvella2Form1()->OpenVersion(0);
  TOtherProgram other;
  TDdeClientConv client(ProgramDdeService(), QStringLiteral("DdeServerConv1"));
  client.SetConnection(other.Connection());
  const struct {
    const char* Item;
    QString Data;
  } pokes[] = {
      {"SetBook", QStringLiteral("Битие 2:3")},
      {"SetChapter", QStringLiteral("1")},
      {"SetVerse", QStringLiteral("4")},
      {"Explane", QStringLiteral("дума")},
      {"CloseOnTop", QString()},
  };
  // Each item must accept a poke and then answer a request for it.
  for (const auto& poke : pokes) {
    EXPECT_TRUE(Answer(client.PokeData(QLatin1String(poke.Item), poke.Data)).Ok()) << poke.Item;
    EXPECT_TRUE(Answer(client.RequestData(QLatin1String(poke.Item))).Ok()) << poke.Item;
  }
  // The verse item holds the text of the verse the pokes moved to.
  EXPECT_EQ(Answer(client.RequestData(QStringLiteral("SetVerse"))).Data,
            QStringLiteral("Битие стих 4"));
  // GoToPos is an item of Skylet's server, not of Orvella's, so Orvella refuses it as unknown.
  EXPECT_EQ(Answer(client.PokeData(QStringLiteral("GoToPos"), QString())).ErrorName,
            QLatin1String(DdeErrorUnknownItem));
  CloseAndEnd(started);
}

TEST_F(SkyletClientTest, AVerseChangeInOrvellaReachesSkyletsTextAndPosition) {
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  form->OpenVersion(0);
  form->OpenVersion(2);
  // The verse box is set before Skylet opens, so the first chapter sent already has its caret at
  // verse 2.
  Part<TMySpinEdit>(*form, "SpinEdit2")->SetValue(2);
  Part<QAction>(*form, "ViewWindow1")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return Part<TSkyletClient>(*form, "Skylet")->IsSkylet(); }, 60000));

  TOtherProgram other;
  TDdeClientConv client(QStringLiteral("Skylet"), QStringLiteral("DdeServerConv1"));
  client.SetConnection(other.Connection());
  // Skylet shows the active window's chapter, its caret at the head of `verse` (the offsets count
  // CR and LF).
  const auto follows = [&](const QString& verse) {
    const TBibleForm1* window = form->ActiveBibleForm();
    // The chapter text is converted from Windows-1251, as Skylet receives it; indexOf gives -1 for
    // a missing verse, which never matches the position Skylet holds.
    const QString text = ToQString(window->BRichEdit1->ViewText(), TCodePage::Windows1251);
    const QString position = QString::number(text.indexOf(verse));
    // Skylet receives its items asynchronously, so the check polls until text, position and
    // caption all match at once.
    const bool shown = WaitUntil([&] {
      return Item(client, "SetText") == text && Item(client, "GoToPos") == position &&
             Item(client, "SetCaption") == window->windowTitle();
    });
    EXPECT_TRUE(shown) << verse.toStdString() << " in " << text.toStdString() << " at "
                       << position.toStdString() << ", Skylet shows "
                       << Item(client, "SetText").toStdString() << " at "
                       << Item(client, "GoToPos").toStdString();
    return shown;
  };
  ASSERT_TRUE(follows(QStringLiteral("2 Битие В стих 2")));
  EXPECT_EQ(Item(client, "SetFontCharSet"), QStringLiteral("204"));
  EXPECT_EQ(Item(client, "SetFont"),
            QString::fromStdString(form->ActiveBibleForm()->Bible->Font.Name));

  // Only the verse changes: the same text is resent with a new position.
  Part<TMySpinEdit>(*form, "SpinEdit2")->SetValue(4);
  EXPECT_TRUE(follows(QStringLiteral("4 Битие В стих 4")));
  // The verse box keeps its number in the next chapter.
  Part<TMySpinEdit>(*form, "SpinEdit1")->SetValue(2);
  EXPECT_TRUE(follows(QStringLiteral("4 Битие В стих 9")));
  Part<TMySpinEdit>(*form, "SpinEdit2")->SetValue(3);
  EXPECT_TRUE(follows(QStringLiteral("3 Битие В стих 8")));
  // The other window becomes the active one: Skylet shows its version.
  for (TBibleForm1* window : form->BibleWindows())
    if (window->Bible->VersionNo == 0)
      Part<QMdiArea>(*form, "MDIClient")->setActiveSubWindow(window);
  EXPECT_EQ(form->ActiveBibleForm()->Bible->VersionNo, 0);
  EXPECT_TRUE(follows(QStringLiteral("3 Битие стих 8")));
  CloseAndEnd(started);
}
