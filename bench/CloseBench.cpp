// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's close: the time it takes to write its state (placement, font, about a hundred
// keys, the Bible windows' sections, the options) with three Bible windows open, on the disk of the
// program folder. Prints the median, the fastest and the slowest of N closes.
//
// usage: close_bench [--runs N] [--dir FOLDER]
//   FOLDER: where the program folder is made (default: the system's temporary folder); the disk
//   it lies on decides the cost of each flush.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "CaptUtils.h"
#include "DataSetWriter.h"
#include "MainForm.h"
#include "MyIniFile.h"
#include "Orvella40.h"
#include "TempDir.h"

namespace {

TDataSet Version(const std::string& name) {
  TDataSet set;
  set.Books = {{1, name, name, "Бит", {5, 4}}, {2, "Изход", "Изход", "Изх", {2}}};
  for (int k = 1; k <= 11; ++k)
    set.Verses.push_back(name + " стих " + std::to_string(k));
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  std::string where;
  for (int k = 1; k + 1 < argc; k += 2) {
    if (std::string(argv[k]) == "--runs") runs = std::max(1, std::atoi(argv[k + 1]));
    if (std::string(argv[k]) == "--dir") where = argv[k + 1];
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);

  TTempDir temp;
  const std::string dir = where.empty() ? temp.Path() : where + "/close-bench/";
  std::filesystem::create_directories(dir);
  WriteStandardStructure(dir, SmallStandardStructure({{1, {5, 4}}}));
  WriteDataSet(dir + "ORT", Version("Битие"));
  WriteDataSet(dir + "Veren", Version("Битие В"));
  WriteDataSet(dir + "Tzrg", Version("Битие Ц"));
  // Typed references need the abbreviation table; the program does not start without it.
  std::filesystem::copy_file(std::string(ORVELLA_SOURCE_DIR) + "/data/Abrevs.txt",
                             dir + "Abrevs.txt", std::filesystem::copy_options::overwrite_existing);
  for (const char* language : LanguageNames)
    std::filesystem::copy(std::string(ORVELLA_SOURCE_DIR) + "/data/" + language, dir + language,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  const std::string ini = dir + "Orvella.ini";

  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    std::filesystem::remove(ini);
    std::FILE* file = std::fopen(ini.c_str(), "wb");
    std::fputs(
        "[MainWindow]\r\nMDIChildCount=3\r\n[Bible0]\r\nBibleHndl=4\r\n[Bible1]\r\n"
        "BibleHndl=2\r\n[Bible2]\r\nBibleHndl=0\r\n",
        file);
    std::fclose(file);
    TStartOptions options;
    options.ProgramDir = dir;
    options.RunningFromCd = false;
    options.InstallPrompts = false;
    TOrvellaProgram program(options);
    program.Orvella2Form1()->show();
    QCoreApplication::processEvents();
    times.push_back(MillisecondsOf([&] { program.Orvella2Form1()->close(); }));
    // The last key the close writes: the whole state was written.
    if (TMyIniFile(ini, true).ReadInteger("MainWindow", "CmBB1Width", -1) < 0) {
      std::fprintf(stderr, "close_bench: the close did not write the settings\n");
      return 1;
    }
  }
  std::sort(times.begin(), times.end());
  std::printf("| closes | median ms | fastest ms | slowest ms |\n|---|---|---|---|\n");
  std::printf("| %d | %.1f | %.1f | %.1f |\n", runs, Median(times), times.front(), times.back());
  if (!where.empty()) std::filesystem::remove_all(dir);
  return 0;
}
