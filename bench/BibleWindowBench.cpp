// SPDX-License-Identifier: GPL-2.0-or-later
// Bible window benchmark: the program started on a folder whose settings reopen two Bible windows
// of the KJV text (the KJVSN data set, and the same data set once more in the slot of version 9,
// so that both windows follow every move), timed until both have painted their chapter; then a
// change of chapter until both have painted the new one. Prints the median and the 95th
// percentile of each.
//
// usage: bible_window_bench PROGRAM_DIR [--runs N] [--book NAME] [--first C] [--chapters N]
//   PROGRAM_DIR: a program folder with the KJVSN data set and the language folders (what
//   scripts/make-program-dir makes). It is not written: the program runs on a copy of its
//   settings in a folder of its own that links to the rest.

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "CodePages.h"
#include "MainForm.h"
#include "Navigation.h"
#include "Orvella40.h"
#include "StandardStructure.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// A folder that links every entry of the program folder but its settings file, and the KJV data
// set once more as version 9's.
void LinkProgramFolder(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path name = entry.path().filename();
    if (name == "Orvella.ini" || name == "ASV") continue;
    fs::create_symlink(fs::absolute(entry.path()), to / name);
  }
  fs::create_directory_symlink(fs::absolute(from / "KJVSN"), to / "ASV");
}

// The two windows open at a standard index.
void WriteSettings(const fs::path& folder, int standardIndex) {
  std::ofstream ini(folder / "Orvella.ini", std::ios::binary | std::ios::trunc);
  ini << "[MainWindow]\r\nMDIChildCount=2\r\nGlVIndex=" << standardIndex
      << "\r\nWidth=1200\r\nHeight=800\r\nTop=0\r\nLeft=0\r\nTileMode=1\r\n"
         "ShowAbout=0\r\nNewVCheck=0\r\n[Bible0]\r\nBibleHndl=8\r\n[Bible1]\r\nBibleHndl=9\r\n";
}

// Paints every Bible window's view now, as the screen would.
void PaintViews(TOrvella2Form1& form) {
  QApplication::processEvents();
  for (TBibleForm1* window : form.BibleWindows())
    (void)window->BRichEdit1->grab();
}

void Print(const char* what, const std::vector<double>& ms) {
  std::printf("| %s | %.2f | %.2f |\n", what, Median(ms), Percentile(ms, 95));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: bible_window_bench PROGRAM_DIR [--runs N] [--book NAME] [--first C] "
                 "[--chapters N]\n";
    return 2;
  }
  const fs::path source = argv[1];
  int runs = 21;
  std::string book = "Psalms";
  int first = 100;
  int chapters = 30;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") runs = std::atoi(argv[i + 1]);
    if (option == "--book") book = argv[i + 1];
    if (option == "--first") first = std::atoi(argv[i + 1]);
    if (option == "--chapters") chapters = std::atoi(argv[i + 1]);
  }

  TTempDir dir;
  const fs::path folder = dir.Path();
  LinkProgramFolder(source, folder);
  TStartOptions options;
  options.ProgramDir = dir.Path();
  options.RunningFromCd = false;

  // The windows open at the KJV's Psalm 119, the longest chapter (118 in the standard numbering).
  LoadStandardStructure((source / "BibleStructure.txt").string());
  const int standardIndex = StandardIndex(22, 118, 1);
  std::vector<double> starts;
  for (int run = 0; run < runs; ++run) {
    WriteSettings(folder, standardIndex);
    std::unique_ptr<TOrvellaProgram> program;
    starts.push_back(MillisecondsOf([&] {
      program = std::make_unique<TOrvellaProgram>(options);
      program->Orvella2Form1()->show();
      PaintViews(*program->Orvella2Form1());
    }));
    if (program->Orvella2Form1()->BibleWindows().size() != 2) {
      std::cerr << "bible_window_bench: the two windows did not open (is KJVSN there?)\n";
      return 1;
    }
    program->Orvella2Form1()->close();
    program.reset();
  }

  WriteSettings(folder, standardIndex);
  auto program = std::make_unique<TOrvellaProgram>(options);
  TOrvella2Form1& form = *program->Orvella2Form1();
  form.show();
  PaintViews(form);
  std::vector<double> changes;
  for (int run = 0; run < runs; ++run) {
    for (int c = first; c < first + chapters; ++c) {
      const std::string reference =
          Utf8ToCodePage(book + " " + std::to_string(c), TCodePage::Windows1252);
      changes.push_back(MillisecondsOf([&] {
        form.Navigation().GoToReference(reference);
        PaintViews(form);
      }));
    }
  }
  form.close();
  program.reset();

  std::printf("| step | median ms | 95th percentile ms |\n|---|---|---|\n");
  Print("start to both windows painted", starts);
  Print("chapter change, both windows painted", changes);
  return 0;
}
