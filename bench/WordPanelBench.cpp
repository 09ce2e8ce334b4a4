// SPDX-License-Identifier: GPL-2.0-or-later
// Word panel benchmark: the program started offscreen on a folder whose settings reopen one Bible
// window of the KJV text (the KJVSN data set); for each query the text is put into the word box
// and Enter pressed, timed until the found-verse list, the status line and the Bible window (its
// words of the search now coloured) have painted. Each query runs with and without the excerpts
// of the found verses (option 12). Prints the median and the 95th percentile.
//
// usage: word_panel_bench PROGRAM_DIR [--runs N]
//   PROGRAM_DIR: a program folder with the KJVSN data set and the language folders (what
//   scripts/make-program-dir makes). It is not written: the program runs on a copy of its
//   settings in a folder of its own that links to the rest.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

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
#include "FramePart.h"
#include "LargeListBox.h"
#include "MainForm.h"
#include "ODComboBox.h"
#include "OptionValues.h"
#include "Orvella40.h"
#include "ProgramValues.h"
#include "StatusLine.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

void LinkProgramFolder(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path name = entry.path().filename();
    if (name == "Orvella.ini") continue;
    fs::create_symlink(fs::absolute(entry.path()), to / name);
  }
}

// One KJV window at John 3:16 with the panel shown.
void WriteSettings(const fs::path& folder) {
  std::ofstream ini(folder / "Orvella.ini", std::ios::binary | std::ios::trunc);
  ini << "[MainWindow]\r\nMDIChildCount=1\r\nGlVIndex=26137\r\nWidth=1200\r\nHeight=800\r\n"
         "Top=0\r\nLeft=0\r\nShowAbout=0\r\nNewVCheck=0\r\nShowFinder=1\r\n[Bible0]\r\n"
         "BibleHndl=8\r\n";
}

void PaintPanel(TOrvella2Form1& form) {
  QApplication::processEvents();
  (void)Part<QListWidget>(form, "ListBox2")->grab();
  (void)Part<TStatusLine>(form, "Label1")->grab();
  for (TBibleForm1* window : form.BibleWindows())
    (void)window->BRichEdit1->grab();
}

void PressEnter(TOrvella2Form1& form) {
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(Part<TLargeListBox>(form, "LargeListBox1")->ComboBox->Edit, &enter);
}

struct TQuery {
  const char* Name;
  const char* Text;
  int Mode;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: word_panel_bench PROGRAM_DIR [--runs N]\n";
    return 2;
  }
  const fs::path source = argv[1];
  int runs = 21;
  for (int i = 2; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--runs") runs = std::atoi(argv[i + 1]);

  TTempDir dir;
  LinkProgramFolder(source, dir.Path());
  WriteSettings(dir.Path());
  TStartOptions options;
  options.ProgramDir = dir.Path();
  options.RunningFromCd = false;
  auto program = std::make_unique<TOrvellaProgram>(options);
  TOrvella2Form1& form = *program->Orvella2Form1();
  form.show();
  PaintPanel(form);
  if (form.BibleWindows().size() != 1) {
    std::cerr << "word_panel_bench: the KJV window did not open (is KJVSN there?)\n";
    return 1;
  }

  const std::vector<TQuery> queries = {
      {"one word", "lord", 0}, {"two words in order", "lord god", 1}, {"phrase", "the son of", 2}};
  std::printf(
      "| query | mode | excerpts | verses | median ms | 95th percentile ms |\n"
      "|---|---|---|---|---|---|\n");
  for (const bool excerpts : {false, true}) {
    program->Options()->SetOption(OptTextFromVerse, excerpts);
    for (const TQuery& query : queries) {
      Part<QComboBox>(form, "ComboBox2")->setCurrentIndex(query.Mode);
      std::vector<double> ms;
      for (int run = 0; run < runs; ++run) {
        // Another search first, so that each run lists anew and the Bible window colours other
        // words.
        Part<TLargeListBox>(form, "LargeListBox1")->SetClearText("light");
        PressEnter(form);
        PaintPanel(form);
        Part<TLargeListBox>(form, "LargeListBox1")->SetClearText(query.Text);
        ms.push_back(MillisecondsOf([&] {
          PressEnter(form);
          PaintPanel(form);
        }));
      }
      std::printf("| %s | %d | %s | %d | %.2f | %.2f |\n", query.Text, query.Mode,
                  excerpts ? "yes" : "no", Part<QListWidget>(form, "ListBox2")->count(), Median(ms),
                  Percentile(ms, 95));
    }
  }
  form.close();
  program.reset();
  return 0;
}
