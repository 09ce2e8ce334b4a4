// SPDX-License-Identifier: GPL-2.0-or-later
#include "NewVersion.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <memory>

#include "CaptUtils.h"
#include "LocalHttpServer.h"
#include "RecordingDialogs.h"

namespace {

// Tests of the new-version check. ParseUpdateAddress splits an update address, HeadRequest builds
// the request, and LastModifiedDate reads the reply's header. TCheckForNewVersion sends that
// request on its own thread and compares the date with the program's time. CheckNew1Click and
// OfferNewVersion report the result through recorded dialogs. A local HTTP server, with or without
// TLS, answers with the heads built here, or never answers. Published is the Last-Modified value
// those heads normally carry, and Utc builds program times in the same month and year.
const char* const Published = "Tue, 15 Nov 1994 08:12:31 GMT";

QDateTime Utc(int day, int hour) {
  return QDateTime(QDate(1994, 11, day), QTime(hour, 0), Qt::UTC);
}

// A null argument leaves out Last-Modified, which gives a reply the check cannot date. The fixed
// Content-Length has no body behind it; only the head is read.
std::string Head(const char* lastModified) {
  std::string head = "HTTP/1.0 200 OK\r\nServer: test\r\n";
  if (lastModified != nullptr) head += std::string("Last-Modified: ") + lastModified + "\r\n";
  return head + "Content-Length: 1000\r\n";
}

// Waits until the check has ended (its thread has finished).
void WaitForAnswer(const TCheckForNewVersion& check) {
  // The check runs as a thread, and its answer fields are final only once that thread stops.
  ASSERT_TRUE(WaitUntil([&] { return !check.isRunning(); }));
}

}  // namespace

TEST(NewVersionTest, TheAddressIsSplitAtItsFirstSlashAfterTheScheme) {
  struct TCase {
    const char* Address;
    bool Tls;
    const char *Host, *HostName;
    int Port;
    const char* Path;
  };
  // The scheme is optional and its case does not matter. Without it the port is 80, and with https
  // it is 443. Host keeps the port as written, while HostName drops it, along with the brackets of
  // an IPv6 address. A missing path becomes "/".
  const TCase cases[] = {
      {"example.org/download/orvella.tar.gz", false, "example.org", "example.org", 80,
       "/download/orvella.tar.gz"},
      {"https://example.org/a/b", true, "example.org", "example.org", 443, "/a/b"},
      {"HTTP://example.org/a", false, "example.org", "example.org", 80, "/a"},
      {"127.0.0.1:8080/x", false, "127.0.0.1:8080", "127.0.0.1", 8080, "/x"},
      {"https://127.0.0.1:8443", true, "127.0.0.1:8443", "127.0.0.1", 8443, "/"},
      {"[::1]:81/x", false, "[::1]:81", "::1", 81, "/x"},
  };
  for (const TCase& c : cases) {
    const std::optional<TUpdateAddress> a = ParseUpdateAddress(c.Address);
    ASSERT_TRUE(a) << c.Address;
    EXPECT_EQ(a->Tls, c.Tls) << c.Address;
    EXPECT_EQ(a->Host, c.Host) << c.Address;
    EXPECT_EQ(a->HostName, c.HostName) << c.Address;
    EXPECT_EQ(a->Port, c.Port) << c.Address;
    EXPECT_EQ(a->Path, c.Path) << c.Address;
  }
  // An empty address, a path with no host, a scheme alone, port 0, port 65536 (above 65535) and a
  // port with a letter all give no address.
  for (const char* unusable : {"", "/path", "https://", "host:0/x", "host:65536/x", "host:8a/x"})
    EXPECT_FALSE(ParseUpdateAddress(unusable)) << unusable;

  // An HTTP/1.0 HEAD with the Host header exactly as parsed, port included, and a request to close
  // the connection.
  EXPECT_EQ(HeadRequest(*ParseUpdateAddress("example.org:81/d/o.tar.gz")),
            "HEAD /d/o.tar.gz HTTP/1.0\r\nHost: example.org:81\r\nUser-Agent: Orvella 4.0\r\n"
            "Connection: close\r\n\r\n");
}

TEST(NewVersionTest, TheLastModifiedDateIsReadByPosition) {
  const QDateTime expected(QDate(1994, 11, 15), QTime(8, 12, 31), Qt::UTC);
  EXPECT_EQ(LastModifiedDate(Head(Published)), expected);
  // The header name is matched in any letter case.
  EXPECT_EQ(LastModifiedDate("HTTP/1.0 200 OK\r\nlast-modified: Tue, 15 Nov 1994 08:12:31 GMT"),
            expected);
  EXPECT_FALSE(LastModifiedDate(Head(nullptr)));
  // Since the date is read by fixed positions, a one-digit day or a missing first letter shifts
  // every field and is refused. So are an unknown month, day 31 of November and wrong time
  // separators.
  for (const char* damaged : {"Tue, 15 Nox 1994 08:12:31 GMT", "Tue, 1 Nov 1994 08:12:31 GMT",
                              "Tue, 31 Nov 1994 08:12:31 GMT", "Tue, 15 Nov 1994 08-12-31 GMT",
                              "Tue, 15 Nov 94", "ue, 15 Nov 1994 08:12:31 GMT"})
    EXPECT_FALSE(LastModifiedDate(Head(damaged))) << damaged;
}

TEST(NewVersionTest, ADateOneDayAfterTheProgramFilesReportsANewVersion) {
  TLocalHttpServer server;
  struct TCase {
    const char* LastModified;
    QDateTime ProgramTime;
    bool Checking, Found;
  };
  // Published is at 08:12:31. A program time of 08:00 the day before is 24 h 12 min 31 s older,
  // more than a day, so a new version is found. At 09:00 it is only 23 h 12 min 31 s older, so it
  // is not.
  const TCase cases[] = {
      {Published, Utc(14, 8), false, true},
      {Published, Utc(14, 9), false, false},
      {nullptr, Utc(14, 8), true, false},  // no date: the check gives no answer
  };
  for (const TCase& c : cases) {
    server.Serve(Head(c.LastModified), std::string());
    TUpdateCheckOptions options;
    options.ProgramTime = c.ProgramTime;
    TCheckForNewVersion check(server.HostPort() + "/download/orvella.tar.gz", options);
    EXPECT_EQ(check.Host(), server.HostPort());
    EXPECT_EQ(check.Path(), "/download/orvella.tar.gz");
    WaitForAnswer(check);
    EXPECT_EQ(check.Checking(), c.Checking);
    EXPECT_EQ(check.NewVersionFound(), c.Found);
  }
  // One request per case reaches the server, and the first matches HeadRequest for the same
  // address.
  ASSERT_EQ(server.Requests.size(), 3u);
  EXPECT_EQ(server.Requests[0],
            HeadRequest(*ParseUpdateAddress(server.HostPort() + "/download/orvella.tar.gz")));
}

TEST(NewVersionTest, AnHttpsAddressIsCheckedOverTls) {
  TLocalHttpServer server(TestServerCertificate(), TestServerKey());
  server.Serve(Head(Published), std::string());
  TUpdateCheckOptions options;
  options.ProgramTime = Utc(1, 0);
  // The check trusts the server's test certificate only because it is passed in here.
  options.ExtraCaCertificates = {TestServerCertificate()};
  TCheckForNewVersion check("https://" + server.HostPort() + "/orvella.tar.gz", options);
  WaitForAnswer(check);
  EXPECT_FALSE(check.Checking());
  EXPECT_TRUE(check.NewVersionFound());
  ASSERT_EQ(server.Requests.size(), 1u);
  EXPECT_EQ(server.Requests[0].substr(0, 25), "HEAD /orvella.tar.gz HTTP");

  // A certificate nobody vouches for gives no answer.
  options.ExtraCaCertificates.clear();
  TCheckForNewVersion untrusted("https://" + server.HostPort() + "/orvella.tar.gz", options);
  WaitForAnswer(untrusted);
  // The failed handshake ends the thread with Checking still true, meaning no answer.
  EXPECT_TRUE(untrusted.Checking());
  EXPECT_FALSE(untrusted.NewVersionFound());
}

TEST(NewVersionTest, ASilentServerNeitherAnswersNorHoldsUpTheEnd) {
  TLocalHttpServer server;
  // Never makes the server take each request without ever replying.
  server.Serve(Head(Published), std::string(), TLocalHttpServer::TAnswer::Never);
  TUpdateCheckOptions options;
  options.ProgramTime = Utc(1, 0);

  // Its time-out ends the check without an answer.
  options.TimeoutMs = 300;
  TCheckForNewVersion timedOut(server.HostPort() + "/x", options);
  WaitForAnswer(timedOut);
  // After the 300 ms time-out the thread has stopped, but Checking stays true: no answer was
  // given.
  EXPECT_TRUE(timedOut.Checking());

  // Ended while it waits, far inside its time-out.
  options.TimeoutMs = 10 * 60 * 1000;
  QElapsedTimer ending;
  {
    auto check = std::make_unique<TCheckForNewVersion>(server.HostPort() + "/x", options);
    // The second request to arrive is this check's, since the timed-out check sent the first.
    ASSERT_TRUE(WaitUntil([&] { return server.Requests.size() == 2; }));
    EXPECT_TRUE(check->isRunning());
    EXPECT_TRUE(check->Checking());
    ending.start();
  }
  // Destroying the check while it waits must end its thread in under a tenth of the ten-minute
  // time-out, that is, under 60 000 ms.
  EXPECT_LT(ending.elapsed(), options.TimeoutMs / 10);
}

TEST(NewVersionTest, AnEmptyAddressChecksNothing) {
  // An empty address starts no thread, so nothing is running or checking and there is no host.
  TCheckForNewVersion check("");
  EXPECT_FALSE(check.isRunning());
  EXPECT_FALSE(check.Checking());
  EXPECT_FALSE(check.NewVersionFound());
  EXPECT_EQ(check.Host(), "");
}

TEST(NewVersionTest, TheMenuCommandTellsWhatTheCheckFound) {
  TLocalHttpServer server;
  TUpdateCheckOptions options;
  options.ProgramTime = Utc(1, 0);
  const std::string page = "https://example.org/download/";
  TRecordingDialogs dialogs;

  // Still waiting for the server: asked whether to see the answer, which is not there yet.
  server.Serve(Head(Published), std::string(), TLocalHttpServer::TAnswer::Never);
  TCheckForNewVersion waiting(server.HostPort() + "/x", options);
  // While the check still waits, the command asks a question with default button 0. Declining
  // shows nothing further.
  CheckNew1Click(waiting, page);
  EXPECT_EQ(dialogs.Questions, std::vector<std::string>{MessageText("NewVer")});
  EXPECT_EQ(dialogs.DefaultButtons, std::vector<int>{0});
  EXPECT_TRUE(dialogs.Messages.empty());
  dialogs.Answer = true;
  // Accepting shows only the message to check again later.
  CheckNew1Click(waiting, page);
  EXPECT_EQ(dialogs.Questions.size(), 2u);
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{MessageText("CheckAgainLater")});

  // Nothing newer, or no check at all.
  for (const char* lastModified :
       {"Mon, 01 Jan 1990 00:00:00 GMT", static_cast<const char*>(nullptr)}) {
    server.Serve(Head(lastModified), std::string());
    TCheckForNewVersion done(lastModified != nullptr ? server.HostPort() + "/x" : "", options);
    WaitForAnswer(done);
    dialogs.Questions.clear();
    dialogs.Messages.clear();
    CheckNew1Click(done, page);
    OfferNewVersion(done, page);
    EXPECT_TRUE(dialogs.Questions.empty());
    EXPECT_EQ(dialogs.Messages, std::vector<std::string>{MessageText("NoNewVersion")});
  }

  // A newer version: the offer to open the download page (declined here).
  server.Serve(Head(Published), std::string());
  TCheckForNewVersion found(server.HostPort() + "/x", options);
  WaitForAnswer(found);
  dialogs.Answer = false;
  dialogs.Questions.clear();
  dialogs.Messages.clear();
  CheckNew1Click(found, page);
  OfferNewVersion(found, page);
  // A newer version makes each of the two calls ask to open the download page. With Answer false
  // both are declined, and no message follows.
  EXPECT_EQ(dialogs.Questions, std::vector<std::string>(2, MessageText("NewVesionPublished")));
  EXPECT_TRUE(dialogs.Messages.empty());
}
