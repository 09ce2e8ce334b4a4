// SPDX-License-Identifier: GPL-2.0-or-later
// One Orvella per desktop session: later starts of the real program against a running one, which
// is this test process (whose main window can be looked at) or another real program.

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QProcess>

#include "Dde.h"
#include "DdeClient.h"
#include "EventWaits.h"
#include "MainForm.h"
#include "PBJustOne.h"
#include "ShellFixture.h"

namespace {

using SingleInstanceTest = TShellTest;

// True while some process holds the bus name that DdeBusName derives from "Orvella"; the tests
// poll it to see a program take the name or give it back.
bool OrvellaRuns() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(
      DdeBusName(QStringLiteral("Orvella")));
}

// Runs the real program as a child over its own program folder; the test reads the exit code and
// error output from the result.
TChildResult StartOrvella(const std::string& programDir) {
  return RunChild(QStringLiteral(ORVELLA_BINARY),
                  {QStringLiteral("--program-dir"), QString::fromStdString(programDir)});
}

TChildResult Cli(const QStringList& arguments) {
  return RunChild(QStringLiteral(ORVELLA_CLI), arguments);
}

}  // namespace

TEST_F(SingleInstanceTest, ASecondStartBringsTheRunningOrvellaToTheFrontAndEnds) {
  // This test process takes the name first, so any program started later finds it taken; the
  // assertion stops the test if something else already held it.
  TPBJustOne PBJustOne1(QStringLiteral("Orvella"));
  ASSERT_EQ(PBJustOne1.Outcome(), TPBJustOne::TOutcome::First);
  auto started = Start();
  TOrvella2Form1* form = started->Orvella2Form1();
  // Later starts reach this form through PBJustOne1; minimising it lets the test see that a second
  // start brought it back.
  AnswerLaterStarts(PBJustOne1, *form);
  form->showMinimized();

  TTempDir elsewhere;
  // The second start gets an empty temporary folder, so a settings file written there would show
  // that it went on to read a program folder.
  const TChildResult second = StartOrvella(elsewhere.Path());
  EXPECT_EQ(second.ExitCode, 0) << second.Err;
  EXPECT_NE(second.Err.find("already running"), std::string::npos) << second.Err;
  EXPECT_FALSE(form->isMinimized());
  // It ended before reading any program folder.
  EXPECT_FALSE(FileExists(elsewhere.File("Orvella.ini")));

  CloseAndEnd(started);
  // Ending the program releases the name, so the next test can take it again.
  EXPECT_FALSE(OrvellaRuns());
}

TEST_F(SingleInstanceTest, TheRunningProgramServesOnTheBusAndGivesItsNameBackAtItsEnd) {
  QProcess first;
  first.start(QStringLiteral(ORVELLA_BINARY),
              {QStringLiteral("--program-dir"), QString::fromStdString(program.Dir())});
  // Waits up to a minute for the real program to take its name on the bus, and shows its error
  // output if it never does.
  ASSERT_TRUE(WaitUntil(OrvellaRuns, 60000)) << first.readAllStandardError().toStdString();

  // Its server answers from the start: an item nobody has is refused.
  TDdeClientConv client(QStringLiteral("Orvella"), QStringLiteral("DdeServerConv1"));
  EXPECT_EQ(client.RequestData(QStringLiteral("NoSuchItem")).Wait().ErrorName,
            QLatin1String(DdeErrorUnknownItem));
  TChildResult cli =
      Cli({QStringLiteral("dde"), QStringLiteral("request"), QStringLiteral("NoSuchItem")});
  EXPECT_EQ(cli.ExitCode, 1);
  EXPECT_EQ(cli.Err, "orvella-cli dde: DdeServerConv1 of Orvella has no item \"NoSuchItem\"\n");

  TTempDir elsewhere;
  const TChildResult second = StartOrvella(elsewhere.Path());
  EXPECT_EQ(second.ExitCode, 0) << second.Err;
  // The second start ended with code 0 while the first keeps running and still holds the name.
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_TRUE(OrvellaRuns());

  // The first program is asked to end by a signal; a normal exit with code 0 and the released name
  // show that it ends as on a normal close.
  first.terminate();
  ASSERT_TRUE(first.waitForFinished(60000));
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
  EXPECT_FALSE(OrvellaRuns());
  // With nothing holding the name, the command line fails with a not-running message instead of an
  // unknown-item one.
  cli = Cli({QStringLiteral("dde"), QStringLiteral("request"), QStringLiteral("SetVerse")});
  EXPECT_EQ(cli.ExitCode, 1);
  EXPECT_EQ(cli.Err,
            "orvella-cli dde: Orvella is not running (nothing holds org.kelvane.Orvella on the "
            "session bus)\n");
}
