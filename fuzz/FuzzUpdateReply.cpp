// SPDX-License-Identifier: GPL-2.0-or-later
// The update check: the web server's reply to its HEAD request ("Last-Modified:" read by position)
// and the address it is given (host, port and path; build setting or environment).

#include <QDateTime>

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "UpdateReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the reply, the address
  const std::vector<std::string> parts = SplitInput(data, size, 2);
  if (const std::optional<QDateTime> published = LastModifiedDate(parts[0])) {
    Expect(published->isValid(), "a date read is a valid date");
    Expect(published->timeSpec() == Qt::UTC, "a date read is Greenwich time");
    (void)IsNewVersion(*published, QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
  }
  if (const std::optional<TUpdateAddress> address = ParseUpdateAddress(parts[1])) {
    Expect(!address->HostName.empty(), "an address has a host to connect to");
    Expect(address->Port >= 1, "an address has a port");
    Expect(!address->Path.empty() && address->Path.front() == '/', "the path begins with /");
    const std::string request = HeadRequest(*address);
    Expect(request.starts_with("HEAD /") && request.ends_with("\r\n\r\n"),
           "the request is one HEAD request");
  }
  return 0;
}
