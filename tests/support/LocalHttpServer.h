// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A web server on 127.0.0.1 for tests of the update check and of downloads. It answers every
// request with the same reply, whole, cut off half-way through the body, or never; with a
// certificate it speaks TLS. It runs on the test's own event loop: wait with WaitUntil
// (EventWaits.h).

#include <QObject>
#include <QSslCertificate>
#include <QSslKey>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EventWaits.h"

class QTcpServer;
class QTcpSocket;

class TLocalHttpServer : public QObject {
 public:
  enum class TAnswer { Whole, CutHalfWay, Never };

  TLocalHttpServer();
  // A TLS server with this certificate and key.
  TLocalHttpServer(const QSslCertificate& certificate, const QSslKey& key);
  ~TLocalHttpServer() override;

  uint16_t Port() const;
  // "127.0.0.1:<port>".
  std::string HostPort() const;

  // The reply from now on: `head` (status line and header lines, each ended by CR LF; the empty
  // line after them is added) and `body`.
  void Serve(std::string head, std::string body, TAnswer answer = TAnswer::Whole);

  // Every request received (up to its empty line), in order.
  std::vector<std::string> Requests;
  int Connections = 0;

 private:
  void Accept();
  void Answer(QTcpSocket* socket);

  std::unique_ptr<QTcpServer> server_;
  std::string head_ = "HTTP/1.0 404 Not Found\r\n";
  std::string body_;
  TAnswer answer_ = TAnswer::Whole;
};

// The certificate and key of the TLS test server (for 127.0.0.1 and localhost).
QSslCertificate TestServerCertificate();
QSslKey TestServerKey();
