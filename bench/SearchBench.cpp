// SPDX-License-Identifier: GPL-2.0-or-later
// Word search benchmark: a fixed set of queries against an English data set of KJV size, each
// run many times; prints the median time of each and, when diatheke is installed, the median
// time diatheke needs for the nearest search it offers and our share of it (goal: under 5 %).
//
// usage: search_bench [DATASET_DIR] [--runs N] [--diatheke-runs N] [--no-diatheke]
//   DATASET_DIR: a KJVSN data set (BibleTitles.txt, CompactText.bin, WordList.txt, Conc.bin...).
//   Without it a data set of similar size is generated: 31,350 verses, 13,000 words drawn with
//   Zipf frequencies, Strong's numbers after half the words.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "BibleUnit.h"
#include "ConcordanceBuilder.h"
#include "DataSetWriter.h"
#include "Settings.h"
#include "TempDir.h"
#include "VersionTable.h"
#include "WordSearch.h"

namespace {

// Times word searches on an English data set put in version 8's folder of a temporary program
// folder, either generated here or linked from DATASET_DIR. Settings are created over that folder
// before any TBible opens and destroyed at the end. Each entry of Queries is parsed and the
// reference of every found verse built, over `runs` runs, and the median printed; when diatheke
// and its module are present, its nearest search is timed as a separate process for a ratio. The
// LimitQueries expressions, grown to MaxExpressionLength, are then timed on parsing alone.
constexpr int KjvVersion = 8;  // KJVSN: English with Strong's numbers

// One row of the table: Order is the mode given to ParseSearch and is printed as a number in the
// "mode" column.
struct TQuery {
  const char* Label;
  const char* Expression;
  int Order;
  // The nearest diatheke search: its type and key.
  const char* DiathekeType;
  const char* DiathekeKey;
};

// The diatheke search of a row is only the nearest one it offers; its output goes to /dev/null, so
// only its time is compared, never its verse count.
const TQuery Queries[] = {
    {"one common word", "lord", OrderAnywhere, "multiword", "lord"},
    {"two words (and)", "lord god", OrderAnywhere, "multiword", "lord god"},
    {"three words in order", "lord god israel", OrderInOrder, "multiword", "lord god israel"},
    {"three-word phrase", "the son of", OrderPhrase, "phrase", "the son of"},
    {"or of two words", "heaven/earth", OrderAnywhere, "regex", "heaven|earth"},
    {"without", "lord_god", OrderAnywhere, "multiword", "lord"},
    {"words by first letters", "lov*", OrderAnywhere, "regex", "\\blov"},
    {"first letters, phrase", "the lov*", OrderPhrase, "regex", "the lov"},
};

// The most frequent words of the generated text, most frequent first; the queries use them.
const char* const HeadWords[] = {
    "the",      "and",    "of",    "to",     "that", "in",   "he",    "shall",   "unto",
    "for",      "i",      "his",   "a",      "lord", "they", "be",    "is",      "him",
    "not",      "them",   "it",    "with",   "all",  "thou", "thy",   "was",     "god",
    "which",    "my",     "me",    "said",   "but",  "ye",   "their", "have",    "will",
    "thee",     "from",   "as",    "are",    "when", "this", "out",   "were",    "upon",
    "man",      "by",     "you",   "israel", "king", "son",  "up",    "there",   "people",
    "came",     "had",    "house", "into",   "on",   "her",  "come",  "one",     "we",
    "children", "before", "your",  "also",   "day",  "land", "men",   "against", "hand",
    "went",     "heaven", "earth", "saying", "made", "go",   "hath",  "even",    "behold",
};

// The 81 HeadWords included, so Vocabulary invents the other 12,919.
constexpr size_t WordTotal = 13000;
// 66 books of 19 chapters of 25 verses give the 31,350 verses of the header.
constexpr int ChaptersPerBook = 19, VersesPerChapter = 25;

// The head words come first, so they take ranks 0 to 80 and the largest Zipf weights in
// GeneratedSet. Each invented word is 2 to 4 consonant-vowel syllables, some ending in one more
// consonant, and the set rejects duplicates.
std::vector<std::string> Vocabulary(std::mt19937& rng) {
  std::vector<std::string> words(std::begin(HeadWords), std::end(HeadWords));
  std::set<std::string> seen(words.begin(), words.end());
  const std::string consonants = "bcdfghjklmnprstvwz", vowels = "aeiou";
  while (words.size() < WordTotal) {
    std::string w;
    const int syllables = 2 + static_cast<int>(rng() % 3);
    for (int s = 0; s < syllables; ++s) {
      w += consonants[rng() % consonants.size()];
      w += vowels[rng() % vowels.size()];
      if (rng() % 4 == 0) w += consonants[rng() % consonants.size()];
    }
    if (seen.insert(w).second) words.push_back(w);
  }
  return words;
}

TDataSet GeneratedSet() {
  std::mt19937 rng(20260101);
  const std::vector<std::string> words = Vocabulary(rng);
  // Rank r weighs 1/(r+1), so "the" weighs 1 and "and" 0.5; the running sum makes `total` about
  // 10.05 for 13,000 words.
  std::vector<double> cumulative(words.size());
  double total = 0;
  for (size_t r = 0; r < words.size(); ++r)
    cumulative[r] = total += 1.0 / static_cast<double>(r + 1);
  auto pick = [&]() -> const std::string& {
    // rng() gives 32 bits, so dividing by 2^32 puts x in [0, total). The first cumulative value
    // above x is the picked rank: x = 1.2 lies between 1 and 1.5 and picks "and". The min keeps r
    // inside the list if x rounds up to `total`.
    const double x = static_cast<double>(rng()) / 4294967296.0 * total;
    const size_t r = static_cast<size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), x) -
                                         cumulative.begin());
    return words[std::min(r, words.size() - 1)];
  };

  TDataSet set;
  set.CodePage = TCodePage::Windows1252;
  std::vector<int> bookNumbers;
  for (int b = 1; b <= 39; ++b)
    bookNumbers.push_back(b);
  for (int b = 51; b <= 77; ++b)
    bookNumbers.push_back(b);
  for (int number : bookNumbers) {
    const std::string name = "Book" + std::to_string(number);
    set.Books.push_back({number, name, name, "B" + std::to_string(number),
                         std::vector<int>(ChaptersPerBook, VersesPerChapter)});
  }
  const size_t verseCount = bookNumbers.size() * ChaptersPerBook * VersesPerChapter;
  for (size_t v = 0; v < verseCount; ++v) {
    std::string text;
    // 12 to 37 words a verse.
    const int length = 12 + static_cast<int>(rng() % 26);
    for (int k = 0; k < length; ++k) {
      // A copy, since pick returns a reference into `words` and the first word is capitalised in
      // place.
      std::string w = pick();
      if (k == 0) w[0] = static_cast<char>(w[0] - 'a' + 'A');
      if (!text.empty()) text += ' ';
      text += w;
      // About half the words get a number from 1 to 8674 in angle brackets.
      if (rng() % 2 == 0) text += " <" + std::to_string(1 + rng() % 8674) + ">";
      // The last word gets no comma, since the verse ends with a full stop.
      if (rng() % 9 == 0 && k + 1 < length) text += ',';
    }
    set.Verses.push_back(text + ".");
  }
  // The word list is built from these verses, so it matches their text.
  set.Words = ConcordanceOf(set.Verses, set.CodePage, TLanguage(LangEnglish));
  return set;
}

// Expressions at the length limit, of the shapes that cost most: many "and" nodes whose order or
// phrase filter each meets the same candidate verses. Each repeats its units, joined by `joint`,
// up to MaxExpressionLength bytes.
struct TLimitQuery {
  const char* Label;
  std::vector<std::string> Units;
  const char* Joint;
  int Order;
};

const TLimitQuery LimitQueries[] = {
    {"groups in order", {"(the of)"}, "/", OrderInOrder},
    {"groups as phrases", {"(the of)"}, "/", OrderPhrase},
    {"one long order", {"the"}, " ", OrderInOrder},
    {"one long phrase", {"the"}, " ", OrderPhrase},
    {"quoted phrases", {"\"the of\""}, "/", OrderAnywhere},
    {"mixed quoted phrases",
     {"\"the of\"", "\"of the\"", "\"and the\"", "\"the lord\""},
     "/",
     OrderAnywhere},
    {"rotating groups", {"(the of and)", "(and the of)", "(of and the)"}, "/", OrderInOrder},
    {"many first letters", {"a*", "b*", "c*", "d*", "s*", "t*", "th*", "the*"}, "/", OrderAnywhere},
};

// Adds the units in turn, with the joint between them, and stops before the text would pass
// MaxExpressionLength. With "(the of)" and "/" the text grows by 9 bytes a unit after the first 8.
std::string LimitExpression(const TLimitQuery& query) {
  std::string text;
  for (size_t k = 0;; ++k) {
    const std::string next =
        (text.empty() ? "" : query.Joint) + query.Units[k % query.Units.size()];
    if (text.size() + next.size() > MaxExpressionLength) return text;
    text += next;
  }
}

// The module list must run at all and then name engKJV2006eb; && runs the second command only when
// the first succeeds.
bool DiathekeInstalled() {
  return std::system("diatheke -b system -k modulelist >/dev/null 2>&1") == 0 &&
         std::system("diatheke -b system -k modulelist 2>/dev/null | grep -q engKJV2006eb") == 0;
}

// The keys are fixed texts of this file, never outside input.
double DiathekeMilliseconds(const TQuery& query) {
  // The key is in single quotes so the shell passes regex characters such as | and \b as they are.
  // The timed part includes starting the process.
  const std::string command = std::string("diatheke -b engKJV2006eb -s ") + query.DiathekeType +
                              " -k '" + query.DiathekeKey + "' >/dev/null 2>&1";
  return MillisecondsOf([&] {
    if (std::system(command.c_str()) != 0) std::cerr << "diatheke failed: " << command << '\n';
  });
}

// Returns 2 to be the exit code.
int Usage() {
  std::cerr << "usage: search_bench [DATASET_DIR] [--runs N] [--diatheke-runs N] "
               "[--no-diatheke]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataSet;
  int runs = 21, diathekeRuns = 3;
  bool useDiatheke = true;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    // A count below 1 ends with usage. The ternary picks which count the value goes to; an option
    // with no value after it falls through to usage.
    if ((arg == "--runs" || arg == "--diatheke-runs") && k + 1 < argc) {
      const int n = std::atoi(argv[++k]);
      if (n < 1) return Usage();
      (arg == "--runs" ? runs : diathekeRuns) = n;
    } else if (arg == "--no-diatheke") {
      useDiatheke = false;
    } else if (!arg.empty() && arg[0] != '-' && dataSet.empty()) {
      dataSet = arg;
    } else {
      return Usage();
    }
  }

  try {
    TTempDir program;
    const std::string versionDir = program.Path() + VersionFolder(KjvVersion);
    if (dataSet.empty()) {
      std::cout << "generating a data set of KJV size..." << std::endl;
      WriteDataSet(versionDir, GeneratedSet());
    } else {
      // Linked, not copied, under the folder name of version 8, so TBible(KjvVersion) finds it.
      std::filesystem::create_directory_symlink(std::filesystem::absolute(dataSet), versionDir);
    }
    TSettingsOptions options;
    options.ProgramDir = program.Path();
    options.DisableWrites = true;
    CreateSettings(options);
    double ourTotal = 0;
    {
      // Opened only after CreateSettings, inside a scope that closes it before the limit queries
      // open their own.
      TBible bible(KjvVersion);
      if (!bible.Found()) {
        std::cerr << "search_bench: no data set in " << versionDir << '\n';
        DestroySettings();
        return 1;
      }
      std::cout << "data set: " << (dataSet.empty() ? "generated" : dataSet) << ", "
                << bible.VerseCount << " verses, " << bible.WordCount() << " words; " << runs
                << " runs a query\n";
      // Checked only once the data set has opened; without it the diatheke columns are left out.
      useDiatheke = useDiatheke && DiathekeInstalled();
      std::printf("\n%-22s %-18s %4s %7s %10s", "query", "expression", "mode", "verses",
                  "median ms");
      if (useDiatheke) std::printf(" %12s %8s", "diatheke ms", "ratio");
      std::printf("\n");
      // Every bit set: all books are searched.
      const TBookFlags allBooks = TBookFlags().set();
      for (const TQuery& query : Queries) {
        int found = 0;
        // As a user sees it: the parsed, filtered search and the reference of every verse.
        auto search = [&] {
          // A null root counts as 0 verses found; otherwise Verses is indexed from 1 to Count.
          auto root = ParseSearch(bible, query.Expression, query.Order, allBooks);
          found = root ? root->Verses.Count() : 0;
          size_t length = 0;
          for (int i = 1; i <= found; ++i)
            length += bible.ReferenceText(root->Verses[static_cast<size_t>(i)], false).size();
          // Puts the built references to use, and reports when verses were found but no reference
          // text came back.
          if (length == 0 && found > 0) std::cerr << "no references\n";
        };
        search();  // warm the file cache as diatheke's runs warm theirs
        std::vector<double> times;
        for (int r = 0; r < runs; ++r)
          times.push_back(MillisecondsOf(search));
        // The median of `runs` runs; the sum of these medians is printed after the table.
        const double ours = Median(times);
        ourTotal += ours;
        std::printf("%-22s %-18s %4d %7d %10.2f", query.Label, query.Expression, query.Order, found,
                    ours);
        if (useDiatheke) {
          std::vector<double> theirs;
          for (int r = 0; r < diathekeRuns; ++r)
            theirs.push_back(DiathekeMilliseconds(query));
          const double median = Median(theirs);
          // Our share of diatheke's time: 2 ms against 80 ms prints 2.50 %.
          std::printf(" %12.1f %7.2f%%", median, 100.0 * ours / median);
        }
        std::printf("\n");
        std::fflush(stdout);
      }
    }
    std::printf("\ntotal of medians: %.2f ms%s\n", ourTotal,
                useDiatheke ? "; goal: each ratio under 5 %" : "");

    // Expressions at the length limit: the goal is under a second each.
    {
      TBible bible(KjvVersion);
      const TBookFlags allBooks = TBookFlags().set();
      std::printf("\n%-22s %5s %4s %7s %10s\n", "expression of 1024 bytes", "bytes", "mode",
                  "verses", "median ms");
      for (const TLimitQuery& query : LimitQueries) {
        const std::string expression = LimitExpression(query);
        int found = 0;
        std::vector<double> times;
        // At most 5 runs each, since these long expressions are expected to take up to a second.
        for (int r = 0; r < std::min(runs, 5); ++r)
          times.push_back(MillisecondsOf([&] {
            auto root = ParseSearch(bible, expression, query.Order, allBooks);
            found = root ? root->Verses.Count() : 0;
          }));
        std::printf("%-22s %5zu %4d %7d %10.2f\n", query.Label, expression.size(), query.Order,
                    found, Median(times));
        std::fflush(stdout);
      }
    }
    // Pairs with CreateSettings once both Bible scopes have closed.
    DestroySettings();
  } catch (const std::exception& e) {
    std::cerr << "search_bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
