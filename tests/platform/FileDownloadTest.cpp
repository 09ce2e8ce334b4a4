// SPDX-License-Identifier: GPL-2.0-or-later
#include "FileDownload.h"

#include <gtest/gtest.h>

#include <optional>

#include "LocalHttpServer.h"
#include "TempDir.h"

// Each test fetches from a TLocalHttpServer into genesis1.mp3 in a temporary folder, recording
// every progress value and the finishing result.
class FileDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    download.OnProgress = [this](int64_t received) { progress.push_back(received); };
    // result stays empty until OnFinished is called, so has_value() tells whether the download has
    // ended.
    download.OnFinished = [this](bool complete) { result = complete; };
  }
  // Fetches /genesis1.mp3 from the server into the file and waits for the result.
  bool Fetch() {
    const QUrl address(QString::fromStdString("http://" + server.HostPort() + "/genesis1.mp3"));
    // The third argument is sent as the User-Agent header, as the first test checks.
    EXPECT_TRUE(download.Start(address, file, QStringLiteral("Orvella 4.0")));
    EXPECT_TRUE(download.Running());
    EXPECT_TRUE(WaitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(download.Running());
    // If the wait timed out, result is still empty and the fetch counts as failed.
    return result.value_or(false);
  }

  // dir is declared before file, so dir is already built when file is initialised from it.
  TTempDir dir;
  const std::string file = dir.File("genesis1.mp3");
  TLocalHttpServer server;
  TFileDownload download;
  std::vector<int64_t> progress;
  std::optional<bool> result;
};

TEST_F(FileDownloadTest, AWholeFileArrivesUnderItsName) {
  const std::string body(100000, 'm');
  server.Serve("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n", body);
  EXPECT_TRUE(Fetch());
  EXPECT_EQ(ReadFileBytes(file), body);
  // While it runs, the download writes into file + ".part", and once it is complete no part file
  // remains.
  EXPECT_FALSE(FileExists(file + ".part"));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100000);
  ASSERT_EQ(server.Requests.size(), 1u);
  // The request goes out as HTTP/1.1 even though the server answers in HTTP/1.0.
  EXPECT_NE(server.Requests[0].find("GET /genesis1.mp3 HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(server.Requests[0].find("User-Agent: Orvella 4.0\r\n"), std::string::npos);

  // Without an announced length, whatever came before the close is the file.
  server.Serve("HTTP/1.0 200 OK\r\n", "abc");
  // Fetch waits for result to be set, so the previous result must be cleared first.
  result.reset();
  EXPECT_TRUE(Fetch());
  EXPECT_EQ(ReadFileBytes(file), "abc");
}

TEST_F(FileDownloadTest, AnIncompleteDownloadLeavesNoFile) {
  struct TCase {
    const char* Head;
    std::string Body;
    TLocalHttpServer::TAnswer Answer;
  };
  // A body cut halfway, a 404 with a body, and an empty 200 all count as incomplete.
  const TCase cases[] = {
      {"HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n", std::string(100000, 'm'),
       TLocalHttpServer::TAnswer::CutHalfWay},
      {"HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n", "not found",
       TLocalHttpServer::TAnswer::Whole},
      {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n", "", TLocalHttpServer::TAnswer::Whole},
  };
  for (const TCase& c : cases) {
    server.Serve(c.Head, c.Body, c.Answer);
    result.reset();
    EXPECT_FALSE(Fetch()) << c.Head;
    EXPECT_FALSE(FileExists(file)) << c.Head;
    EXPECT_FALSE(FileExists(file + ".part")) << c.Head;
  }
  // Nobody listening.
  const QUrl closed(QStringLiteral("http://127.0.0.1:1/genesis1.mp3"));
  result.reset();
  // Start succeeds even for a closed port. The refused connection is reported only through
  // OnFinished(false).
  ASSERT_TRUE(download.Start(closed, file, QString()));
  ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
  EXPECT_FALSE(*result);
  EXPECT_FALSE(FileExists(file + ".part"));
}

TEST_F(FileDownloadTest, ACancelledDownloadEndsQuietly) {
  server.Serve("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n", "0123456789",
               TLocalHttpServer::TAnswer::Never);
  const QUrl address(QString::fromStdString("http://" + server.HostPort() + "/genesis1.mp3"));
  ASSERT_TRUE(download.Start(address, file, QString()));
  EXPECT_FALSE(download.Start(address, file, QString()));  // one at a time
  // Once the server holds the request, the part file exists.
  ASSERT_TRUE(WaitUntil([&] { return server.Requests.size() == 1; }));
  EXPECT_TRUE(FileExists(file + ".part"));
  // Cancel takes effect at once: Running is false and the part file is gone before the event loop
  // runs again.
  download.Cancel();
  EXPECT_FALSE(download.Running());
  EXPECT_FALSE(FileExists(file + ".part"));
  // 200 ms of events give any late OnFinished time to arrive, and none must.
  WaitUntil([] { return false; }, 200);
  EXPECT_FALSE(result.has_value());

  // Only web addresses, and only into a folder that exists.
  EXPECT_FALSE(download.Start(QUrl(QStringLiteral("file:///etc/passwd")), file, QString()));
  // The folder of the target file does not exist, so Start refuses it.
  EXPECT_FALSE(download.Start(address, dir.File("no/such/folder/x.mp3"), QString()));
}
