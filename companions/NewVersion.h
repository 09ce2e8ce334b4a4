// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The update check: once per start, a thread asks the maker's web server with an HTTP/1.0 HEAD
// request when the current version's archive was last changed; a date at least one day after the
// program file's own means that a newer version has been published. The thread only sets two
// flags, which the main thread reads.
//
// The address is host and path as one text ("example.org/download/orvella.tar.gz"): split at its
// first "/". "https://" before it asks over TLS (port 443); "http://" or no scheme asks in plain
// HTTP on port 80; "host:port" names another port. An empty address asks nothing.

#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "UpdateReply.h"

// The last change of the running program's file.
QDateTime ProgramFileTime();

struct TUpdateCheckOptions {
  QDateTime ProgramTime = ProgramFileTime();
  // A server that has not answered within this ends the check (Checking stays true).
  int TimeoutMs = 30000;
  // Certificates trusted besides the system's (a test server's own).
  QList<QSslCertificate> ExtraCaCertificates;
};

class TCheckForNewVersion : public QThread {
 public:
  // Splits the address and starts the check, unless the address is empty or unusable: then no
  // check is made and neither flag is set (no newer version is known).
  explicit TCheckForNewVersion(std::string_view address, TUpdateCheckOptions options = {});
  // Ends the check at once, whatever the server does, and waits for the thread.
  ~TCheckForNewVersion() override;

  const std::string& Host() const { return host_; }
  const std::string& Path() const { return path_; }
  // Written once by the thread when the check has an answer (NewVersionFound first).
  bool NewVersionFound() const { return newVersionFound_; }
  bool Checking() const { return checking_; }

 protected:
  void run() override;

 private:
  std::string host_;
  std::string path_;
  std::atomic<bool> newVersionFound_ = false;
  std::atomic<bool> checking_ = true;
  std::optional<TUpdateAddress> address_;
  TUpdateCheckOptions options_;
};

// When the check found a newer version: asks "NewVesionPublished" (yes by default) and on yes
// opens the download page in the user's browser.
void OfferNewVersion(const TCheckForNewVersion& check, const std::string& downloadPage);
// The Help menu's new-version command. While the check is still running: asks "NewVer" and on yes
// reports "CheckAgainLater" if it still is; then "NoNewVersion", or the offer of a newer version.
void CheckNew1Click(const TCheckForNewVersion& check, const std::string& downloadPage);
