// SPDX-License-Identifier: GPL-2.0-or-later
#include "LocalHttpServer.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>

namespace {

QByteArray DataFile(const char* name) {
  // The folder comes from the build's ORVELLA_TEST_SUPPORT_DATA macro. A missing file throws with
  // its name.
  QFile file(QStringLiteral(ORVELLA_TEST_SUPPORT_DATA "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("no ") + name);
  return file.readAll();
}

}  // namespace

TLocalHttpServer::TLocalHttpServer() : server_(std::make_unique<QTcpServer>()) {
  connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &TLocalHttpServer::Accept);
  // Port 0 lets the system pick a free port; Port() reads it back.
  if (!server_->listen(QHostAddress::LocalHost, 0))
    throw std::runtime_error("the test server cannot listen");
}

TLocalHttpServer::TLocalHttpServer(const QSslCertificate& certificate, const QSslKey& key) {
  auto server = std::make_unique<QSslServer>();
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(certificate);
  configuration.setPrivateKey(key);
  // The certificate and key are set before listen, so every connection is served with them.
  server->setSslConfiguration(configuration);
  server_ = std::move(server);
  connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &TLocalHttpServer::Accept);
  if (!server_->listen(QHostAddress::LocalHost, 0))
    throw std::runtime_error("the test server cannot listen");
}

TLocalHttpServer::~TLocalHttpServer() = default;

uint16_t TLocalHttpServer::Port() const {
  return server_->serverPort();
}

std::string TLocalHttpServer::HostPort() const {
  return "127.0.0.1:" + std::to_string(Port());
}

void TLocalHttpServer::Serve(std::string head, std::string body, TAnswer answer) {
  head_ = std::move(head);
  body_ = std::move(body);
  answer_ = answer;
}

void TLocalHttpServer::Accept() {
  // Drains every pending connection. Each socket is parented to the server object and is deleted
  // with it.
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    ++Connections;
    socket->setParent(this);
    // One buffer per connection, held by the lambda that reads into it.
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
      // `complete` is taken before appending. Once one header block has arrived on a connection,
      // later data is read but neither recorded nor answered again.
      const bool complete = request->contains("\r\n\r\n");
      *request += socket->readAll();
      if (complete || !request->contains("\r\n\r\n")) return;
      // Records the request up to and including its empty line; any body is not kept.
      Requests.push_back(request->left(request->indexOf("\r\n\r\n") + 4).toStdString());
      Answer(socket);
    });
  }
}

void TLocalHttpServer::Answer(QTcpSocket* socket) {
  // With Never the connection stays open with no reply.
  if (answer_ == TAnswer::Never) return;
  const std::string body =
      answer_ == TAnswer::CutHalfWay ? body_.substr(0, body_.size() / 2) : body_;
  // The added "\r\n" is the empty line that ends the head.
  socket->write(QByteArray::fromStdString(head_ + "\r\n" + body));
  // Closes once the written bytes have gone out.
  socket->disconnectFromHost();
}

QSslCertificate TestServerCertificate() {
  return QSslCertificate(DataFile("test-server-cert.pem"), QSsl::Pem);
}

QSslKey TestServerKey() {
  return QSslKey(DataFile("test-server-key.pem"), QSsl::Ec, QSsl::Pem);
}
