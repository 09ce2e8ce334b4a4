// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Another program on the test's session bus: a connection of its own, so that a server of the
// test process meets its calls as another program's, and sees it go when it leaves.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QString>

#include "Dde.h"
#include "DdeClient.h"
#include "EventWaits.h"

class TOtherProgram {
 public:
  TOtherProgram()
      : name_(QStringLiteral("other-program-%1").arg(++count_)),
        connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_)) {}
  ~TOtherProgram() { Leave(); }
  TOtherProgram(const TOtherProgram&) = delete;
  TOtherProgram& operator=(const TOtherProgram&) = delete;

  const QDBusConnection& Connection() const { return connection_; }
  QString UniqueName() const { return connection_.baseService(); }
  // Opens a conversation with the server of `service` (topic "DdeServerConv1") as a client does,
  // keeping no copy of the connection (which would keep it open after Leave); true when agreed.
  bool Open(const QString& service) {
    QDBusMessage open =
        QDBusMessage::createMethodCall(DdeBusName(service), QStringLiteral("/DdeServerConv1"),
                                       QLatin1String(DdeInterface), QStringLiteral("Open"));
    QDBusPendingCall call = connection_.asyncCall(open);
    WaitUntil([&call] { return call.isFinished(); });
    return !call.isError();
  }
  // The program ends: its connection closes once nothing else holds it.
  void Leave() {
    connection_ = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(name_);
  }

 private:
  static inline int count_ = 0;
  QString name_;
  QDBusConnection connection_;
};

// A call's answer, with the event loop running so that a server of this process can answer.
inline TDdeResult Answer(TDdeCall call) {
  WaitUntil([&call] { return call.IsFinished(); });
  return call.Wait();
}
