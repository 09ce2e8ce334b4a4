// Orvella's side of Skylet: opening (starting the real program beside Orvella's own program
// file), restoring, closing through the server's item, and what is kept for the next run.

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "Dde.h"
#include "DdeServer.h"
#include "MainForm.h"
#include "MessageList.h"
#include "OtherProgram.h"
#include "RecordingDialogs.h"
#include "Settings.h"
#include "ShellFixture.h"
#include "SkyletClient.h"

namespace {

bool SkyletServes() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(
      DdeBusName(QStringLiteral("Skylet")));
}

// An executable shell script.
void WriteScript(const std::string& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << '\n';
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

class SkyletClientTest : public TShellTest {
 protected:
  void TearDown() override {
    // A Skylet the test left running would outlive the test's bus.
    if (!SkyletServes()) return;
    const QDBusReply<uint> pid =
        QDBusConnection::sessionBus().interface()->servicePid(DdeBusName(QStringLiteral("Skylet")));
    if (pid.isValid()) ::kill(static_cast<pid_t>(pid.value()), SIGKILL);
  }

  // Skylet started through a script that notes each start in starts.txt.
  QString CountingSkylet() {
    const std::string script = program.Dir() + "counting-skylet";
    WriteScript(script, "echo \"$@\" >> '" + program.Dir() +
                            "starts.txt'\nexec '" SKYLET_BINARY "' \"$@\"");
    return QString::fromStdString(script);
  }
  std::string Starts() const { return ReadFileBytes(program.Dir() + "starts.txt"); }

  TRecordingDialogs dialogs;
};

}  // namespace

TEST_F(SkyletClientTest, OpeningStartsSkyletOnceAndOpeningAgainRestoresIt) {
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  TSkyletClient* skylet = form->Skylet;
  // Beside Orvella's own program file, keeping its settings in Orvella's program folder.
  EXPECT_EQ(skylet->ServiceApplication,
            QString::fromStdString(ProgramFileDir()) + QStringLiteral("Skylet"));
  EXPECT_EQ(skylet->ServiceArguments,
            (QStringList{QStringLiteral("--program-dir"), QString::fromStdString(program.Dir())}));
  EXPECT_FALSE(skylet->IsSkylet());

  skylet->ServiceApplication = CountingSkylet();
  int opened = 0;
  QObject::connect(skylet, &TSkyletClient::Opened, [&opened] { ++opened; });
  form->ViewWindow1->trigger();
  ASSERT_TRUE(WaitUntil([&] { return skylet->IsSkylet(); }, 60000));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Starts(), "--program-dir " + program.Dir() + " --minimized\n");

  form->ViewWindow1->trigger();
  form->ViewWindow1->trigger();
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
  EXPECT_TRUE(Ini().ReadBool("MainWindow", "IsSkylet", false));
  EXPECT_TRUE(WaitUntil([] { return !SkyletServes(); }, 30000));
  EXPECT_TRUE(FileExists(program.Dir() + "Skylet.ini"));
}

TEST_F(SkyletClientTest, ARunAfterOneThatEndedWithSkyletOpenOpensItAgain) {
  TMyIniFile(program.IniFile()).WriteBool("MainWindow", "IsSkylet", true);
  auto started = Start();
  TSkyletClient* skylet = started->Orvella2Form1()->Skylet;
  ASSERT_TRUE(WaitUntil([&] { return skylet->IsSkylet(); }, 60000));

  // Another program closes it through Orvella's server.
  TOtherProgram other;
  // Orvella's service is the name of its program file: the test program's here.
  TDdeClientConv client(ProgramDdeService(), QStringLiteral("DdeServerConv1"));
  client.SetConnection(other.Connection());
  EXPECT_TRUE(Answer(client.PokeData(QStringLiteral("CloseOnTop"), QString())).Ok());
  EXPECT_FALSE(skylet->IsSkylet());
  EXPECT_TRUE(WaitUntil([] { return !SkyletServes(); }, 30000));

  CloseAndEnd(started);
  EXPECT_FALSE(Ini().ReadBool("MainWindow", "IsSkylet", true));
}

TEST_F(SkyletClientTest, AMissingProgramFileShowsOnTopNotFoundAndOpensNothing) {
  auto started = Start();
  TSkyletClient* skylet = started->Orvella2Form1()->Skylet;
  int failed = 0;
  QObject::connect(skylet, &TSkyletClient::OpenFailed, [&failed] { ++failed; });
  const std::string notAProgram = program.Dir() + "not-a-program";
  std::ofstream(notAProgram) << "text\n";
  for (const std::string& path : {program.Dir() + "Skylet", notAProgram}) {
    skylet->ServiceApplication = QString::fromStdString(path);
    started->Orvella2Form1()->ViewWindow1->trigger();
  }
  EXPECT_EQ(dialogs.Messages,
            (std::vector<std::string>{MessageText("OnTopNotFound"), MessageText("OnTopNotFound")}));
  EXPECT_FALSE(skylet->IsSkylet());
  EXPECT_EQ(failed, 0);
  CloseAndEnd(started);
  EXPECT_FALSE(Ini().ReadBool("MainWindow", "IsSkylet", true));
}

TEST_F(SkyletClientTest, ASkyletThatNeverAnswersLeavesTheConversationClosed) {
  auto started = Start();
  TSkyletClient* skylet = started->Orvella2Form1()->Skylet;
  const std::string silent = program.Dir() + "silent-skylet";
  WriteScript(silent, "exit 0");
  skylet->ServiceApplication = QString::fromStdString(silent);
  skylet->StartTimeout = 300;
  int failed = 0;
  QObject::connect(skylet, &TSkyletClient::OpenFailed, [&failed] { ++failed; });
  int opened = 0;
  QObject::connect(skylet, &TSkyletClient::Opened, [&opened] { ++opened; });
  started->Orvella2Form1()->ViewWindow1->trigger();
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
  EXPECT_TRUE(Answer(client.PokeData(QStringLiteral("CloseOnTop"), QStringLiteral("x"))).Ok());
  EXPECT_FALSE(started->Orvella2Form1()->Skylet->IsSkylet());
  EXPECT_FALSE(SkyletServes());
  EXPECT_TRUE(dialogs.Messages.empty());
  CloseAndEnd(started);
}

TEST_F(SkyletClientTest, EveryItemOfOrvellasServerAnswers) {
  auto started = Start();
  TOtherProgram other;
  TDdeClientConv client(ProgramDdeService(), QStringLiteral("DdeServerConv1"));
  client.SetConnection(other.Connection());
  for (const char* item : {"CloseOnTop"}) {
    EXPECT_TRUE(Answer(client.PokeData(QLatin1String(item), QString())).Ok()) << item;
    EXPECT_TRUE(Answer(client.RequestData(QLatin1String(item))).Ok()) << item;
  }
  EXPECT_EQ(Answer(client.PokeData(QStringLiteral("GoToPos"), QString())).ErrorName,
            QLatin1String(DdeErrorUnknownItem));
  CloseAndEnd(started);
}
