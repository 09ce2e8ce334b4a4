// SPDX-License-Identifier: GPL-2.0-or-later
#include "PBJustOne.h"

#include <QDBusError>
#include <QDBusMessage>

#include "Dde.h"

namespace {

constexpr const char* JustOnePath = "/PBJustOne1";

}  // namespace

// The object a later start calls.
class TPBJustOneAdaptor : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kelvane.JustOne")

 public:
  explicit TPBJustOneAdaptor(TPBJustOne* owner) : QObject(owner), owner_(owner) {}

 public slots:
  void Activate() { emit owner_->ActivationRequested(); }

 private:
  TPBJustOne* owner_;
};

TPBJustOne::TPBJustOne(const QString& service, QDBusConnection connection, int timeout,
                       QObject* parent)
    : QObject(parent), name_(DdeBusName(service)), connection_(connection) {
  if (!connection_.isConnected()) return;
  // The object is there before the name, so that whoever finds the name can call it.
  connection_.registerObject(QLatin1String(JustOnePath), new TPBJustOneAdaptor(this),
                             QDBusConnection::ExportAllSlots);
  // Twice at most: the running instance may end between our attempt and our call.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (connection_.registerService(name_)) {
      holds_ = true;
      outcome_ = TOutcome::First;
      return;
    }
    const QDBusMessage reply =
        connection_.call(QDBusMessage::createMethodCall(name_, QLatin1String(JustOnePath),
                                                        QStringLiteral("org.kelvane.JustOne"),
                                                        QStringLiteral("Activate")),
                         QDBus::Block, timeout);
    if (reply.type() != QDBusMessage::ErrorMessage ||
        reply.errorName() != QDBusError::errorString(QDBusError::ServiceUnknown))
      break;
  }
  // Another instance holds the name, even if it did not answer: this one ends.
  connection_.unregisterObject(QLatin1String(JustOnePath));
  outcome_ = TOutcome::Second;
}

TPBJustOne::~TPBJustOne() {
  Release();
}

void TPBJustOne::Release() {
  if (!holds_) return;
  holds_ = false;
  connection_.unregisterService(name_);
  connection_.unregisterObject(QLatin1String(JustOnePath));
}

#include "PBJustOne.moc"
