// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the update check reads and writes on the wire, apart from its thread: the address it is
// given, the HEAD request and the server's reply. Qt's core alone, so that the fuzz target of the
// reply builds without the window libraries.

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TUpdateAddress {
  bool Tls = false;
  std::string Host;      // before the first "/": what the Host header names ("name[:port]")
  std::string HostName;  // the name or address connected to
  uint16_t Port = 80;
  std::string Path;  // from the first "/" on; "/" when the address has none
};

// Nothing for an empty address, one without a host or with a port that is not 1 to 65535.
std::optional<TUpdateAddress> ParseUpdateAddress(std::string_view address);
// The request, sent in one write.
std::string HeadRequest(const TUpdateAddress& address);
// The "Last-Modified:" date of a reply (the header's name in any case), read by position from
// its value " Tue, 15 Nov 1994 08:12:31 GMT": day at characters 7-8, month name at 10-12, year and
// time at 14-26. Nothing when the header is absent or its value does not read as a date.
std::optional<QDateTime> LastModifiedDate(std::string_view reply);
// A date published at least one day after the program file's.
bool IsNewVersion(const QDateTime& published, const QDateTime& programTime);
