// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli dde, run as its own process against a server of this test process (on the test's
// own session bus).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp1251.h"
#include "DdeServer.h"
#include "EventWaits.h"

namespace {

TChildResult Dde(const QStringList& arguments, const QProcessEnvironment& environment =
                                                   QProcessEnvironment::systemEnvironment()) {
  // The built CLI runs as a child process with "dde" in front of the arguments. The environment is
  // passed in so that a case can take the session bus away.
  return RunChild(QStringLiteral(ORVELLA_CLI), QStringList{QStringLiteral("dde")} + arguments,
                  environment);
}

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

class CmdDdeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Items are added before Register(). A poke on SetBook sets SetVerse to Greek text in
    // Windows-1253, so a later request reads back what the poke produced.
    setBook = server.AddItem(QStringLiteral("SetBook"));
    setBook->OnPokeData = [this](const std::string& data) {
      poked.push_back(data);
      setVerse->SetText(Utf8ToCodePage("Ἐν ἀρχῇ ἦν ὁ λόγος", TCodePage::Windows1253),
                        TCodePage::Windows1253);
    };
    setVerse = server.AddItem(QStringLiteral("SetVerse"));
    // Each executed macro is kept, so the test can check that it arrived unchanged.
    server.OnExecuteMacro = [this](const std::string& command) { executed.push_back(command); };
    // If the name cannot be registered, the assertion ends SetUp and the test is not run.
    ASSERT_TRUE(server.Register());
  }

  // These service and topic names are the ones the client reaches without --service, as the error
  // message "DdeServerConv1 of Orvella" below confirms.
  TDdeServerConv server{QStringLiteral("Orvella"), QStringLiteral("DdeServerConv1")};
  TDdeServerItem* setBook = nullptr;
  TDdeServerItem* setVerse = nullptr;
  std::vector<std::string> poked, executed;
};

}  // namespace

TEST_F(CmdDdeTest, PokeRequestAndExecuteReachTheRunningProgram) {
  TChildResult r = Dde({QStringLiteral("poke"), QStringLiteral("SetBook"), U("Йоан 3:16")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  // The poked text arrives in the code page form that Cp gives, not as UTF-8.
  EXPECT_EQ(poked, std::vector<std::string>{Cp("Йоан 3:16")});

  // Greek as its version's code page holds it; CP1253 has no breathing marks.
  r = Dde({QStringLiteral("request"), QStringLiteral("SetVerse")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  // The output is the item's text converted back to UTF-8 plus a newline. The four bytes are '?'
  // (1 byte), ν (2 bytes) and a space (1 byte).
  EXPECT_EQ(r.Out, CodePageToUtf8(setVerse->Text(), TCodePage::Windows1253) + "\n");
  EXPECT_EQ(r.Out.substr(0, 4), "?ν ");

  r = Dde({QStringLiteral("execute"), U("Restore")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(executed, std::vector<std::string>{"Restore"});
}

TEST_F(CmdDdeTest, FailuresExitWithOneAndSayWhy) {
  // noBus names a socket that does not exist, so the client finds no session bus.
  const QProcessEnvironment everything = QProcessEnvironment::systemEnvironment();
  QProcessEnvironment noBus = everything;
  noBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent"));
  // Runtime failures exit with 1 and an exact message. Usage errors exit with 2, and their message
  // is not compared.
  const struct {
    QStringList Arguments;
    QProcessEnvironment Environment;
    int ExitCode;
    const char* Message;
  } cases[] = {
      {{QStringLiteral("request"), QStringLiteral("SetLetters")},
       everything,
       1,
       "orvella-cli dde: DdeServerConv1 of Orvella has no item \"SetLetters\"\n"},
      {{QStringLiteral("--service"), QStringLiteral("Skylet"), QStringLiteral("request"),
        QStringLiteral("SetText")},
       everything,
       1,
       "orvella-cli dde: Skylet is not running (nothing holds org.kelvane.Skylet on the session "
       "bus)\n"},
      {{QStringLiteral("request"), QStringLiteral("SetVerse")},
       noBus,
       1,
       "orvella-cli dde: no D-Bus session bus, so no program to talk to\n"},
      {{QStringLiteral("poke"), QStringLiteral("SetBook")}, everything, 2, nullptr},
      {{QStringLiteral("--service")}, everything, 2, nullptr},
      {{QStringLiteral("shout"), QStringLiteral("x")}, everything, 2, nullptr},
  };
  for (const auto& c : cases) {
    const TChildResult r = Dde(c.Arguments, c.Environment);
    const std::string what = c.Arguments.join(u' ').toStdString();
    EXPECT_EQ(r.ExitCode, c.ExitCode) << what;
    if (c.Message != nullptr) {
      EXPECT_EQ(r.Err, c.Message) << what;
    }
    // No failure prints anything on standard output.
    EXPECT_EQ(r.Out, "") << what;
  }
  // The poke without data is a usage error, so nothing reached the SetBook handler.
  EXPECT_TRUE(poked.empty());
}
