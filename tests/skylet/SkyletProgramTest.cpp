// SPDX-License-Identifier: GPL-2.0-or-later
// The real Skylet program, started as Orvella starts it, driven by a client of the test.

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QProcess>

#include <csignal>
#include <string>

#include "Dde.h"
#include "DdeClient.h"
#include "MyIniFile.h"
#include "OtherProgram.h"
#include "TempDir.h"

namespace {

bool SkyletServes() {
  // The test decides that Skylet serves by checking that its name is registered on the session
  // bus.
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(
      DdeBusName(QStringLiteral("Skylet")));
}

class SkyletProgramTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Only a process still running is killed, so a test that already saw Skylet end is left alone.
    if (skylet.state() != QProcess::NotRunning) {
      skylet.kill();
      skylet.waitForFinished(10000);
    }
  }

  // Starts Skylet on the test's folder and waits until it serves.
  void Start(const QStringList& more = {}) {
    // Skylet's error output goes to the test's own output, while standard output stays with the
    // process.
    skylet.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    skylet.start(
        QStringLiteral(SKYLET_BINARY),
        QStringList{QStringLiteral("--program-dir"), QString::fromStdString(dir.Path())} + more);
    ASSERT_TRUE(WaitUntil(SkyletServes, 60000));
  }
  bool Ended() {
    // An end by crash or kill counts as not ended, even inside the 30 seconds.
    return WaitUntil([this] { return skylet.state() == QProcess::NotRunning; }, 30000) &&
           skylet.exitStatus() == QProcess::NormalExit;
  }
  std::string IniFile() const { return dir.File("Skylet.ini"); }

  TTempDir dir;
  QProcess skylet;
  TOtherProgram other;
  TDdeClientConv client{QStringLiteral("Skylet"), QStringLiteral("DdeServerConv1")};
};

}  // namespace

TEST_F(SkyletProgramTest, TheConversationsEndEndsItAndItsPlacementIsWritten) {
  Start({QStringLiteral("--minimized")});
  client.OpenLink();
  ASSERT_TRUE(WaitUntil([this] { return client.IsOpen(); }));
  EXPECT_TRUE(Answer(client.PokeData(QStringLiteral("SetText"), QStringLiteral("a\r\nb"))).Ok());
  // Requesting SetText returns the text with its CR LF as poked.
  EXPECT_EQ(Answer(client.RequestData(QStringLiteral("SetText"))).Data, QStringLiteral("a\r\nb"));

  client.CloseLink();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(skylet.exitCode(), 0);
  EXPECT_FALSE(SkyletServes());
  const TMyIniFile ini(IniFile(), true);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "WindowState", -1), 0);
  EXPECT_GT(ini.ReadInteger("MainWindow", "Width", 0), 0);
  EXPECT_TRUE(ini.ValueExists("MainWindow", "Top"));
}

TEST_F(SkyletProgramTest, TheClientVanishingEndsIt) {
  Start({QStringLiteral("--minimized")});
  ASSERT_TRUE(other.Open(QStringLiteral("Skylet")));
  // The other program leaves the bus without closing the conversation it opened.
  other.Leave();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(skylet.exitCode(), 0);
}

TEST_F(SkyletProgramTest, StartedAloneItRunsUntilItIsToldToEnd) {
  Start();
  // Pokes need no conversation: a script drives it as Orvella does.
  EXPECT_TRUE(Answer(client.PokeData(QStringLiteral("SetCaption"), QStringLiteral("x"))).Ok());
  // Within 300 ms the process must still be running after a poke made without any conversation.
  EXPECT_FALSE(WaitUntil([this] { return skylet.state() == QProcess::NotRunning; }, 300));
  ::kill(static_cast<pid_t>(skylet.processId()), SIGTERM);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(skylet.exitCode(), 0);
  EXPECT_TRUE(FileExists(IniFile()));
}

TEST_F(SkyletProgramTest, ASecondSkyletThatAClientStartedEndsAtOnce) {
  Start();
  QProcess second;
  second.start(QStringLiteral(SKYLET_BINARY),
               {QStringLiteral("--program-dir"), QString::fromStdString(dir.Path()),
                QStringLiteral("--minimized")});
  ASSERT_TRUE(second.waitForFinished(60000));
  // The second instance finds the first on the bus, prints its reason and exits with 1, while the
  // first keeps serving.
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_NE(second.readAllStandardError().indexOf("another Skylet"), -1);
  EXPECT_TRUE(SkyletServes());
}

TEST_F(SkyletProgramTest, AWrongCommandLineShowsTheUsage) {
  QProcess wrong;
  // "--program-dir" without its folder is a wrong command line, and Skylet answers with the usage
  // and exit code 2.
  wrong.start(QStringLiteral(SKYLET_BINARY), {QStringLiteral("--program-dir")});
  ASSERT_TRUE(wrong.waitForFinished(60000));
  EXPECT_EQ(wrong.exitCode(), 2);
  EXPECT_NE(wrong.readAllStandardError().indexOf("usage: Skylet"), -1);
}
