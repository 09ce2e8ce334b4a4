// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli dde [--service NAME] poke ITEM TEXT | request ITEM | execute COMMAND
//
// Talks to the IPC server of a running Orvella (or of the program NAME, for tests and Skylet) on
// the session bus: pokes TEXT into ITEM, prints the text of ITEM, or has a command carried out.
// Text on the command line and printed is UTF-8. Exit 1 with a message when no such program runs,
// when it does not answer or when it refuses the call (an unknown item, for example).

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusError>

#include <memory>
#include <ostream>
#include <string>

#include "Cli.h"
#include "Dde.h"
#include "DdeClient.h"

namespace {

constexpr const char* Usage =
    "usage: orvella-cli dde [--service NAME] poke ITEM TEXT | request ITEM | execute COMMAND\n";

// A program answers a call within this time or is taken as hanging (a server showing a dialog
// still answers: the dialog's event loop carries the call).
constexpr int CallTimeout = 5000;

QString Utf8Arg(const std::string& arg) {
  return QString::fromUtf8(arg.data(), static_cast<qsizetype>(arg.size()));
}

// Why the call failed, for a person.
std::string FailureText(const TDdeResult& result, const QString& service) {
  const QString name = result.ErrorName;
  if (name == QDBusError::errorString(QDBusError::Disconnected))
    return "no D-Bus session bus, so no program to talk to";
  if (name == QDBusError::errorString(QDBusError::ServiceUnknown))
    return (service + QStringLiteral(" is not running (nothing holds ") + DdeBusName(service) +
            QStringLiteral(" on the session bus)"))
        .toStdString();
  if (name == QDBusError::errorString(QDBusError::NoReply) ||
      name == QDBusError::errorString(QDBusError::Timeout))
    return (service + QStringLiteral(" did not answer")).toStdString();
  return result.ErrorMessage.toStdString();
}

}  // namespace

int CmdDde(TCliContext& ctx) {
  std::vector<std::string> args = ctx.Args;
  QString service = QStringLiteral("Orvella");
  if (args.size() >= 2 && args[0] == "--service") {
    service = Utf8Arg(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  const bool poke = args.size() == 3 && args[0] == "poke";
  const bool request = args.size() == 2 && args[0] == "request";
  const bool execute = args.size() == 2 && args[0] == "execute";
  if ((!poke && !request && !execute) || service.isEmpty()) {
    ctx.Err << "orvella-cli dde: wrong arguments\n" << Usage;
    return ExitUsage;
  }

  // Qt's D-Bus needs an application object; the tool has none of its own.
  std::unique_ptr<QCoreApplication> app;
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "orvella-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QCoreApplication>(argc, argv);
  }

  TDdeClientConv client(service, QStringLiteral("DdeServerConv1"));
  client.SetTimeout(CallTimeout);
  const QString item = Utf8Arg(args[1]);
  TDdeCall call = poke      ? client.PokeData(item, Utf8Arg(args[2]))
                  : request ? client.RequestData(item)
                            : client.ExecuteMacro(item);
  const TDdeResult result = call.Wait();
  // Qt's bus thread may still be passing an error answer on when the tool ends, and then warns at
  // exit about types already gone; one more round trip to the bus lets it finish first.
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected())
    bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
  if (!result.Ok()) {
    ctx.Err << "orvella-cli dde: " << FailureText(result, service) << '\n';
    return ExitNotFound;
  }
  if (request) ctx.Out << result.Data.toStdString() << '\n';
  return ExitOk;
}
