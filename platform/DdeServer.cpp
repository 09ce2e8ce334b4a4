// SPDX-License-Identifier: GPL-2.0-or-later
#include "DdeServer.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include <exception>

#include "QtText.h"

// The object on the bus: each method hands its call to the server and turns a failed answer into
// a D-Bus error.
class TDdeServerAdaptor : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kelvane.Dde")
  // As generated from the slots, but with the name of Request's answer.
  Q_CLASSINFO("D-Bus Introspection",
              "  <interface name=\"org.kelvane.Dde\">\n"
              "    <method name=\"Open\"/>\n"
              "    <method name=\"Close\"/>\n"
              "    <method name=\"Poke\">\n"
              "      <arg name=\"item\" type=\"s\" direction=\"in\"/>\n"
              "      <arg name=\"data\" type=\"s\" direction=\"in\"/>\n"
              "    </method>\n"
              "    <method name=\"Request\">\n"
              "      <arg name=\"item\" type=\"s\" direction=\"in\"/>\n"
              "      <arg name=\"text\" type=\"s\" direction=\"out\"/>\n"
              "    </method>\n"
              "    <method name=\"Execute\">\n"
              "      <arg name=\"command\" type=\"s\" direction=\"in\"/>\n"
              "    </method>\n"
              "  </interface>\n")

 public:
  // The adaptor is a child of the server, so it goes away with it.
  explicit TDdeServerAdaptor(TDdeServerConv* server) : QObject(server), server_(server) {}

 public slots:
  // message() is valid only inside a bus call; its service is the caller's unique name, which keys
  // the conversation.
  void Open() { server_->OpenConversation(message().service()); }
  void Close() { server_->CloseConversation(message().service()); }
  void Poke(const QString& item, const QString& data) { Answer(server_->Poke(item, data)); }
  QString Request(const QString& item) {
    const TDdeResult result = server_->Request(item);
    Answer(result);
    // After an error reply has been sent, QtDBus does not send the returned value, so the empty
    // Data of a failed result never reaches the client.
    return result.Data;
  }
  void Execute(const QString& command) { Answer(server_->Execute(command)); }

 private:
  // On success nothing is sent here; QtDBus sends the ordinary reply from the slot's return value.
  void Answer(const TDdeResult& result) {
    if (!result.Ok()) sendErrorReply(result.ErrorName, result.ErrorMessage);
  }

  TDdeServerConv* server_;
};

namespace {

// The text of whatever a handler threw.
QString HandlerError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // The exception text is taken as UTF-8.
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("the handler failed");
  }
}

// Example: TooLong("the item name is", 255) gives "the item name is longer than 255 characters".
TDdeResult TooLong(const char* what, qsizetype limit) {
  return TDdeResult::Error(
      DdeErrorTooLong,
      QStringLiteral("%1 longer than %2 characters").arg(QLatin1String(what)).arg(limit));
}

}  // namespace

void TDdeServerItem::SetText(std::string text, TCodePage codePage) {
  text_ = std::move(text);
  codePage_ = codePage;
}

TDdeServerConv::TDdeServerConv(const QString& service, const QString& topic, TCodePage codePage,
                               QObject* parent)
    : QObject(parent),
      service_(service),
      topic_(topic),
      codePage_(codePage),
      adaptor_(new TDdeServerAdaptor(this)),
      watcher_(new QDBusServiceWatcher(this)) {
  // Built without a service name: one given to the constructor would be watched as "" forever.
  watcher_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
          &TDdeServerConv::CloseConversation);
}

TDdeServerConv::~TDdeServerConv() {
  Unregister();
}

// An existing item of that name is returned, so adding the same name twice yields one item. The
// unique_ptr keeps item pointers valid when the vector grows.
TDdeServerItem* TDdeServerConv::AddItem(const QString& name) {
  if (TDdeServerItem* item = FindItem(name)) return item;
  items_.push_back(std::make_unique<TDdeServerItem>(name));
  return items_.back().get();
}

// Linear search with an exact, case-sensitive comparison of names.
TDdeServerItem* TDdeServerConv::FindItem(const QString& name) const {
  for (const auto& item : items_)
    if (item->Name() == name) return item.get();
  return nullptr;
}

bool TDdeServerConv::Register(QDBusConnection connection) {
  // A second call succeeds at once, whatever connection it is given.
  if (registered_) return true;
  if (!connection.isConnected()) return false;
  const QString name = DdeBusName(service_);
  // The name counts as owned before only when its current owner is this very connection's unique
  // name; such a name is neither taken again nor given back later.
  const bool ownedBefore =
      connection.interface()->serviceOwner(name).value() == connection.baseService();
  const QString path = DdeObjectPath(topic_);
  // The object is registered first so that a refused bus name can be undone by unregistering just
  // the path.
  if (!connection.registerObject(path, adaptor_, QDBusConnection::ExportAllSlots)) return false;
  if (!ownedBefore && !connection.registerService(name)) {
    connection.unregisterObject(path);
    return false;
  }
  connection_ = connection;
  watcher_->setConnection(connection);
  // Unregister gives the name back only if this call took it.
  ownsName_ = !ownedBefore;
  registered_ = true;
  return true;
}

void TDdeServerConv::Unregister() {
  if (!registered_) return;
  // Conversations are dropped without Closed signals, and the watch on their clients ends with
  // them.
  registered_ = false;
  conversations_.clear();
  watcher_->setWatchedServices({});
  connection_.unregisterObject(DdeObjectPath(topic_));
  if (ownsName_) connection_.unregisterService(DdeBusName(service_));
}

TDdeResult TDdeServerConv::Poke(const QString& item, const QString& data) {
  // Checks run in this order: item name length, item existence, data length. An unknown item with
  // oversized data is therefore answered UnknownItem.
  if (item.size() > DdeMaxItemLength) return TooLong("the item name is", DdeMaxItemLength);
  TDdeServerItem* target = FindItem(item);
  if (target == nullptr) return UnknownItem(item);
  if (data.size() > DdeMaxDataLength) return TooLong("the data are", DdeMaxDataLength);
  // An item's own poke code page wins over the server's.
  const TCodePage codePage = target->PokeCodePage().value_or(codePage_);
  const std::string bytes = FromQString(data, codePage);
  // The old text and code page are kept so that a throwing handler can be undone.
  std::string oldText = target->Text();
  const TCodePage oldCodePage = target->TextCodePage();
  // The new text is in place before the handler runs, and the handler also receives the same
  // converted bytes.
  target->SetText(bytes, codePage);
  if (!target->OnPokeData) return {};
  try {
    target->OnPokeData(bytes);
  } catch (...) {
    // Restores the text the item had before the poke.
    target->SetText(std::move(oldText), oldCodePage);
    return TDdeResult::Error(DdeErrorFailed, HandlerError(std::current_exception()));
  }
  return {};
}

TDdeResult TDdeServerConv::Request(const QString& item) {
  if (item.size() > DdeMaxItemLength) return TooLong("the item name is", DdeMaxItemLength);
  TDdeServerItem* source = FindItem(item);
  if (source == nullptr) return UnknownItem(item);
  // The handler may call SetText; whatever text and code page the item holds afterwards is what
  // gets answered.
  if (source->OnRequest) {
    try {
      source->OnRequest(*source);
    } catch (...) {
      // A throwing handler yields an error with no data. Any SetText it did before throwing stays.
      return TDdeResult::Error(DdeErrorFailed, HandlerError(std::current_exception()));
    }
  }
  return {ToQString(source->Text(), source->TextCodePage()), {}, {}};
}

TDdeResult TDdeServerConv::Execute(const QString& command) {
  // The handler is checked before the length, so a server without one answers NotSupported even to
  // an oversized command.
  if (!OnExecuteMacro)
    return TDdeResult::Error(
        DdeErrorNotSupported,
        QStringLiteral("%1 of %2 carries out no commands").arg(topic_, service_));
  if (command.size() > DdeMaxDataLength) return TooLong("the command is", DdeMaxDataLength);
  try {
    // Commands are always converted to the server's code page, never an item's.
    OnExecuteMacro(FromQString(command, codePage_));
  } catch (...) {
    return TDdeResult::Error(DdeErrorFailed, HandlerError(std::current_exception()));
  }
  return {};
}

// Example: topic "T", service "S", item "x" gives: T of S has no item "x".
TDdeResult TDdeServerConv::UnknownItem(const QString& item) const {
  return TDdeResult::Error(
      DdeErrorUnknownItem,
      QStringLiteral("%1 of %2 has no item \"%3\"").arg(topic_, service_, item));
}

void TDdeServerConv::OpenConversation(const QString& client) {
  // An empty client name, or a second Open from a client already in a conversation, changes
  // nothing and emits no second Opened.
  if (client.isEmpty() || conversations_.contains(client)) return;
  conversations_.insert(client);
  // The watch is added before the liveness check, so a client that leaves after it is reported by
  // the watcher, and one that left before it by the check.
  watcher_->addWatchedService(client);
  emit Opened(client);
  // A client that left before the watch was in place is never reported by the watcher: ask the
  // bus whether it is still there.
  auto* check = new QDBusPendingCallWatcher(
      connection_.interface()->asyncCall(QStringLiteral("NameHasOwner"), client), this);
  connect(check, &QDBusPendingCallWatcher::finished, this,
          [this, client](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<bool> reply = *call;
            call->deleteLater();
            // A failed check leaves the conversation open. If the client has already been removed,
            // CloseConversation does nothing.
            if (reply.isValid() && !reply.value()) CloseConversation(client);
          });
}

void TDdeServerConv::CloseConversation(const QString& client) {
  // Only a client actually removed gets a Closed. A Close() followed by its connection going away
  // therefore yields one signal.
  if (!conversations_.remove(client)) return;
  watcher_->removeWatchedService(client);
  emit Closed(client);
}

#include "DdeServer.moc"
