// SPDX-License-Identifier: GPL-2.0-or-later
#include "UpdateReply.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// False when the text is shorter than the prefix. The cast to unsigned char keeps std::tolower
// defined for bytes above 127.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// Accepts only a non-empty run of ASCII digits, so signs and blanks fail. from_chars leaves value
// at 0 on overflow, so an overlong port such as "99999999999" reads as 0 and is rejected as below
// 1.
std::optional<int> Digits(std::string_view text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::optional<TUpdateAddress> ParseUpdateAddress(std::string_view address) {
  TUpdateAddress result;
  // Without a scheme the address is read as plain HTTP on port 80.
  if (StartsWithNoCase(address, "https://")) {
    result.Tls = true;
    result.Port = 443;
    address.remove_prefix(8);
  } else if (StartsWithNoCase(address, "http://")) {
    address.remove_prefix(7);
  }
  const size_t slash = address.find('/');
  result.Host = std::string(address.substr(0, slash));
  result.Path = slash == std::string_view::npos ? "/" : std::string(address.substr(slash));
  result.HostName = result.Host;
  // A port after the last colon, except inside the brackets of an IPv6 address.
  const size_t colon = result.Host.rfind(':');
  const size_t bracket = result.Host.rfind(']');
  // For a bracketed IPv6 host such as "[::1]" every colon is before the ']', so the default port
  // stays. Example: "name:8080/a" gives Host "name:8080", HostName "name", Port 8080, Path "/a".
  if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
    const std::optional<int> port = Digits(std::string_view(result.Host).substr(colon + 1));
    if (!port || *port < 1 || *port > 65535) return std::nullopt;
    result.Port = static_cast<uint16_t>(*port);
    result.HostName = result.Host.substr(0, colon);
  }
  // Only HostName loses the brackets, for connecting; Host keeps them for the Host header.
  if (result.HostName.size() > 2 && result.HostName.front() == '[' && result.HostName.back() == ']')
    result.HostName = result.HostName.substr(1, result.HostName.size() - 2);
  if (result.HostName.empty()) return std::nullopt;
  return result;
}

std::string HeadRequest(const TUpdateAddress& address) {
  // HTTP/1.0 with "Connection: close" makes the server end its reply by closing the connection.
  // Host carries the port as the address gave it.
  return "HEAD " + address.Path + " HTTP/1.0\r\n" + "Host: " + address.Host + "\r\n" +
         "User-Agent: " + "Orvella 4.0" + "\r\n" + "Connection: close\r\n\r\n";
}

std::optional<QDateTime> LastModifiedDate(std::string_view reply) {
  constexpr std::string_view Header = "Last-Modified:";
  size_t at = std::string_view::npos;
  // Takes the first match anywhere in the reply, not only at a line's start.
  for (size_t i = 0; i + Header.size() <= reply.size(); ++i) {
    if (StartsWithNoCase(reply.substr(i), Header)) {
      at = i;
      break;
    }
  }
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view value = reply.substr(at + Header.size());
  // The value runs to the first CR, or to the end of the reply when there is none.
  value = value.substr(0, value.find('\r'));
  // Characters counted from 1, the blank after the colon being the first.
  if (value.size() < 26) return std::nullopt;
  constexpr std::string_view Months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const size_t month = Months.find(value.substr(9, 3));
  const std::optional<int> day = Digits(value.substr(6, 2));
  const std::optional<int> year = Digits(value.substr(13, 4));
  const std::optional<int> hour = Digits(value.substr(18, 2));
  const std::optional<int> minute = Digits(value.substr(21, 2));
  const std::optional<int> second = Digits(value.substr(24, 2));
  // month % 3 rejects a match that straddles two names, such as "anF". Example: "Nov" is found at
  // 30, giving month 30 / 3 + 1 = 11.
  if (month == std::string_view::npos || month % 3 != 0 || !day || !year || !hour || !minute ||
      !second || value[17] != ' ' || value[20] != ':' || value[23] != ':')
    return std::nullopt;
  // HTTP dates are in Greenwich time.
  const QDateTime date(QDate(*year, static_cast<int>(month / 3) + 1, *day),
                       QTime(*hour, *minute, *second), Qt::UTC);
  // Dates that do not exist, such as 30 Feb or hour 25, give an invalid QDateTime and are
  // rejected.
  if (!date.isValid()) return std::nullopt;
  return date;
}

bool IsNewVersion(const QDateTime& published, const QDateTime& programTime) {
  // Example: program file at 10:00 on one day, published at 09:59 the next day is not new;
  // published at 10:00 is.
  return published >= programTime.addDays(1);
}
