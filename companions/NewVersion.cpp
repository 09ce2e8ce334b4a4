// SPDX-License-Identifier: GPL-2.0-or-later
#include "NewVersion.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include "CaptUtils.h"
#include "MessageDialogs.h"
#include "QtText.h"
#include "ShellOpen.h"

namespace {

// A reply to HEAD is a few hundred bytes of header; a server that sends more is not ours.
constexpr qsizetype MaxReplySize = 64 * 1024;

}  // namespace

QDateTime ProgramFileTime() {
  return QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
}

// The address is parsed once. Checking is set, and the thread started, only when the address is
// usable, so an empty or unusable address leaves both flags false.
TCheckForNewVersion::TCheckForNewVersion(std::string_view address, TUpdateCheckOptions options)
    : address_(ParseUpdateAddress(address)), options_(std::move(options)) {
  if (address_) {
    host_ = address_->Host;
    path_ = address_->Path;
  }
  newVersionFound_ = false;
  checking_ = address_.has_value();
  if (address_) start();
}

// The interruption is requested before quit, so once run's event loop returns it skips its result.
// wait then blocks until run has ended.
TCheckForNewVersion::~TCheckForNewVersion() {
  requestInterruption();
  quit();
  wait();
}

void TCheckForNewVersion::run() {
  if (isInterruptionRequested()) return;
  // The socket is created inside run, so its signals are handled by this thread's own exec loop
  // below.
  std::unique_ptr<QTcpSocket> socket;
  if (address_->Tls) {
    auto tls = std::make_unique<QSslSocket>();
    if (!options_.ExtraCaCertificates.isEmpty()) {
      QSslConfiguration configuration = tls->sslConfiguration();
      configuration.addCaCertificates(options_.ExtraCaCertificates);
      tls->setSslConfiguration(configuration);
    }
    socket = std::move(tls);
  } else {
    socket = std::make_unique<QTcpSocket>();
  }
  QByteArray reply;
  bool closed = false;
  const QByteArray request = QByteArray::fromStdString(HeadRequest(*address_));
  // The request is written once the connection is ready: after the handshake with TLS, on connect
  // without it.
  const auto send = [&] { socket->write(request); };
  if (address_->Tls)
    QObject::connect(static_cast<QSslSocket*>(socket.get()), &QSslSocket::encrypted, send);
  else
    QObject::connect(socket.get(), &QTcpSocket::connected, send);
  QObject::connect(socket.get(), &QTcpSocket::readyRead, [&] {
    reply += socket->readAll();
    // An oversized reply ends the loop, and the size check after exec then discards it.
    if (reply.size() > MaxReplySize) quit();
  });
  QObject::connect(socket.get(), &QTcpSocket::disconnected, [&] {
    closed = true;
    quit();
  });
  QObject::connect(socket.get(), &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError e) {
    // The server closing the connection is the end of its reply; disconnected follows.
    if (e != QAbstractSocket::RemoteHostClosedError) quit();
  });
  QTimer timeout;
  timeout.setSingleShot(true);
  // When the timeout fires, closed stays false, so neither flag changes and Checking stays true.
  QObject::connect(&timeout, &QTimer::timeout, [&] { quit(); });
  timeout.start(options_.TimeoutMs);

  const QString host = QString::fromStdString(address_->HostName);
  if (address_->Tls)
    static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(host, address_->Port);
  else
    socket->connectToHost(host, address_->Port);
  // Runs until one of the handlers above calls quit.
  exec();
  socket->abort();
  // Only a reply ended by the server closing the connection is judged.
  if (isInterruptionRequested() || !closed || reply.size() > MaxReplySize) return;

  const std::optional<QDateTime> published = LastModifiedDate(reply.toStdString());
  if (!published) return;
  // NewVersionFound is written before Checking is cleared, so a main thread that sees Checking
  // false also sees the final answer.
  newVersionFound_ = IsNewVersion(*published, options_.ProgramTime);
  checking_ = false;
}

void OfferNewVersion(const TCheckForNewVersion& check, const std::string& downloadPage) {
  if (!check.NewVersionFound()) return;
  if (AskYesNo(MessageText("NewVesionPublished"), 0)) ShellOpen(Utf8Text(downloadPage));
}

void CheckNew1Click(const TCheckForNewVersion& check, const std::string& downloadPage) {
  if (check.Checking()) {
    if (!AskYesNo(MessageText("NewVer"), 0)) return;
    // The check can finish while the question is on screen, so Checking is asked again afterwards.
    if (check.Checking()) {
      ShowMessageText(MessageText("CheckAgainLater"));
      return;
    }
  }
  if (!check.NewVersionFound())
    ShowMessageText(MessageText("NoNewVersion"));
  else
    OfferNewVersion(check, downloadPage);
}
