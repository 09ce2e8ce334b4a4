// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The client side of a DDE-style conversation (Dde.h). Nothing here waits unless asked: opening
// reports its outcome by signal, and each poke, request or execute leaves at once as a TDdeCall
// that the caller may wait for (up to the client's timeout) or drop. A window's program thus
// never hangs on a server that does not answer.

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QObject>
#include <QString>

#include "Dde.h"

class QDBusServiceWatcher;

// A call on its way to a server.
class TDdeCall {
 public:
  explicit TDdeCall(const QDBusPendingCall& call) : call_(call) {}

  bool IsFinished() const { return call_.isFinished(); }
  // For a QDBusPendingCallWatcher that reports the answer in the event loop.
  const QDBusPendingCall& PendingCall() const { return call_; }
  // The server's answer; blocks this thread until it arrives or the timeout passes (an error
  // then). Never wait on the thread of a server in this same process: it could not answer.
  TDdeResult Wait();

 private:
  QDBusPendingCall call_;
};

class TDdeClientConv : public QObject {
  Q_OBJECT

 public:
  // A client of the server org.kelvane.<service> at /<topic> on the session bus.
  TDdeClientConv(const QString& service, const QString& topic, QObject* parent = nullptr);
  // Ends an open conversation (the server hears Close()).
  ~TDdeClientConv() override;

  const QString& Service() const { return service_; }
  const QString& Topic() const { return topic_; }
  // Another connection (a test's own); only while no conversation is open.
  void SetConnection(const QDBusConnection& connection) { connection_ = connection; }
  // How long a call may wait for its answer, in milliseconds.
  int Timeout() const { return timeout_; }
  void SetTimeout(int milliseconds) { timeout_ = milliseconds; }

  // Between Opened and Closed.
  bool IsOpen() const { return open_; }
  // Asks the server to open a conversation and returns at once: Opened follows when it agrees,
  // OpenFailed when it does not or cannot be reached (no bus, no such server, no answer).
  void OpenLink();
  // Ends the conversation or the attempt to open one; Closed follows at once when it was open.
  void CloseLink();

  TDdeCall PokeData(const QString& item, const QString& data);
  TDdeCall RequestData(const QString& item);
  TDdeCall ExecuteMacro(const QString& command);

 signals:
  void Opened();
  void OpenFailed(const QString& reason);
  // The conversation ended: CloseLink, or the server that agreed to it went away.
  void Closed();

 private:
  TDdeCall Call(const QString& method, const QList<QVariant>& arguments);
  void WatchServer(const QString& server);
  void EndConversation();

  QString service_;
  QString topic_;
  QDBusConnection connection_;
  QDBusServiceWatcher* watcher_;
  int timeout_ = 2000;
  bool open_ = false;
  bool opening_ = false;
  int attempt_ = 0;  // counts OpenLink calls; a late answer to an abandoned one is ignored
};
