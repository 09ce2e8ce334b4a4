// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Orvella's side of the conversation with Skylet, the on-top viewer: opening it (starting the
// program when it does not answer), bringing it back, closing it, and carrying what the active
// Bible window sends (TSkyletFeed). Nothing here waits for Skylet: every call leaves at once and
// a failing one is dropped, so a viewer that hangs never holds up the reader (docs/skylet.md).

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include "SkyletFeed.h"

class QTimer;
class TDdeClientConv;

class TSkyletClient : public QObject, public TSkyletFeed {
  Q_OBJECT

 public:
  explicit TSkyletClient(QObject* parent = nullptr);
  // Ends an open conversation, which ends Skylet.
  ~TSkyletClient() override;

  // The conversation: service "Skylet", topic "DdeServerConv1".
  TDdeClientConv* const DdeClientConv1;
  // The program started when Skylet does not answer, and its arguments ("--minimized" is added).
  QString ServiceApplication;
  QStringList ServiceArguments;
  // How long a started Skylet has to answer, in milliseconds.
  int StartTimeout = 10000;

  // Opens Skylet (the Skylet command; the start of a run after one that ended with it open): a
  // missing program file shows "OnTopNotFound"; an open conversation gets "Restore"; otherwise
  // the conversation is opened, Skylet started first when it does not answer. Opened or
  // OpenFailed follows.
  void Open();
  // "Restore" when the conversation is open (Skylet comes back and marks its place); false when
  // it is not.
  bool Restore();
  // Ends the conversation, which ends Skylet; nothing when it is not open.
  void Close();

  bool IsSkylet() const override;
  void SendText(const TSkyletChapter& chapter) override;
  void SendPosition(int first, int second) override;

 signals:
  // The conversation has opened: the active Bible window sends its chapter and position.
  void Opened();
  // The opening failed: the conversation stays closed and nothing is sent.
  void OpenFailed(const QString& reason);
  // The conversation has ended (Close, Skylet's end).
  void Closed();

 private:
  enum class TState { Idle, Connecting, Starting };

  void LinkOpened();
  void LinkFailed(const QString& reason);
  void StartSkylet();
  void Poke(const char* item, const QString& data);

  TState state_ = TState::Idle;
  QTimer* retry_;
  QDeadlineTimer startDeadline_;
};
