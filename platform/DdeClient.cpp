// SPDX-License-Identifier: GPL-2.0-or-later
#include "DdeClient.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

// Blocks until the call ends; a timeout or an unreachable server comes back as an error. On
// success the first reply argument becomes Data. Poke and Execute replies carry no arguments, so
// their Data stays empty.
TDdeResult TDdeCall::Wait() {
  call_.waitForFinished();
  if (call_.isError()) {
    const QDBusError error = call_.error();
    return TDdeResult::Error(error.name(), error.message());
  }
  const QList<QVariant> arguments = call_.reply().arguments();
  TDdeResult result;
  if (!arguments.isEmpty()) result.Data = arguments.first().toString();
  return result;
}

TDdeClientConv::TDdeClientConv(const QString& service, const QString& topic, QObject* parent)
    : QObject(parent),
      service_(service),
      topic_(topic),
      connection_(QDBusConnection::sessionBus()),
      watcher_(new QDBusServiceWatcher(this)) {
  // Built without a service name: one given to the constructor would be watched as "" forever.
  watcher_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
          &TDdeClientConv::EndConversation);
}

// Sends Close() without waiting and drops the pending call. It is also sent while an Open is still
// unanswered, since the server may already have agreed.
TDdeClientConv::~TDdeClientConv() {
  if (open_ || opening_) Call(QStringLiteral("Close"), {});
}

void TDdeClientConv::OpenLink() {
  if (open_ || opening_) return;
  // Each attempt gets a new number so that its answer can tell whether it is still the current
  // one.
  const int attempt = ++attempt_;
  opening_ = true;
  // The watcher is a child of this object, and the answer handler deletes it with deleteLater.
  auto* answer = new QDBusPendingCallWatcher(Call(QStringLiteral("Open"), {}).PendingCall(), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this,
          [this, attempt](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            // The answer is ignored when CloseLink ran meanwhile (opening_ false) or a later
            // OpenLink started a newer attempt.
            if (attempt != attempt_ || !opening_) return;
            opening_ = false;
            if (call->isError()) {
              emit OpenFailed(call->error().message());
              return;
            }
            // The reply's service is the unique bus name of the connection that answered Open.
            WatchServer(call->reply().service());
            // open_ is set only after the liveness check has been sent. That check is answered
            // asynchronously and finds open_ already true, so EndConversation can still emit
            // Closed.
            open_ = true;
            emit Opened();
          });
}

void TDdeClientConv::WatchServer(const QString& server) {
  // The conversation is with the program that answered, whatever holds the name later.
  watcher_->setConnection(connection_);
  watcher_->setWatchedServices({server});
  // A server that left before the watch was in place is never reported by the watcher: ask the
  // bus whether it is still there.
  auto* check = new QDBusPendingCallWatcher(
      connection_.interface()->asyncCall(QStringLiteral("NameHasOwner"), server), this);
  // A check left over from an earlier conversation must not end a newer one, so it carries the
  // attempt it belongs to.
  const int attempt = attempt_;
  connect(check, &QDBusPendingCallWatcher::finished, this,
          [this, attempt](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<bool> reply = *call;
            call->deleteLater();
            // A failed NameHasOwner call (invalid reply) leaves the conversation open; only a
            // definite "no owner" ends it.
            if (attempt == attempt_ && reply.isValid() && !reply.value()) EndConversation();
          });
}

// Close() goes out without waiting. Clearing opening_ before EndConversation makes a still pending
// Open answer be ignored, and Closed is emitted only if the conversation was open.
void TDdeClientConv::CloseLink() {
  if (!open_ && !opening_) return;
  Call(QStringLiteral("Close"), {});
  opening_ = false;
  EndConversation();
}

void TDdeClientConv::EndConversation() {
  // The watch is dropped even when the conversation was not open, e.g. for a server that left
  // while opening.
  watcher_->setWatchedServices({});
  if (!open_) return;
  open_ = false;
  emit Closed();
}

TDdeCall TDdeClientConv::PokeData(const QString& item, const QString& data) {
  return Call(QStringLiteral("Poke"), {item, data});
}

TDdeCall TDdeClientConv::RequestData(const QString& item) {
  return Call(QStringLiteral("Request"), {item});
}

TDdeCall TDdeClientConv::ExecuteMacro(const QString& command) {
  return Call(QStringLiteral("Execute"), {command});
}

// The bus name and object path are derived afresh from service_ and topic_ for every call, and
// each call carries the current timeout_.
TDdeCall TDdeClientConv::Call(const QString& method, const QList<QVariant>& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(DdeBusName(service_), DdeObjectPath(topic_),
                                                        QLatin1String(DdeInterface), method);
  message.setArguments(arguments);
  return TDdeCall(connection_.asyncCall(message, timeout_));
}
