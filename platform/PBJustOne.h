// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Keeps a program to one running instance per desktop session. The first start holds the bus
// name org.kelvane.<service>; a later start finds it taken, asks the holder to come to the front
// (Activate() of org.kelvane.JustOne at /PBJustOne1) and ends. Without a session bus there is no
// test: every start is a first one.

#include <QDBusConnection>
#include <QObject>
#include <QString>

class TPBJustOne : public QObject {
  Q_OBJECT

 public:
  enum class TOutcome { First, Second, NoBus };

  // Runs the test at once; it waits at most `timeout` milliseconds for the running instance.
  explicit TPBJustOne(const QString& service,
                      QDBusConnection connection = QDBusConnection::sessionBus(),
                      int timeout = 2000, QObject* parent = nullptr);
  // Releases the name.
  ~TPBJustOne() override;

  TOutcome Outcome() const { return outcome_; }
  // Gives the name back: a start from now on is a first one.
  void Release();

 signals:
  // A later start asked this instance to come to the front.
  void ActivationRequested();

 private:
  QString name_;
  QDBusConnection connection_;
  TOutcome outcome_ = TOutcome::NoBus;
  bool holds_ = false;
};
