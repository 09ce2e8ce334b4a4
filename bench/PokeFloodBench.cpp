// SPDX-License-Identifier: GPL-2.0-or-later
// Poke flood benchmark: the program started offscreen with one Bible window of a small generated
// version; another connection on the session bus sends FLOODS floods of N "SetBook" pokes whose
// answers nobody waits for, with a "SetVerse" Request after every STEP pokes, and the time from
// each Request to its answer is taken. Prints the median, the 95th percentile and the longest.
// Run it under a session bus of its own:
//
//   dbus-run-session -- build-bench/bench/poke_flood_bench [--floods 2] [--pokes 5000] [--step 250]

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchTiming.h"
#include "CodePages.h"
#include "DataSetWriter.h"
#include "Dde.h"
#include "DdeServer.h"
#include "FramePart.h"
#include "MainForm.h"
#include "Orvella40.h"
#include "TempDir.h"

namespace {

// A version of one book, 50 chapters of 30 verses, with the abbreviation table and the
// language folders of the source tree.
void WriteProgramFolder(const std::string& dir) {
  const std::vector<int> chapters(50, 30);
  WriteStandardStructure(dir, SmallStandardStructure({{1, chapters}}));
  TDataSet set;
  set.Books = {{1, "Битие", "Битие", "Бит", chapters}};
  for (int k = 1; k <= 50 * 30; ++k)
    set.Verses.push_back("стих " + std::to_string(k));
  WriteDataSet(dir + "ORT", set);
  std::filesystem::copy(std::string(ORVELLA_SOURCE_DIR) + "/data/Abrevs.txt", dir + "Abrevs.txt");
  for (const char* language : {"Bulgarian", "English", "Macedonian"})
    std::filesystem::copy(std::string(ORVELLA_SOURCE_DIR) + "/data/" + language, dir + language,
                          std::filesystem::copy_options::recursive);
  std::FILE* ini = std::fopen((dir + "Orvella.ini").c_str(), "wb");
  std::fputs("[MainWindow]\r\nShowAbout=0\r\nNewVCheck=0\r\n", ini);
  std::fclose(ini);
}

QDBusMessage Call(const QString& service, const QString& method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      DdeBusName(service), DdeObjectPath("DdeServerConv1"), QLatin1String(DdeInterface), method);
  call.setArguments(arguments);
  return call;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int floods = 2, pokes = 5000, step = 250;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (name == "--floods") floods = value;
    if (name == "--pokes") pokes = value;
    if (name == "--step") step = std::max(value, 1);
  }
  TTempDir dir;
  WriteProgramFolder(dir.Path());
  TStartOptions options;
  options.ProgramDir = dir.Path();
  auto program = std::make_unique<TOrvellaProgram>(options);
  TOrvella2Form1& form = *program->Orvella2Form1();
  form.show();
  form.OpenVersion(0);
  if (!Part<TDdeServerConv>(form, "DdeServerConv1")->IsRegistered()) {
    std::cerr << "poke_flood_bench: no session bus (run it under dbus-run-session)\n";
    return 1;
  }
  const QString service = Part<TDdeServerConv>(form, "DdeServerConv1")->Service();

  std::vector<double> ms;
  std::atomic<bool> done{false};
  std::thread other([&] {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "flood");
    for (int flood = 0; flood < floods; ++flood)
      for (int i = 1; i <= pokes; ++i) {
        const QString reference = QStringLiteral("Битие %1:%2").arg(1 + i % 50).arg(1 + i % 30);
        bus.send(Call(service, QStringLiteral("Poke"), {QStringLiteral("SetBook"), reference}));
        if (i % step == 0)
          ms.push_back(MillisecondsOf([&] {
            (void)bus.call(Call(service, QStringLiteral("Request"), {QStringLiteral("SetVerse")}),
                           QDBus::Block, 60000);
          }));
      }
    QDBusConnection::disconnectFromBus("flood");
    done = true;
  });
  while (!done)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  other.join();
  std::printf(
      "| floods | pokes each | requests | median ms | 95th percentile ms | longest ms |\n"
      "|---|---|---|---|---|---|\n| %d | %d | %zu | %.2f | %.2f | %.2f |\n",
      floods, pokes, ms.size(), Median(ms), Percentile(ms, 95), Percentile(ms, 100));
  form.close();
  program.reset();
  return 0;
}
