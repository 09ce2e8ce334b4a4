// SPDX-License-Identifier: GPL-2.0-or-later
#include "ImportBible.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "BookNameTable.h"
#include "CodePages.h"
#include "DataSetFiles.h"
#include "EngineErrors.h"
#include "ImportProgress.h"
#include "Languages.h"
#include "OsisBooks.h"
#include "OsisMarks.h"
#include "OsisRef.h"
#include "StandardStructure.h"
#include "SwordSource.h"
#include "TextApprox.h"
#include "VerseWords.h"
#include "VersionTable.h"

namespace {

// Each note kind keeps at most this many lines, but counting goes on past the cap, so the totals
// in the summary stay exact.
constexpr size_t MaxNotesPerKind = 25;

// Collects notes by kind, keeping the first few of each and counting the rest.
class TNotes {
 public:
  // The kind gets an entry on its first use. Every call raises the count, but only the first 25
  // texts are stored. Identical texts are kept as separate lines.
  void Add(const std::string& kind, const std::string& text) {
    auto& entry = kinds_[kind];
    if (entry.Lines.size() < MaxNotesPerKind) entry.Lines.push_back(text);
    ++entry.Count;
  }
  // Uses find rather than operator[], so asking about a kind that was never added returns 0 and
  // adds no entry.
  int Count(const std::string& kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? 0 : it->second.Count;
  }
  // The kinds come out in the map's alphabetical order, and each kind's lines keep the order they
  // were added in. For example, 30 mapping notes give 25 lines and then "mapping: 5 more".
  void AppendTo(std::vector<std::string>& out) const {
    for (const auto& [kind, entry] : kinds_) {
      out.insert(out.end(), entry.Lines.begin(), entry.Lines.end());
      if (entry.Count > static_cast<int>(entry.Lines.size()))
        out.push_back(kind + ": " + std::to_string(entry.Count - entry.Lines.size()) + " more");
    }
  }

 private:
  struct TKind {
    std::vector<std::string> Lines;
    int Count = 0;
  };
  std::map<std::string, TKind> kinds_;
};

// The shift records of one book from libsword's mapping, and the check that the program's reading
// of them (last matching record wins, in file order) gives that mapping back in both directions.
class TShiftBuilder {
 public:
  // One verse slot of the version, in versification order. Standard stays empty when libsword gave
  // no usable counterpart; Build and Failures skip such targets, but Build still sees their
  // chapter.
  struct TTarget {
    int Chapter = 0, Verse = 0;
    std::optional<std::pair<int, int>> Standard;  // (chapter, verse) in the standard numbering
  };

  // Only a reference to the notes is held, so the notes must outlive the builder.
  TShiftBuilder(int book, std::string bookName, TNotes& notes)
      : book_(book), name_(std::move(bookName)), notes_(notes) {}

  void Add(const TTarget& target) { targets_.push_back(target); }

  // The records in the order that reproduces the mapping best; problems go to the notes.
  std::vector<TDiffRecord> Build() {
    std::vector<TDiffRecord> records;
    // Starting at -1 means the first target always opens a new chapter. The shift goes back to (0,
    // 0) at each chapter because a record applies only to verses of its own chapter.
    int chapter = -1;
    std::pair<int, int> shift{0, 0};
    for (const TTarget& t : targets_) {
      if (t.Chapter != chapter) {
        chapter = t.Chapter;
        shift = {0, 0};
      }
      if (!t.Standard) continue;
      // The shift a record needs for this verse. For example, version 3:17 at standard 4:1 needs
      // (1, -16).
      const std::pair<int, int> wanted{t.Standard->first - t.Chapter, t.Standard->second - t.Verse};
      // A shift outside -128..127 gets a note and no record, so Failures will count this verse as
      // failing.
      if (wanted.first < -128 || wanted.first > 127 || wanted.second < -128 ||
          wanted.second > 127) {
        notes_.Add("mapping",
                   Where(t) + ": the shift to " + Standard(t) + " is too large for a shift record");
        continue;
      }
      // A record is written only where the shift changes, because a record covers the following
      // verses of its chapter until a later record matches. For example, if verses 1 to 5 have
      // shift (0, 0) and verses 6 to 10 have (0, 1), one record at verse 6 is enough.
      if (wanted == shift) continue;
      records.push_back({book_, t.Chapter, t.Verse, wanted.first, wanted.second});
      shift = wanted;
    }
    // Version order serves the forward reading by construction; ordering by the standard
    // position serves the backward reading when several chapters meet in one standard chapter.
    std::vector<TDiffRecord> byStandard = records;
    // A stable sort keeps version order among records that start at the same standard position.
    std::stable_sort(
        byStandard.begin(), byStandard.end(), [](const TDiffRecord& a, const TDiffRecord& b) {
          const auto ka = std::make_pair(a.Chapter + a.ChapterShift, a.FirstVerse + a.VerseShift);
          const auto kb = std::make_pair(b.Chapter + b.ChapterShift, b.FirstVerse + b.VerseShift);
          return ka < kb;
        });
    // Both orders are scored without notes. The pairs compare forward failures first, and a tie
    // keeps version order because the test is a strict less-than.
    const auto [forwardA, backwardA] = Failures(records, nullptr);
    const auto [forwardB, backwardB] = Failures(byStandard, nullptr);
    const bool useStandardOrder =
        std::make_pair(forwardB, backwardB) < std::make_pair(forwardA, backwardA);
    std::vector<TDiffRecord>& chosen = useStandardOrder ? byStandard : records;
    // A third run over the chosen order is the only one that writes notes, so rejected orders
    // leave none.
    Failures(chosen, &notes_);
    return chosen;
  }

 private:
  // Standard() dereferences the optional, so it is only called for targets that have one.
  std::string Where(const TTarget& t) const {
    return name_ + " " + std::to_string(t.Chapter) + ":" + std::to_string(t.Verse);
  }
  static std::string Standard(const TTarget& t) {
    return std::to_string(t.Standard->first) + ":" + std::to_string(t.Standard->second);
  }

  // Forward: the version's chapter:verse to the standard's. Backward: the standard's back.
  std::pair<int, int> Failures(const std::vector<TDiffRecord>& records, TNotes* notes) const {
    int forward = 0, backward = 0;
    for (const TTarget& t : targets_) {
      if (!t.Standard) continue;
      std::pair<int, int> to{t.Chapter, t.Verse};
      for (const TDiffRecord& r : records)
        if (r.Chapter == t.Chapter && r.FirstVerse <= t.Verse)
          to = {t.Chapter + r.ChapterShift, t.Verse + r.VerseShift};
      if (to != *t.Standard) {
        ++forward;
        if (notes)
          notes->Add("mapping", Where(t) + ": the shift records give " + std::to_string(to.first) +
                                    ":" + std::to_string(to.second) + ", libsword " + Standard(t));
      }
      std::pair<int, int> back = *t.Standard;
      for (const TDiffRecord& r : records)
        if (r.Chapter + r.ChapterShift == t.Standard->first &&
            r.FirstVerse + r.VerseShift <= t.Standard->second)
          back = {t.Standard->first - r.ChapterShift, t.Standard->second - r.VerseShift};
      if (back != std::make_pair(t.Chapter, t.Verse)) {
        ++backward;
        if (notes)
          notes->Add("mapping", "standard " + name_ + " " + Standard(t) + " reads back as " +
                                    std::to_string(back.first) + ":" + std::to_string(back.second) +
                                    ", not " + std::to_string(t.Chapter) + ":" +
                                    std::to_string(t.Verse));
      }
    }
    return {forward, backward};
  }

  int book_;
  std::string name_;
  TNotes& notes_;
  std::vector<TTarget> targets_;
};

// An explicit NamesFile comes first; otherwise the table for the language is searched for. An
// empty map means no table, and ImportBible then falls back to the module's names.
std::map<int, TBookNames> LoadNames(const TBibleImportOptions& options, int language) {
  std::string file = options.NamesFile;
  if (file.empty()) file = FindBookNameTable(language);
  if (file.empty()) return {};
  return ReadBookNameTable(file);
}

}  // namespace

// Runs in order: load the standard structure and the names, read the module (0 to 50 %), choose
// books and build the structure and titles, convert every verse slot (50 to 80 %), then sort
// links, build the word list and write the files.
TBibleImportSummary ImportBible(const TBibleImportOptions& options, TImportProgress& progress) {
  const TVersionInfo& info = VersionInfo(options.VersionNo);
  const TLanguage language(static_cast<uint8_t>(info.Language));
  const TCodePage codePage = VersionCodePage(options.VersionNo);
  TNotes notes;

  const std::string structureFile = FindStandardStructureFile();
  // The standard structure is loaded here, before the conversion loop reads StandardBooks().
  if (structureFile.empty()) throw EFileOpenError("BibleStructure.txt");
  LoadStandardStructure(structureFile);
  const std::map<int, TBookNames> names = LoadNames(options, info.Language);
  if (names.empty())
    notes.Add("names", "no book-name table for the version's language: the module's names used");

  progress.Step(0, "reading " + options.Module);
  // Reading progress is scaled into 0 to 50 %. For example, book 33 of 66 reports 25.
  const TSwordBible module = ReadSwordBible(options.Module, options.SwordPath,
                                            [&](const std::string& book, int done, int total) {
                                              progress.Step(50 * done / total, "reading " + book);
                                            });

  // The books of the version: those with text that have a standard number.
  std::vector<const TSwordBook*> books;
  std::vector<int> numbers;
  // Books without text are dropped without a note. Books with no standard number get a note. books
  // and numbers are parallel vectors, and the pointers into module.Books stay valid while module
  // lives.
  for (const TSwordBook& book : module.Books) {
    if (!book.HasText) continue;
    const int number = BookNumberFromOsis(book.OsisName);
    if (number == 0) {
      notes.Add("books", book.OsisName + ": no standard book number; the book is left out");
      continue;
    }
    books.push_back(&book);
    numbers.push_back(number);
  }

  TCodePageText converter(codePage);
  std::vector<TTitleBook> titles;
  std::vector<std::vector<uint8_t>> structure;
  TDataSetShape shape;
  for (size_t k = 0; k < books.size(); ++k) {
    const TSwordBook& book = *books[k];
    // A title from the table goes through the code page. Otherwise the module's long name serves
    // as both title and name, and the OSIS name as the abbreviation. The per-book note is only
    // written when a table was loaded, since a missing table already got one note.
    TTitleBook title{numbers[k], "", "", ""};
    auto it = names.find(numbers[k]);
    if (it != names.end()) {
      title.Title = converter.Convert(it->second.Title);
      title.Name = converter.Convert(it->second.Name);
      title.Abbreviation = converter.Convert(it->second.Abbreviation);
    } else {
      if (!names.empty())
        notes.Add("names", book.OsisName + ": not in the book-name table; the module's name used");
      title.Title = title.Name = converter.Convert(book.LongName);
      title.Abbreviation = converter.Convert(book.OsisName);
    }
    titles.push_back(title);
    std::vector<uint8_t> chapters;
    // Chapter sizes must fit a uint8_t. A chapter of 0 verses passes.
    for (int size : book.ChapterSizes) {
      if (size < 0 || size > 255)
        throw ERangeError(book.OsisName + ": a chapter of over 255 verses");
      chapters.push_back(static_cast<uint8_t>(size));
    }
    if (chapters.size() > 255) throw ERangeError(book.OsisName + ": over 255 chapters");
    structure.push_back(chapters);
    shape.BookNumbers.push_back(numbers[k]);
    shape.ChapterSizes.push_back(chapters);
  }
  for (const auto& chapters : structure)
    for (uint8_t size : chapters)
      shape.VerseCount += size;
  // Verse indices are stored as uint16_t (links, AddVerse, cross-reference targets), so the whole
  // version must fit 65535 slots.
  if (shape.VerseCount > 65535)
    throw ERangeError("the module has " + std::to_string(shape.VerseCount) +
                      " verses; a version holds at most 65535");

  TBibleImportSummary summary;
  // Both vectors are indexed by index - 1, where index is a 1-based running number over all books
  // in structure order.
  std::vector<std::string> texts(static_cast<size_t>(shape.VerseCount));
  std::vector<std::vector<uint16_t>> links(static_cast<size_t>(shape.VerseCount));
  TWordIndex words(language, info.StrongNumbers);
  std::vector<TDiffRecord> shifts;
  int index = 0;
  for (size_t k = 0; k < books.size(); ++k) {
    const TSwordBook& book = *books[k];
    const int number = numbers[k];
    TOsisOptions osis;
    osis.StrongNumbers = info.StrongNumbers;
    osis.OldTestament = book.OldTestament;
    TShiftBuilder shiftBuilder(number, book.OsisName, notes);
    // Books past StandardBookCount get no standard chapters. Mapping targets are then skipped for
    // them (see the continue below), so their builder stays empty.
    const auto& standard = number <= StandardBookCount
                               ? StandardBooks()[static_cast<size_t>(number)].ChapterSizes
                               : std::vector<uint8_t>{};
    // Versification order: verse keys come chapter by chapter, verse by verse.
    size_t next = 0;
    // This walks the versification's slots, not the module's entries. The forward-only cursor
    // assumes book.Verses is sorted by (chapter, verse). An entry with no matching slot is passed
    // over, and a slot with no entry keeps empty text.
    for (size_t c = 0; c < book.ChapterSizes.size(); ++c) {
      for (int v = 1; v <= book.ChapterSizes[c]; ++v) {
        ++index;
        const int chapter = static_cast<int>(c) + 1;
        const TSwordVerse* verse = nullptr;
        while (next < book.Verses.size() &&
               std::make_pair(book.Verses[next].Chapter, book.Verses[next].Verse) <
                   std::make_pair(chapter, v))
          ++next;
        if (next < book.Verses.size() && book.Verses[next].Chapter == chapter &&
            book.Verses[next].Verse == v)
          verse = &book.Verses[next];
        const std::string where =
            book.OsisName + " " + std::to_string(chapter) + ":" + std::to_string(v);

        // The text stays empty when there is no entry or its OSIS is empty. Empty slots still go
        // to AddVerse, so the word index sees every index.
        std::string& text = texts[static_cast<size_t>(index) - 1];
        if (verse != nullptr && !verse->Osis.empty()) {
          TOsisVerse converted = ConvertOsisVerse(verse->Osis, osis);
          text = converter.Convert(converted.Text);
          if (text.size() > 65535) {
            notes.Add("text", where + ": longer than 65535 bytes; cut");
            text.resize(65535);
          }
          // References resolve against shape, which the earlier loop already filled for every
          // book, so links into later books resolve too. A reference that resolves to nothing is
          // noted, and links from a verse to itself are dropped.
          for (const std::string& ref : converted.CrossReferences) {
            std::string problem;
            std::vector<uint16_t> targets = ResolveOsisRef(ref, shape, problem);
            if (targets.empty()) {
              notes.Add("cross references", where + ": " + problem);
              continue;
            }
            auto& list = links[static_cast<size_t>(index) - 1];
            for (uint16_t t : targets)
              if (t != index) list.push_back(t);
          }
        }
        if (text.empty()) ++summary.AbsentVerses;
        words.AddVerse(static_cast<uint16_t>(index), text);

        if (number > StandardBookCount) continue;
        TShiftBuilder::TTarget target{chapter, v, std::nullopt};
        // There are three rejections: no counterpart, a counterpart in another book, or one
        // outside the standard structure. Each is noted, and the target is still added without
        // Standard.
        if (verse == nullptr || !verse->Synodal) {
          notes.Add("mapping", where + ": libsword gives no Synodal counterpart");
        } else if (BookNumberFromOsis(verse->Synodal->Book) != number) {
          notes.Add("mapping", where + ": libsword maps it into another book (" +
                                   verse->Synodal->Book + " " +
                                   std::to_string(verse->Synodal->Chapter) + ":" +
                                   std::to_string(verse->Synodal->Verse) + ")");
        } else if (verse->Synodal->Chapter < 1 ||
                   verse->Synodal->Chapter > static_cast<int>(standard.size()) ||
                   verse->Synodal->Verse < 1 ||
                   verse->Synodal->Verse >
                       standard[static_cast<size_t>(verse->Synodal->Chapter) - 1]) {
          notes.Add("mapping", where + ": libsword's counterpart " +
                                   std::to_string(verse->Synodal->Chapter) + ":" +
                                   std::to_string(verse->Synodal->Verse) +
                                   " is not in the standard structure");
        } else {
          target.Standard = std::make_pair(verse->Synodal->Chapter, verse->Synodal->Verse);
        }
        shiftBuilder.Add(target);
      }
    }
    // Each book's records are appended in book order.
    std::vector<TDiffRecord> bookShifts = shiftBuilder.Build();
    shifts.insert(shifts.end(), bookShifts.begin(), bookShifts.end());
    progress.Step(50 + 30 * static_cast<int>(k + 1) / static_cast<int>(books.size()),
                  "converting " + book.OsisName);
  }

  // Duplicate targets, for example from two references to one verse, are removed. LinkedVerses
  // counts verses left with at least one target, and link files are only written when it is above
  // zero.
  for (auto& list : links) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    if (!list.empty()) ++summary.LinkedVerses;
  }
  const std::vector<TWordListEntry> wordList = words.Build();

  progress.Step(80, "writing");
  // Write: first remove what an earlier import left, so no stale file is ever read with new ones.
  const std::string folder = FolderPath(options.OutDir);
  std::filesystem::create_directories(options.OutDir);
  // Every data-set file name is removed, with errors (such as an absent file) ignored. Because of
  // this, a missing optional file below means "none" rather than an old leftover.
  for (const char* name : DataSetFileNames()) {
    std::error_code ignored;
    std::filesystem::remove(folder + name, ignored);
  }
  WriteVerseTexts(folder, texts);
  WriteWordFiles(folder, wordList);
  if (summary.LinkedVerses > 0) WriteLinkFiles(folder, links);
  WriteWholeFile(folder + "BibleStructure.csv", StructureText(structure));
  if (!shifts.empty()) WriteWholeFile(folder + "_Diff_.txt", DiffText(shifts));
  // Last: a folder is a data set only once BibleTitles.txt is there.
  WriteWholeFile(folder + "BibleTitles.txt", TitlesText(titles));
  progress.Step(ImportWrittenPercent, "written");

  summary.Books = static_cast<int>(books.size());
  summary.Verses = shape.VerseCount;
  summary.Words = static_cast<int>(wordList.size());
  // These totals cover everything passed through the converter, titles included.
  summary.Approximated = converter.Approximated();
  summary.Unknown = converter.Unknown();
  if (summary.Unknown > 0) notes.Add("characters", "written as '?': " + converter.UnknownSummary());
  summary.ShiftRecords = static_cast<int>(shifts.size());
  // These counts include notes beyond the stored 25.
  summary.MappingProblems = notes.Count("mapping");
  summary.LinkProblems = notes.Count("cross references");
  notes.AppendTo(summary.Notes);
  return summary;
}
