// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The server side of a DDE-style conversation (Dde.h): a program names its service and topic,
// adds its items and registers on the session bus; other programs then poke, request and execute
// there.
//
// Every item holds a text, 8-bit in the code page it is in, that a Request returns as UTF-8 (after
// the item's request handler, if any, has brought it up to date). A poke converts the arriving text
// to the server's code page (or the item's own), puts it into the item's text and runs the item's
// poke handler. Bad input is answered with a D-Bus error (Dde.h) and changes nothing: an unknown
// item, text longer than the limits, a handler that throws.
//
// Pokes, requests and executes need no open conversation, so that a one-shot `gdbus call` works.
// A conversation is what Open() begins; it ends with Close() or when the client's connection goes
// away, and the server reports both (Opened, Closed).
//
// Everything runs on the thread of the event loop that the server lives in; handlers may show
// dialogs (their event loops deliver further calls).

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CodePages.h"
#include "Dde.h"

class QDBusServiceWatcher;
class TDdeServerAdaptor;

class TDdeServerItem {
 public:
  explicit TDdeServerItem(const QString& name) : name_(name) {}

  const QString& Name() const { return name_; }

  // What a Request of the item answers, in the code page it is in.
  const std::string& Text() const { return text_; }
  TCodePage TextCodePage() const { return codePage_; }
  void SetText(std::string text, TCodePage codePage);

  // The code page a poke's data are converted to: the server's unless set here (an item whose text
  // is drawn in a character set that the client chooses).
  std::optional<TCodePage> PokeCodePage() const { return pokeCodePage_; }
  void SetPokeCodePage(TCodePage codePage) { pokeCodePage_ = codePage; }

  // Runs after a poke has put its data (in the poke's code page) into the item's text. A
  // handler that throws fails the poke: the client gets the error's text, the item keeps the text
  // it had before.
  std::function<void(const std::string& data)> OnPokeData;
  // Runs before a Request answers, to bring the text up to date (SetText). A handler that throws
  // fails the request.
  std::function<void(TDdeServerItem& item)> OnRequest;

 private:
  QString name_;
  std::string text_;
  TCodePage codePage_ = TCodePage::Windows1251;
  std::optional<TCodePage> pokeCodePage_;
};

class TDdeServerConv : public QObject {
  Q_OBJECT

 public:
  // A server of `service` (bus name org.kelvane.<service>) and `topic` (object path /<topic>).
  // Arriving text is converted to `codePage`.
  TDdeServerConv(const QString& service, const QString& topic,
                 TCodePage codePage = TCodePage::Windows1251, QObject* parent = nullptr);
  // Ends the open conversations quietly, leaves the bus and gives the bus name back unless it was
  // this connection's before Register.
  ~TDdeServerConv() override;

  const QString& Service() const { return service_; }
  const QString& Topic() const { return topic_; }
  TCodePage CodePage() const { return codePage_; }

  // Adds an item (owned by the server); its text starts empty. An item of that name already there
  // is returned as it is.
  TDdeServerItem* AddItem(const QString& name);
  TDdeServerItem* FindItem(const QString& name) const;

  // Runs for an Execute, with the command in the server's code page. A handler that throws fails
  // the execute; without a handler every execute fails ("NotSupported").
  std::function<void(const std::string& command)> OnExecuteMacro;

  // Puts the object on `connection` and takes the bus name, which may be this connection's
  // already (the single-instance test takes it first). False, and nothing registered, without a
  // connection or when another program holds the name or the object path is taken.
  bool Register(QDBusConnection connection = QDBusConnection::sessionBus());
  bool IsRegistered() const { return registered_; }

  // What the bus methods do, also for callers inside the program.
  TDdeResult Poke(const QString& item, const QString& data);
  TDdeResult Request(const QString& item);
  TDdeResult Execute(const QString& command);

  // The clients (unique bus names) with an open conversation.
  const QSet<QString>& Conversations() const { return conversations_; }

 signals:
  // A client opened a conversation; `client` is its unique bus name.
  void Opened(const QString& client);
  // The conversation of `client` ended: it called Close(), or its connection went away.
  void Closed(const QString& client);

 private:
  friend class TDdeServerAdaptor;
  void OpenConversation(const QString& client);
  void CloseConversation(const QString& client);
  void Unregister();
  TDdeResult UnknownItem(const QString& item) const;

  QString service_;
  QString topic_;
  TCodePage codePage_;
  std::vector<std::unique_ptr<TDdeServerItem>> items_;
  TDdeServerAdaptor* adaptor_ = nullptr;
  QDBusServiceWatcher* watcher_ = nullptr;
  QDBusConnection connection_{QString()};
  QSet<QString> conversations_;
  bool registered_ = false;
  bool ownsName_ = false;
};
