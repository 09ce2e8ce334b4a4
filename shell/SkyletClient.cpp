// SPDX-License-Identifier: GPL-2.0-or-later
#include "SkyletClient.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "DdeClient.h"
#include "MessageDialogs.h"
#include "MessageList.h"

namespace {

// A started Skylet comes on the bus within tens of milliseconds; it is asked again this often.
constexpr int RetryInterval = 50;

}  // namespace

TSkyletClient::TSkyletClient(QObject* parent)
    : QObject(parent),
      DdeClientConv1(
          new TDdeClientConv(QStringLiteral("Skylet"), QStringLiteral("DdeServerConv1"), this)),
      retry_(new QTimer(this)) {
  DdeClientConv1->setObjectName(QStringLiteral("DdeClientConv1"));
  retry_->setSingleShot(true);
  retry_->setInterval(RetryInterval);
  connect(retry_, &QTimer::timeout, DdeClientConv1, &TDdeClientConv::OpenLink);
  connect(DdeClientConv1, &TDdeClientConv::Opened, this, &TSkyletClient::LinkOpened);
  connect(DdeClientConv1, &TDdeClientConv::OpenFailed, this, &TSkyletClient::LinkFailed);
  connect(DdeClientConv1, &TDdeClientConv::Closed, this, &TSkyletClient::Closed);
}

TSkyletClient::~TSkyletClient() = default;

bool TSkyletClient::IsSkylet() const {
  return DdeClientConv1->IsOpen();
}

void TSkyletClient::Open() {
  const QFileInfo program(ServiceApplication);
  if (!program.isFile() || !program.isExecutable()) {
    ShowMessageText(MessageText("OnTopNotFound"));
    return;
  }
  if (Restore()) return;
  // A second command while the first is still opening adds nothing.
  if (state_ != TState::Idle) return;
  state_ = TState::Connecting;
  DdeClientConv1->OpenLink();
}

bool TSkyletClient::Restore() {
  if (!IsSkylet()) return false;
  DdeClientConv1->ExecuteMacro(QStringLiteral("Restore"));
  return true;
}

void TSkyletClient::Close() {
  state_ = TState::Idle;
  retry_->stop();
  DdeClientConv1->CloseLink();
}

void TSkyletClient::LinkOpened() {
  state_ = TState::Idle;
  retry_->stop();
  emit Opened();
}

void TSkyletClient::LinkFailed(const QString& reason) {
  switch (state_) {
    case TState::Idle:
      return;
    case TState::Connecting:
      StartSkylet();
      return;
    case TState::Starting:
      if (!startDeadline_.hasExpired()) {
        retry_->start();
        return;
      }
      state_ = TState::Idle;
      emit OpenFailed(reason);
      return;
  }
}

void TSkyletClient::StartSkylet() {
  // Minimised: it shows itself when the conversation opens.
  if (!QProcess::startDetached(ServiceApplication,
                               ServiceArguments + QStringList{QStringLiteral("--minimized")})) {
    state_ = TState::Idle;
    emit OpenFailed(QStringLiteral("%1 could not be started").arg(ServiceApplication));
    return;
  }
  state_ = TState::Starting;
  startDeadline_.setRemainingTime(StartTimeout);
  retry_->start();
}

void TSkyletClient::Poke(const char* item, const QString& data) {
  // The answer is not awaited: a failing poke changes nothing in Skylet and matters to nobody.
  DdeClientConv1->PokeData(QLatin1String(item), data);
}

void TSkyletClient::SendText(const TSkyletChapter& chapter) {
  if (!IsSkylet()) return;
  // Skylet has no "SetLetters"; the poke fails there and is dropped here.
  Poke("SetLetters", chapter.Letters);
  Poke("SetCaption", chapter.Caption);
  Poke("SetFont", chapter.FontName);
  Poke("SetFontSize", QString::number(chapter.FontSize));
  Poke("SetFontCharSet", QString::number(chapter.Charset));
  Poke("SetText", chapter.Text);
}

void TSkyletClient::SendPosition(int first, int second) {
  if (!IsSkylet()) return;
  Poke("GoToPos", QString::number(first));
  Poke("GoToPos", QString::number(second));
}
