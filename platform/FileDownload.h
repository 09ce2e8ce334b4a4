// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Fetches one web address into a file, in the background of the event loop, and reports how many
// bytes have arrived and whether the whole file came. The bytes go into "<file>.part" first; the
// file takes its own name only once all of it has arrived, so that a download that fails, is cut
// off, is empty or is cancelled leaves no file under that name (and no part file either).

#include <QObject>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

class TFileDownload : public QObject {
  Q_OBJECT

 public:
  explicit TFileDownload(QObject* parent = nullptr);
  ~TFileDownload() override;

  // Starts fetching `address` (http or https) into `fileName`, with `agent` as the user agent.
  // False, with nothing started, when a download is running, the address is not http or https, or
  // the part file cannot be created.
  bool Start(const QUrl& address, const std::string& fileName, const QString& agent);
  // Ends a running download without OnFinished; its part file is removed.
  void Cancel();
  bool Running() const { return reply_ != nullptr; }

  // The bytes received so far, after each piece.
  std::function<void(int64_t received)> OnProgress;
  // Once per download that was not cancelled: true when the file is complete under its name (the
  // server answered 2xx, sent at least one byte and, where it announced a length, all of it).
  std::function<void(bool complete)> OnFinished;

 private:
  void ReadPiece();
  void Done();

  std::unique_ptr<QNetworkAccessManager> network_;
  QNetworkReply* reply_ = nullptr;  // owned while running
  std::unique_ptr<QFile> part_;
  std::string fileName_;
  int64_t received_ = 0;
  bool writeFailed_ = false;
};
