// SPDX-License-Identifier: GPL-2.0-or-later
#include "PBJustOne.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>

#include "Dde.h"
#include "EventWaits.h"

namespace {

using TOutcome = TPBJustOne::TOutcome;

// The outcome of a start of another program (a connection of its own, on a thread of its own:
// its test waits for this process to answer).
TOutcome StartElsewhere(const QString& service) {
  // outcome stays NoBus only if the start on the other thread never sets it.
  TOutcome outcome = TOutcome::NoBus;
  // This thread must stay free to answer the activation. outcome is read only after
  // RunOnOtherThread returns.
  RunOnOtherThread([&] {
    // The connection has a name of its own so that it can be disconnected once the start is over.
    const QString connectionName = QStringLiteral("later-start");
    {
      // The block ends before disconnectFromBus, so the start object is destroyed, giving up any
      // name it holds, before its connection goes.
      TPBJustOne start(service,
                       QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName));
      outcome = start.Outcome();
    }
    QDBusConnection::disconnectFromBus(connectionName);
  });
  return outcome;
}

bool NameHeld(const QString& service) {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(DdeBusName(service));
}

}  // namespace

TEST(PBJustOneTest, TheFirstStartHoldsTheNameAndALaterOneActivatesItAndEnds) {
  auto first = std::make_unique<TPBJustOne>(QStringLiteral("Orvella"));
  ASSERT_EQ(first->Outcome(), TOutcome::First);
  EXPECT_TRUE(NameHeld(QStringLiteral("Orvella")));
  int activations = 0;
  QObject::connect(first.get(), &TPBJustOne::ActivationRequested, [&] { ++activations; });

  EXPECT_EQ(StartElsewhere(QStringLiteral("Orvella")), TOutcome::Second);
  // The activation is already counted by the time StartElsewhere returns.
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(StartElsewhere(QStringLiteral("Orvella")), TOutcome::Second);
  EXPECT_EQ(activations, 2);
  // Another program's name is another matter.
  EXPECT_EQ(StartElsewhere(QStringLiteral("Skylet")), TOutcome::First);
  EXPECT_EQ(activations, 2);

  // Release gives the name up while the object still lives.
  first->Release();
  EXPECT_FALSE(NameHeld(QStringLiteral("Orvella")));
  EXPECT_EQ(StartElsewhere(QStringLiteral("Orvella")), TOutcome::First);
  first.reset();
  EXPECT_FALSE(NameHeld(QStringLiteral("Orvella")));
}

TEST(PBJustOneTest, AHolderThatDoesNotAnswerStillEndsTheLaterStart) {
  // The test's own connection holds Mute's name with no object to answer, yet the later start
  // still reports Second.
  ASSERT_TRUE(QDBusConnection::sessionBus().registerService(DdeBusName(QStringLiteral("Mute"))));
  EXPECT_EQ(StartElsewhere(QStringLiteral("Mute")), TOutcome::Second);
  // Giving the name back leaves it free for later tests.
  EXPECT_TRUE(QDBusConnection::sessionBus().unregisterService(DdeBusName(QStringLiteral("Mute"))));
}

TEST(PBJustOneTest, WithoutABusThereIsNoTest) {
  // A connection that was never made gives NoBus and takes no name.
  TPBJustOne lonely(QStringLiteral("Orvella"), QDBusConnection(QStringLiteral("no-such-bus")));
  EXPECT_EQ(lonely.Outcome(), TOutcome::NoBus);
  EXPECT_FALSE(NameHeld(QStringLiteral("Orvella")));
}
