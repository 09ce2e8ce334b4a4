// SPDX-License-Identifier: GPL-2.0-or-later
#include "FileDownload.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstdio>

#include "QtText.h"

// The network manager is owned through unique_ptr, not as a Qt child.
TFileDownload::TFileDownload(QObject* parent)
    : QObject(parent), network_(std::make_unique<QNetworkAccessManager>()) {}

// Cancels a running download, so destruction never calls OnFinished.
TFileDownload::~TFileDownload() {
  Cancel();
}

bool TFileDownload::Start(const QUrl& address, const std::string& fileName, const QString& agent) {
  if (Running()) return false;
  // The scheme is compared case-insensitively, so "HTTPS" is accepted.
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return false;
  part_ = std::make_unique<QFile>(Utf8Text(fileName + ".part"));
  // Truncate discards anything an earlier part file left behind.
  if (!part_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    part_.reset();
    return false;
  }
  fileName_ = fileName;
  received_ = 0;
  writeFailed_ = false;
  QNetworkRequest request(address);
  request.setHeader(QNetworkRequest::UserAgentHeader, agent);
  // From here Running() is true until Done or Cancel clears reply_.
  reply_ = network_->get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &TFileDownload::ReadPiece);
  connect(reply_, &QNetworkReply::finished, this, &TFileDownload::Done);
  return true;
}

void TFileDownload::ReadPiece() {
  const QByteArray piece = reply_->readAll();
  // After a failed write, pieces still arriving are discarded.
  if (piece.isEmpty() || writeFailed_) return;
  if (part_->write(piece) != piece.size()) {
    // A full disc: the rest is not worth fetching.
    writeFailed_ = true;
    // Aborting finishes the reply, and Done then sees writeFailed_ and drops the part file.
    reply_->abort();
    return;
  }
  // Only bytes actually written are counted.
  received_ += piece.size();
  if (OnProgress) OnProgress(received_);
}

void TFileDownload::Done() {
  // Drains whatever arrived with the finish.
  ReadPiece();
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
  // Example: announced 1000 bytes but 900 received, not complete. Status 200 to 299 passes. The
  // flush comes last, so its failure also counts.
  const bool complete = reply_->error() == QNetworkReply::NoError && !writeFailed_ &&
                        status.toInt() / 100 == 2 && received_ > 0 &&
                        (!announced.isValid() || announced.toLongLong() == received_) &&
                        part_->flush();
  // The reply is inside its own finished signal, so it is deleted later. Clearing reply_ before
  // OnFinished lets the callback start another download.
  reply_->deleteLater();
  reply_ = nullptr;
  part_->close();
  bool kept = false;
  // std::rename on POSIX replaces a file already under that name.
  if (complete) kept = std::rename((fileName_ + ".part").c_str(), fileName_.c_str()) == 0;
  // Any failure, including a failed rename, removes the part file.
  if (!kept) part_->remove();
  part_.reset();
  if (OnFinished) OnFinished(kept);
}

void TFileDownload::Cancel() {
  if (!Running()) return;
  QNetworkReply* reply = reply_;
  // Clearing reply_ and disconnecting first keep the finished signal from the abort away from
  // Done.
  reply_ = nullptr;
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
  part_->close();
  part_->remove();
  part_.reset();
}
