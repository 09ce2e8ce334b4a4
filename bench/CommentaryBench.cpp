// SPDX-License-Identifier: GPL-2.0-or-later
// Times reading a commentary entry by verse: opening the commentary and reading one entry (what
// `orvella-cli comment` and a commentary window's first show do), and reading entries of an open
// commentary by verse and by standard place (what a window does on every move). Prints the median
// and 95th percentile of each in milliseconds. Goal: under 5 ms each.
//
// usage: commentary_bench [FOLDER]
//   FOLDER: a commentary (Commentaries/MHCC of scripts/make-program-dir's folder); without it a
//   commentary of that size (28718 verses sharing 4047 entries of 2 KB) is generated.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "CommentaryFiles.h"

namespace {

constexpr int Runs = 201;

// 66 books of 20 chapters of 22 verses: 29040 verses, every 7 verses sharing one entry.
std::string Generate() {
  const std::string folder = std::filesystem::temp_directory_path() / "orvella-commentary-bench/";
  std::filesystem::create_directories(folder);
  std::vector<TCommentaryBook> books;
  for (int b = 1; b <= 66; ++b)
    books.push_back({b, std::vector<int>(20, 22)});
  std::vector<std::string> entries;
  std::vector<TCommentaryRow> rows;
  for (int b = 1; b <= 66; ++b)
    for (int c = 1; c <= 20; ++c)
      for (int v = 1; v <= 22; ++v) {
        if (rows.size() % 7 == 0) entries.push_back(std::string(2000, 'a' + entries.size() % 26));
        rows.push_back({{b, c, v}, {b, c, v}, static_cast<int>(entries.size()) - 1});
      }
  const TCommentaryBytes bytes = EncodeCommentary("Bench", books, entries, rows);
  std::ofstream(folder + CommentaryIndexName, std::ios::binary) << bytes.Index;
  std::ofstream(folder + CommentaryTextName, std::ios::binary) << bytes.Text;
  return folder;
}

void Print(const char* what, const std::vector<double>& ms) {
  std::printf("| %-40s | %9.3f | %8.3f |\n", what, Median(ms), Percentile(ms, 95));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? std::string(argv[1]) : Generate();
  std::mt19937 random(1);
  std::vector<double> open, byVerse, byStandard;
  size_t bytes = 0;
  {
    const TCommentary probe(folder);
    const std::vector<TCommentaryBook>& books = probe.Books();
    std::uniform_int_distribution<size_t> book(0, books.size() - 1);
    for (int k = 0; k < Runs; ++k) {
      const size_t b = book(random);
      const int chapter = 1 + static_cast<int>(random() % books[b].ChapterSizes.size());
      const int verse =
          1 + static_cast<int>(random() % books[b].ChapterSizes[static_cast<size_t>(chapter) - 1]);
      const TCommentaryVerse place{static_cast<int>(b) + 1, chapter, verse};
      open.push_back(MillisecondsOf([&] {
        const TCommentary commentary(folder);
        bytes += commentary.Entry(place).value_or("").size();
      }));
      byVerse.push_back(MillisecondsOf([&] { bytes += probe.Entry(place).value_or("").size(); }));
      byStandard.push_back(MillisecondsOf([&] {
        bytes += probe.EntryAtStandard({books[b].Book, chapter, verse}).value_or("").size();
      }));
    }
  }
  std::printf("%s (%zu bytes read)\n", folder.c_str(), bytes);
  std::printf("| step                                     | median ms |   p95 ms |\n");
  std::printf("|------------------------------------------|-----------|----------|\n");
  Print("open and read one entry by verse", open);
  Print("entry by verse, commentary open", byVerse);
  Print("entry by standard place, commentary open", byStandard);
  return 0;
}
