// SPDX-License-Identifier: GPL-2.0-or-later
// The DDE-style server and client on a real session bus (each test process has a bus of its own).
// The clients use connections of their own, so that the server meets them as other programs.

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "Dde.h"
#include "DdeClient.h"
#include "DdeServer.h"
#include "EventWaits.h"
#include "OtherProgram.h"
#include "QtText.h"

namespace {

// Asks the bus daemon, over this process's own session connection, whether any connection owns the
// bus name made from the service. It says nothing of which connection owns it.
bool NameHeld(const QString& service) {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(DdeBusName(service));
}

// The literals in these tests are UTF-8 source text. Reading them as UTF-8 keeps each Cyrillic or
// Greek letter as one character, where a Latin-1 reading would split it into two.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Builds a bare Open call to Orvella's DdeServerConv1 object. A test can then open a conversation
// from any connection without a TDdeClientConv, and so without any Close that such a client could
// send.
QDBusMessage OpenMessage() {
  return QDBusMessage::createMethodCall(DdeBusName(QStringLiteral("Orvella")),
                                        QStringLiteral("/DdeServerConv1"),
                                        QLatin1String(DdeInterface), QStringLiteral("Open"));
}

// Each test gets a server for Orvella's DdeServerConv1 on this process's session connection, with
// the items SetBook and SetVerse. It also gets a client whose calls go out on the connection of a
// TOtherProgram, so they reach the server from another unique bus name.
class DdeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "the tests need a session bus";
    setBook = server.AddItem(QStringLiteral("SetBook"));
    // By default every poke to SetBook is recorded, in the bytes the server hands the handler.
    // Single tests replace this handler.
    setBook->OnPokeData = [this](const std::string& data) { poked.push_back(data); };
    setVerse = server.AddItem(QStringLiteral("SetVerse"));
    // A failed Register stops the test here, since every call below needs the name held.
    ASSERT_TRUE(server.Register());
    client = std::make_unique<TDdeClientConv>(QStringLiteral("Orvella"),
                                              QStringLiteral("DdeServerConv1"));
    // Calls now leave from other's unique name, which the conversation tests expect to find in the
    // server's Opened and Closed signals and in Conversations().
    client->SetConnection(other.Connection());
  }

  // Members are destroyed in the reverse of their order here. So the client goes first, then the
  // other program's connection, and the server, declared first, goes last.
  TDdeServerConv server{QStringLiteral("Orvella"), QStringLiteral("DdeServerConv1")};
  TDdeServerItem* setBook = nullptr;
  TDdeServerItem* setVerse = nullptr;
  std::vector<std::string> poked;
  TOtherProgram other;
  std::unique_ptr<TDdeClientConv> client;
};

}  // namespace

// Traced: the dot in "Orvella.bin" becomes '_', and "4you" gains a leading '_' since a bus name
// element may not start with a digit. Each of the six Cyrillic letters becomes one '_', and an
// empty service still gives the element "_". A '-' stays in bus names.
TEST(DdeNamesTest, AnyProgramFileNameGivesValidBusNamesAndPaths) {
  const struct {
    const char* Service;
    const char* BusName;
  } services[] = {
      {"Orvella", "org.kelvane.Orvella"},
      {"Skylet", "org.kelvane.Skylet"},
      {"orvella-2", "org.kelvane.orvella-2"},
      {"Orvella.bin", "org.kelvane.Orvella_bin"},
      {"4you", "org.kelvane._4you"},
      {"Орвела", "org.kelvane.______"},
      {"", "org.kelvane._"},
  };
  for (const auto& s : services)
    EXPECT_EQ(DdeBusName(U(s.Service)), U(s.BusName)) << s.Service;
  EXPECT_EQ(DdeObjectPath(QStringLiteral("DdeServerConv1")), QStringLiteral("/DdeServerConv1"));
  // Object path elements may begin with a digit but allow neither '-' nor space. So "1 topic-x"
  // keeps its 1 and has both of those turned to '_', giving "/1_topic_x".
  EXPECT_EQ(DdeObjectPath(QStringLiteral("1 topic-x")), QStringLiteral("/1_topic_x"));
}

TEST_F(DdeTest, PokeRequestAndExecuteCarryCyrillicAndGreekInTheirCodePages) {
  std::vector<std::string> commands;
  // The server calls this for each macro. Without it, macros get DdeErrorNotSupported, as the
  // bad-call cases show.
  server.OnExecuteMacro = [&commands](const std::string& command) { commands.push_back(command); };
  // As the verse items do: a poke leaves the text of a verse, in its version's code page, in
  // another item.
  setBook->OnPokeData = [this](const std::string& data) {
    poked.push_back(data);
    // The verse is stored as Windows-1253 bytes together with their code page, and the request for
    // SetVerse below turns them back into the same Greek text.
    setVerse->SetText(Utf8ToCodePage("Ούτω γάρ ηγάπησεν ο Θεός τον κόσμον", TCodePage::Windows1253),
                      TCodePage::Windows1253);
  };

  // The poked Unicode text reaches the handler and the item as code page bytes, and a request for
  // the item gives back the text that was sent.
  EXPECT_TRUE(Answer(client->PokeData(QStringLiteral("SetBook"), U("Йоан 3:16"))).Ok());
  EXPECT_EQ(poked, std::vector<std::string>{Cp("Йоан 3:16")});
  EXPECT_EQ(setBook->Text(), Cp("Йоан 3:16"));
  EXPECT_EQ(Answer(client->RequestData(QStringLiteral("SetBook"))).Data, U("Йоан 3:16"));
  EXPECT_EQ(Answer(client->RequestData(QStringLiteral("SetVerse"))).Data,
            U("Ούτω γάρ ηγάπησεν ο Θεός τον κόσμον"));

  // An item whose text the client writes in a code page of its choosing.
  TDdeServerItem* greek = server.AddItem(QStringLiteral("Greek"));
  // From now on pokes to this item are converted to Windows-1253 rather than the default code
  // page, and the item records which page its text is in.
  greek->SetPokeCodePage(TCodePage::Windows1253);
  EXPECT_TRUE(Answer(client->PokeData(QStringLiteral("Greek"), U("Εν αρχή ην ο λόγος"))).Ok());
  EXPECT_EQ(greek->Text(), Utf8ToCodePage("Εν αρχή ην ο λόγος", TCodePage::Windows1253));
  EXPECT_EQ(greek->TextCodePage(), TCodePage::Windows1253);

  // The command reaches the handler whole, with the CR LF between its two lines.
  EXPECT_TRUE(Answer(client->ExecuteMacro(U("Restore\r\nПокажи"))).Ok());
  EXPECT_EQ(commands, std::vector<std::string>{Cp("Restore\r\nПокажи")});

  // An item whose text is made when it is asked for.
  int requests = 0;
  // The handler runs before each answer to a request, so the counter rises once per request: the
  // first request gives "питане 1", the second "питане 2".
  server.AddItem(QStringLiteral("Asked"))->OnRequest = [&requests](TDdeServerItem& item) {
    item.SetText(Cp("питане ") + std::to_string(++requests), TCodePage::Windows1251);
  };
  EXPECT_EQ(Answer(client->RequestData(QStringLiteral("Asked"))).Data, U("питане 1"));
  EXPECT_EQ(Answer(client->RequestData(QStringLiteral("Asked"))).Data, U("питане 2"));
}

TEST_F(DdeTest, BadCallsGetAnErrorAndChangeNothing) {
  // This first poke succeeds, so the final checks can show that none of the failing calls below
  // changed SetBook's text.
  EXPECT_TRUE(Answer(client->PokeData(QStringLiteral("SetBook"), U("Битие 1:1"))).Ok());
  // From here on each poke to SetBook throws. The server answers DdeErrorFailed with the
  // exception's message instead of taking the text.
  setBook->OnPokeData = [](const std::string&) { throw std::runtime_error("no such book"); };
  // Each of these is one character over its limit. The data limit counts characters: a poke of
  // exactly DdeMaxDataLength characters passes in the test below.
  const QString tooLongItem(DdeMaxItemLength + 1, u'S');
  const QString tooLongData(DdeMaxDataLength + 1, u'ж');
  // All seven calls are sent while the array is built, before the loop reads any answer. "setbook"
  // in small letters is unknown, so item names must match in case, and an empty name is an unknown
  // item too.
  const struct {
    const char* What;
    TDdeCall Call;
    const char* Error;
  } cases[] = {
      {"poke unknown", client->PokeData(QStringLiteral("SetLetters"), U("x")), DdeErrorUnknownItem},
      {"request unknown", client->RequestData(QStringLiteral("setbook")), DdeErrorUnknownItem},
      {"request empty", client->RequestData(QString()), DdeErrorUnknownItem},
      {"long item", client->PokeData(tooLongItem, U("x")), DdeErrorTooLong},
      {"long data", client->PokeData(QStringLiteral("SetBook"), tooLongData), DdeErrorTooLong},
      {"failing handler", client->PokeData(QStringLiteral("SetBook"), U("Хх 1")), DdeErrorFailed},
      {"no macros", client->ExecuteMacro(QStringLiteral("Restore")), DdeErrorNotSupported},
  };
  for (const auto& c : cases) {
    const TDdeResult result = Answer(c.Call);
    EXPECT_EQ(result.ErrorName, QLatin1String(c.Error)) << c.What;
  }
  // The message for an unknown item names the topic, the service and the item.
  EXPECT_EQ(Answer(client->PokeData(QStringLiteral("SetLetters"), U("x"))).ErrorMessage,
            U("DdeServerConv1 of Orvella has no item \"SetLetters\""));
  EXPECT_EQ(Answer(client->PokeData(QStringLiteral("SetBook"), U("Хх 1"))).ErrorMessage,
            U("no such book"));
  EXPECT_EQ(setBook->Text(), Cp("Битие 1:1"));
  // A poke to an unknown item does not create it.
  EXPECT_EQ(server.FindItem(QStringLiteral("SetLetters")), nullptr);

  // A thrown value that is no std::exception still gives DdeErrorFailed.
  server.OnExecuteMacro = [](const std::string&) { throw 42; };
  EXPECT_EQ(Answer(client->ExecuteMacro(QStringLiteral("Restore"))).ErrorName,
            QLatin1String(DdeErrorFailed));
  // A request handler that throws fails only that request. The next request, to SetBook, still
  // gets its text.
  setVerse->OnRequest = [](TDdeServerItem&) { throw std::runtime_error("no Bible window"); };
  const TDdeResult failed = Answer(client->RequestData(QStringLiteral("SetVerse")));
  EXPECT_EQ(failed.ErrorName, QLatin1String(DdeErrorFailed));
  EXPECT_EQ(failed.ErrorMessage, U("no Bible window"));
  EXPECT_EQ(Answer(client->RequestData(QStringLiteral("SetBook"))).Data, U("Битие 1:1"));
}

TEST_F(DdeTest, AnyTextArrivesInTheCodePageWithQuestionMarksForWhatItLacks) {
  QString binary;
  // Characters 1 to 0x4FF are added, that is 1279 characters with NUL left out. Five more code
  // points follow, the emoji taking two UTF-16 units.
  for (char16_t c = 1; c < 0x500; ++c)
    binary += QChar(c);
  binary += U("€日\U0001F600\u0301\uFFFD");
  ASSERT_TRUE(Answer(client->PokeData(QStringLiteral("SetBook"), binary)).Ok());
  const std::string& text = setBook->Text();
  // One byte per character: control characters stay, what Windows-1251 lacks becomes '?'.
  ASSERT_EQ(text.size(), 0x4FFu + 5u);
  EXPECT_EQ(text.substr(0, 3), "\x01\x02\x03");
  // The loop starts at 1, so character c sits at index c - 1. Index 0x410 - 1 therefore holds
  // U+0410, which Windows-1251 has.
  EXPECT_EQ(text[0x410 - 1], Cp("А")[0]);
  // Index 0xE9 - 1 holds U+00E9, which the test expects as '?', a character the code page lacks.
  EXPECT_EQ(text[0xE9 - 1], '?');
  // Of the last five code points, only the euro sign has a byte in Windows-1251. The CJK sign, the
  // emoji (surrogate pair and all), the combining accent and U+FFFD each become one '?'.
  EXPECT_EQ(text.substr(text.size() - 5), "\x88????");

  // Text as long as a poke may be passes; longer text over the bus is refused, and the server
  // answers on.
  const QString longest(DdeMaxDataLength, u'ω');
  // DdeMaxDataLength omegas, a letter Windows-1251 lacks, arrive as as many '?' bytes.
  EXPECT_TRUE(Answer(client->PokeData(QStringLiteral("SetBook"), longest)).Ok());
  EXPECT_EQ(setBook->Text(), std::string(static_cast<size_t>(DdeMaxDataLength), '?'));
  // 8 << 20 is 8,388,608 characters, far over the limit, so the poke gets DdeErrorTooLong.
  EXPECT_EQ(Answer(client->PokeData(QStringLiteral("SetBook"), QString(8 << 20, u'x'))).ErrorName,
            QLatin1String(DdeErrorTooLong));
  // The fixture sets no macro handler, so even an oversized macro gets DdeErrorNotSupported, as a
  // short one does.
  EXPECT_EQ(Answer(client->ExecuteMacro(QString(8 << 20, u'x'))).ErrorName,
            QLatin1String(DdeErrorNotSupported));
  EXPECT_TRUE(Answer(client->PokeData(QStringLiteral("SetBook"), U("Йоан"))).Ok());
}

TEST_F(DdeTest, AConversationEndsOnCloseAndWhenTheClientVanishes) {
  std::vector<QString> opened, closed;
  // Opened and Closed carry the client's unique bus name, the same key that Conversations() holds.
  QObject::connect(&server, &TDdeServerConv::Opened,
                   [&](const QString& c) { opened.push_back(c); });
  QObject::connect(&server, &TDdeServerConv::Closed,
                   [&](const QString& c) { closed.push_back(c); });

  bool clientOpened = false;
  QObject::connect(client.get(), &TDdeClientConv::Opened, [&] { clientOpened = true; });
  // The test waits for the client's Opened signal rather than checking IsOpen at once.
  client->OpenLink();
  ASSERT_TRUE(WaitUntil([&] { return clientOpened; }));
  EXPECT_TRUE(client->IsOpen());
  EXPECT_EQ(opened, std::vector<QString>{other.UniqueName()});
  client->OpenLink();  // open already: nothing more
  // IsOpen turns false at once, while the server's Closed comes over the bus later, hence the
  // wait.
  client->CloseLink();
  EXPECT_FALSE(client->IsOpen());
  ASSERT_TRUE(WaitUntil([&] { return !closed.empty(); }));
  EXPECT_EQ(closed, std::vector<QString>{other.UniqueName()});
  EXPECT_TRUE(server.Conversations().isEmpty());

  // A program that ends without Close() while its conversation is open.
  auto leaving = std::make_unique<TOtherProgram>();
  const QString gone = leaving->UniqueName();
  {
    // A bare Open goes out on the leaving program's own connection. No Close follows, so only the
    // end of that connection can end this conversation.
    QDBusPendingCall call = leaving->Connection().asyncCall(OpenMessage());
    // The pending call lives only in this block, so it is finished and gone before the connection
    // it went out on is dropped.
    ASSERT_TRUE(WaitUntil([&call] { return call.isFinished(); }));
  }
  EXPECT_TRUE(server.Conversations().contains(gone));
  // Dropping the program's connection makes its unique name vanish from the bus. The server then
  // closes the conversation with that name, its second Closed.
  leaving.reset();
  ASSERT_TRUE(WaitUntil([&] { return closed.size() == 2; }));
  EXPECT_EQ(closed[1], gone);

  // And one that has ended before the server reads its Open(): the conversation opens and ends.
  const TChildResult sent =
      RunChild(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--type=method_call"),
                QStringLiteral("--dest=") + DdeBusName(QStringLiteral("Orvella")),
                QStringLiteral("/DdeServerConv1"), QStringLiteral("org.kelvane.Dde.Open")});
  // The test goes on only if dbus-send exits with 0; otherwise its error output is shown.
  ASSERT_EQ(sent.ExitCode, 0) << sent.Err;
  // A third Open and a third Close must both arrive; on a time-out the two counts are printed.
  ASSERT_TRUE(WaitUntil([&] { return opened.size() == 3 && closed.size() == 3; }))
      << opened.size() << " " << closed.size();
  EXPECT_EQ(closed[2], opened[2]);
  EXPECT_TRUE(server.Conversations().isEmpty());
}

TEST_F(DdeTest, TheClientHearsOfTheServerGoingAway) {
  // Nobody there: the attempt fails without waiting for a timeout.
  TDdeClientConv nobody(QStringLiteral("Nobody"), QStringLiteral("DdeServerConv1"));
  QString nobodyFailure;
  QObject::connect(&nobody, &TDdeClientConv::OpenFailed,
                   [&](const QString& reason) { nobodyFailure = reason; });
  nobody.OpenLink();
  // The failure must arrive within 1000 ms, since no connection owns Nobody's bus name.
  ASSERT_TRUE(WaitUntil([&] { return !nobodyFailure.isEmpty(); }, 1000));
  EXPECT_FALSE(nobody.IsOpen());

  // A server on a connection of its own, so that it can leave the bus.
  TOtherProgram serverProgram;
  auto skylet =
      std::make_unique<TDdeServerConv>(QStringLiteral("Skylet"), QStringLiteral("DdeServerConv1"));
  // The server registers on serverProgram's connection, not on this process's session connection,
  // so that connection's leaving takes the name away.
  ASSERT_TRUE(skylet->Register(serverProgram.Connection()));
  TDdeClientConv toSkylet(QStringLiteral("Skylet"), QStringLiteral("DdeServerConv1"));
  bool opened = false, closed = false;
  QObject::connect(&toSkylet, &TDdeClientConv::Opened, [&] { opened = true; });
  QObject::connect(&toSkylet, &TDdeClientConv::Closed, [&] { closed = true; });
  toSkylet.OpenLink();
  ASSERT_TRUE(WaitUntil([&] { return opened; }));
  EXPECT_TRUE(toSkylet.IsOpen());
  EXPECT_EQ(skylet->Conversations().size(), 1);

  // The server object goes first, then its connection leaves the bus. The client must notice this
  // and signal Closed.
  skylet.reset();
  serverProgram.Leave();
  ASSERT_TRUE(WaitUntil([&] { return closed; }));
  EXPECT_FALSE(toSkylet.IsOpen());
}

TEST_F(DdeTest, TheNameIsTakenWhenFreeAndGivenBackOnlyByItsTaker) {
  EXPECT_TRUE(NameHeld(QStringLiteral("Orvella")));
  // Held by another program: no second server.
  TOtherProgram second;
  TDdeServerConv again(QStringLiteral("Orvella"), QStringLiteral("DdeServerConv1"));
  // The fixture's server owns Orvella's name on the session connection, so a server on another
  // connection fails and stays unregistered.
  EXPECT_FALSE(again.Register(second.Connection()));
  EXPECT_FALSE(again.IsRegistered());
  // No bus: no server, and the program goes on.
  TDdeServerConv unconnected(QStringLiteral("Lonely"), QStringLiteral("DdeServerConv1"));
  // A QDBusConnection by a name that was never connected is not connected, and Register returns
  // false.
  EXPECT_FALSE(unconnected.Register(QDBusConnection(QStringLiteral("no-such-connection"))));

  // A name this connection held before stays held when the server goes.
  ASSERT_TRUE(QDBusConnection::sessionBus().registerService(DdeBusName(QStringLiteral("Held"))));
  {
    TDdeServerConv held(QStringLiteral("Held"), QStringLiteral("DdeServerConv1"));
    // The object path is this connection's already.
    EXPECT_FALSE(held.Register());
    TDdeServerConv other(QStringLiteral("Held"), QStringLiteral("Other"));
    // Another topic gives another path, and this connection already holds the name, so this server
    // registers.
    EXPECT_TRUE(other.Register());
  }
  // Both servers are gone, but the name taken before them is still held.
  EXPECT_TRUE(NameHeld(QStringLiteral("Held")));
  {
    TDdeServerConv taker(QStringLiteral("Taken"), QStringLiteral("Topic"));
    ASSERT_TRUE(taker.Register());
    EXPECT_TRUE(NameHeld(QStringLiteral("Taken")));
  }
  // A name the server took itself is given back when the server is destroyed.
  EXPECT_FALSE(NameHeld(QStringLiteral("Taken")));
}
