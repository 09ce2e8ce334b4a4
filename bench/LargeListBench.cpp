// SPDX-License-Identifier: GPL-2.0-or-later
// Large list box benchmark: the word box over a version's word list, as the word panel shows
// it, timed per typed character (the rows positioned on the text and the box repainted) and per
// scroll step (one row further and repainted). Prints the median and the 95th percentile of each
// for the KJV word list (about 13,000 words) and a generated list of 200,000 words; the goal is
// under 1 ms each, flat in the list's length.
//
// usage: largelist_bench [KJV_DATASET_DIR] [--words N]
//   KJV_DATASET_DIR: a KJVSN data set (orvella-cli import); without it a word list of KJV size is
//   generated. --words: the length of the generated long list (200,000).

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "BibleComboBox.h"
#include "BibleUnit.h"
#include "DataSetWriter.h"
#include "LargeListBox.h"
#include "LargeStringList.h"
#include "Settings.h"
#include "TempDir.h"
#include "VersionTable.h"

namespace {

constexpr int KjvVersion = 8;  // KJVSN: English

// `count` distinct lower-case words in the English sort order, each found in a few verses.
std::vector<TWordEntry> GeneratedWords(size_t count, std::mt19937& rng) {
  const TLanguage english(LangEnglish);
  std::set<std::string> seen;
  std::vector<std::string> words;
  while (words.size() < count) {
    std::string w;
    const int length = 3 + static_cast<int>(rng() % 8);
    for (int k = 0; k < length; ++k)
      w += static_cast<char>('a' + rng() % 26);
    if (seen.insert(w).second) words.push_back(w);
  }
  std::sort(words.begin(), words.end(),
            [&](const std::string& a, const std::string& b) { return english.Compare(a, b) < 0; });
  std::vector<TWordEntry> entries;
  for (const std::string& w : words)
    entries.push_back({w, {static_cast<uint16_t>(1 + rng() % 3), 5}});
  return entries;
}

TDataSet WordListSet(size_t words, std::mt19937& rng) {
  TDataSet set;
  set.CodePage = TCodePage::Windows1252;
  set.Books = {{1, "Genesis", "Genesis", "Gen", {10}}};
  for (int v = 1; v <= 10; ++v)
    set.Verses.push_back("verse " + std::to_string(v));
  set.Words = GeneratedWords(words, rng);
  return set;
}

struct TTimes {
  double Median = 0, P95 = 0;
};

TTimes Summary(const std::vector<double>& micro) {
  return {Median(micro), Percentile(micro, 95)};
}

double Microseconds(const std::function<void()>& run) {
  return 1000 * MillisecondsOf(run);
}

void Measure(const std::string& label, const std::string& dataSet, std::mt19937& rng) {
  TBible bible(KjvVersion);
  if (!bible.Found()) throw std::runtime_error("no data set in " + dataSet);
  TConcList list(bible);
  TLargeListBox box;
  box.ComboBox->SetCodePage(bible.Language.CodePage());
  box.resize(220, 420);
  box.show();
  box.SetList(&list);
  QApplication::processEvents();

  std::vector<double> typed;
  for (int w = 0; w < 100; ++w) {
    const std::string word = list.ItemText(static_cast<int>(rng() % list.Count()));
    for (size_t n = 1; n <= word.size(); ++n) {
      const QString prefix = QString::fromLatin1(word.substr(0, n));
      typed.push_back(Microseconds([&] {
        box.ComboBox->Edit->setText(prefix);
        box.repaint();
      }));
    }
  }
  std::vector<double> scrolled;
  for (int s = 0; s < 1000; ++s) {
    if (s % 100 == 0) box.ScrollBar->setValue(static_cast<int>(rng() % list.Count()));
    scrolled.push_back(Microseconds([&] {
      box.ScrollBar->setValue(box.ScrollBar->value() + 1);
      box.repaint();
    }));
  }
  const TTimes t = Summary(typed);
  const TTimes s = Summary(scrolled);
  std::printf("| %s | %d | %d | %.0f | %.0f | %.0f | %.0f |\n", label.c_str(), list.Count(),
              box.VisibleRows(), t.Median, t.P95, s.Median, s.P95);
  std::fflush(stdout);
}

// Runs `measure` over a program folder whose KJVSN is `dataSet`, or a generated one.
void WithDataSet(const std::string& label, const std::string& dataSet, size_t generatedWords,
                 std::mt19937& rng) {
  TTempDir program;
  const std::string versionDir = program.Path() + VersionFolder(KjvVersion);
  if (dataSet.empty())
    WriteDataSet(versionDir, WordListSet(generatedWords, rng));
  else
    std::filesystem::create_directory_symlink(std::filesystem::absolute(dataSet), versionDir);
  TSettingsOptions options;
  options.ProgramDir = program.Path();
  options.DisableWrites = true;
  CreateSettings(options);
  try {
    Measure(label, dataSet.empty() ? "generated" : dataSet, rng);
  } catch (...) {
    DestroySettings();
    throw;
  }
  DestroySettings();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string kjv;
  size_t longWords = 200000;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--words" && k + 1 < argc) {
      longWords = static_cast<size_t>(std::max(1, std::atoi(argv[++k])));
    } else if (!arg.empty() && arg[0] != '-' && kjv.empty()) {
      kjv = arg;
    } else {
      std::cerr << "usage: largelist_bench [KJV_DATASET_DIR] [--words N]\n";
      return 2;
    }
  }
  try {
    std::mt19937 rng(20260215);
    std::printf(
        "| list | words | rows | typed char median µs | p95 µs | scroll step median µs | "
        "p95 µs |\n|---|---|---|---|---|---|---|\n");
    WithDataSet(kjv.empty() ? "generated, KJV size" : "KJV word list", kjv, 13000, rng);
    WithDataSet("generated", "", longWords, rng);
  } catch (const std::exception& e) {
    std::cerr << "largelist_bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
