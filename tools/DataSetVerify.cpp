// SPDX-License-Identifier: GPL-2.0-or-later
#include "DataSetVerify.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "BookNameTable.h"
#include "DataSetFiles.h"
#include "DataTextReader.h"
#include "EngineErrors.h"
#include "FileRoutines.h"
#include "Languages.h"
#include "OsisBooks.h"
#include "PosixFile.h"
#include "RFileStream.h"
#include "RecordFileCheck.h"
#include "RecordFormat.h"
#include "StandardStructure.h"
#include "VerseWords.h"
#include "VersionTable.h"

namespace {

// The caller must make sure two bytes exist at `at`.
uint16_t Le16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                               (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// Takes the four bytes from the highest address down, so 01 00 00 00 gives 1 and FF FF FF FF gives
// -1.
int32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k)
    v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(k)]);
  return static_cast<int32_t>(v);
}

// `exists` tells whether the file opened; a short read shrinks the result to what was read.
std::string ReadAll(const std::string& fileName, bool& exists) {
  TPosixFile file;
  exists = file.Open(fileName, TOpenMode::Read, false);
  if (!exists) return {};
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

// A file of 32-bit slots, of which no more than `slots` can mean anything: the rest of a longer
// file (padded, perhaps to gigabytes) is never read. `size` is the whole file's size.
std::string ReadSlots(const std::string& fileName, size_t slots, bool& exists, int64_t& size) {
  TPosixFile file;
  exists = file.Open(fileName, TOpenMode::Read, false);
  size = exists ? file.Size() : 0;
  if (!exists) return {};
  // With 3 slots, a 100-byte file reads 12 bytes and a 5-byte file reads 5.
  std::string bytes(static_cast<size_t>(std::min<int64_t>(size, 4 * static_cast<int64_t>(slots))),
                    '\0');
  bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

// Checks a data set without throwing: each check reads files under folder_ and adds problems to
// report_, and later checks use what earlier ones stored in the members.
class TVerifier {
 public:
  // The version's language and Strong's numbers flag steer how words are split, folded and
  // compared.
  TVerifier(const std::string& dir, int versionNo)
      : folder_(FolderPath(dir)),
        language_(static_cast<uint8_t>(VersionInfo(versionNo).Language)),
        strongs_(VersionInfo(versionNo).StrongNumbers) {}

  // The order matters: ReadShape fills shape_, CheckVerseText fills texts_, CheckWordList fills
  // words_ and offsets_, CheckConcordance fills entries_ and entryRead_, and CheckTextAgainstList
  // compares them; without a readable structure nothing else is checked.
  TVerifyReport Run() {
    if (!ReadShape()) return Finish();
    CheckShifts();
    CheckVerseText();
    if (CheckWordList()) {
      CheckConcordance();
      CheckTextAgainstList();
    }
    CheckLinks();
    return Finish();
  }

 private:
  // Every problem counts, but only the first MaxPerKind of each kind are kept as text.
  void Problem(const std::string& kind, const std::string& text) {
    ++report_.ProblemCount;
    if (++kindCounts_[kind] <= TVerifyReport::MaxPerKind) report_.Problems.push_back(text);
  }

  // Each kind over the cap gets one line counting the rest; with a cap of 5, 7 problems of a kind
  // would add "kind: 2 more problems of this kind".
  TVerifyReport Finish() {
    for (const auto& [kind, count] : kindCounts_)
      if (count > TVerifyReport::MaxPerKind)
        report_.Problems.push_back(kind + ": " + std::to_string(count - TVerifyReport::MaxPerKind) +
                                   " more problems of this kind");
    return report_;
  }

  // "Gen 5:3 (verse 123)" for a version index.
  std::string VerseName(int index) const {
    // Subtracts chapter sizes until the rest fits one; with chapters of 3 and 4 verses, index 5
    // becomes chapter 2 verse 2. An index beyond the structure falls back to "verse N".
    int rest = index;
    for (size_t p = 0; p < shape_.ChapterSizes.size(); ++p) {
      const auto& chapters = shape_.ChapterSizes[p];
      for (size_t c = 0; c < chapters.size(); ++c) {
        if (rest <= chapters[c]) {
          std::string book(OsisBookName(shape_.BookNumbers[p]));
          // A book number without an OSIS name is shown by its number.
          if (book.empty()) book = "book " + std::to_string(shape_.BookNumbers[p]);
          return book + " " + std::to_string(c + 1) + ":" + std::to_string(rest) + " (verse " +
                 std::to_string(index) + ")";
        }
        rest -= chapters[c];
      }
    }
    return "verse " + std::to_string(index);
  }

  // Reads the shape as ReadDataSetShape does, but reports duplicate books, empty title lines and
  // trailing numbers as problems; a read error makes it return false.
  bool ReadShape() {
    try {
      TDataTextReader titles(folder_ + "BibleTitles.txt");
      if (!titles.Opened()) throw EFileOpenError(folder_ + "BibleTitles.txt");
      const auto count = titles.ReadNumber(0, MaxBookNo, "book count");
      std::vector<bool> seen(MaxBookNo + 1);
      for (int64_t k = 0; k < count; ++k) {
        const int number = static_cast<int>(titles.ReadNumber(1, MaxBookNo, "book number"));
        if (seen[static_cast<size_t>(number)])
          Problem("titles", "BibleTitles.txt: book " + std::to_string(number) + " listed twice");
        seen[static_cast<size_t>(number)] = true;
        shape_.BookNumbers.push_back(number);
      }
      titles.SkipLine();
      for (int64_t k = 0; k < 3 * count; ++k)
        if (titles.ReadLine().empty())
          Problem("titles", "BibleTitles.txt: empty title, name or abbreviation (line " +
                                std::to_string(k + 2) + ")");
      TDataTextReader structure(folder_ + "BibleStructure.csv");
      if (!structure.Opened()) throw EFileOpenError(folder_ + "BibleStructure.csv");
      for (int64_t k = 0; k < count; ++k) {
        shape_.ChapterSizes.push_back(structure.ReadChapterSizes());
        for (uint8_t size : shape_.ChapterSizes.back())
          shape_.VerseCount += size;
        if (shape_.VerseCount > 65535)
          throw EOverflowError(folder_ + "BibleStructure.csv: more than 65535 verses");
      }
      // Leftover numbers mean the structure has more lines than the titles list books.
      if (!structure.AtEnd())
        Problem("structure", "BibleStructure.csv: numbers after the last book");
    } catch (const EOrvellaError& e) {
      Problem("structure", e.what());
      return false;
    }
    report_.Books = static_cast<int>(shape_.BookNumbers.size());
    report_.Verses = shape_.VerseCount;
    // Still returns true so that the later checks report what they find.
    if (shape_.VerseCount == 0)
      Problem("structure", "BibleStructure.csv: the version has no verses");
    return true;
  }

  // Each record is checked against the version's structure and, when the standard structure file
  // loads, against the standard place it shifts to.
  void CheckShifts() {
    const std::string fileName = folder_ + "_Diff_.txt";
    if (!RegularFileExists(fileName)) return;
    const std::string standardFile = FindStandardStructureFile();
    bool haveStandard = false;
    // When the standard structure cannot be found or loaded, the last check is skipped instead of
    // failing.
    if (!standardFile.empty()) {
      try {
        LoadStandardStructure(standardFile);
        haveStandard = true;
      } catch (const EOrvellaError&) {
      }
    }
    try {
      TDataTextReader diff(fileName);
      int line = 0;
      while (!diff.AtEnd()) {
        ++line;
        const auto book = diff.ReadNumber(1, StandardBookCount, "book number");
        const auto chapter = diff.ReadNumber(0, 255, "chapter");
        const auto verse = diff.ReadNumber(0, 255, "verse");
        const auto chapterShift = diff.ReadNumber(-128, 127, "chapter shift");
        const auto verseShift = diff.ReadNumber(-128, 127, "verse shift");
        diff.SkipLine();
        const std::string where = "_Diff_.txt line " + std::to_string(line) + ": ";
        const int position = shape_.Position(static_cast<int>(book));
        // The later checks of a record need its book's chapters, so a book the version lacks ends
        // the record here.
        if (position == 0) {
          Problem("shifts", where + "book " + std::to_string(book) + " is not in the version");
          continue;
        }
        const auto& chapters = shape_.ChapterSizes[static_cast<size_t>(position) - 1];
        // A start outside the book is reported, but the shifted range is still checked.
        if (chapter < 1 || chapter > static_cast<int64_t>(chapters.size()) || verse < 1 ||
            verse > chapters[static_cast<size_t>(chapter) - 1])
          Problem("shifts", where + "chapter " + std::to_string(chapter) + " verse " +
                                std::to_string(verse) + " is not in the version's book");
        const int64_t toChapter = chapter + chapterShift, toVerse = verse + verseShift;
        if (toChapter < 0 || toChapter > 255 || toVerse < 0 || toVerse > 255) {
          Problem("shifts", where + "shifted chapter or verse out of range 0 to 255");
          continue;
        }
        if (haveStandard) {
          const auto& standard = StandardBooks()[static_cast<size_t>(book)].ChapterSizes;
          if (toChapter < 1 || toChapter > static_cast<int64_t>(standard.size()) || toVerse < 1 ||
              toVerse > standard[static_cast<size_t>(toChapter) - 1])
            Problem("shifts", where + "shifted to " + std::to_string(toChapter) + ":" +
                                  std::to_string(toVerse) +
                                  ", which the standard structure does not have");
        }
      }
    } catch (const EOrvellaError& e) {
      // A read error stops the walk at that line, so the records after it go unchecked.
      Problem("shifts", e.what());
    }
  }

  // Checks the record file pair, then reads every verse's text for the word checks; an absent
  // record counts as a verse without text.
  void CheckVerseText() {
    const std::string pointerFile = folder_ + "CompactPoint.bin";
    const std::string dataFile = folder_ + "CompactText.bin";
    TRFileStream pair(pointerFile, TOpenMode::Read, dataFile);
    const int records = pair.RecordCount();
    // No version has more verses than 16-bit numbers count: a longer pointer file is padded or
    // overwritten, and walking it through would cost its whole size.
    if (records > UINT16_MAX) {
      Problem("verse text", "CompactPoint.bin has " + std::to_string(records) +
                                " slots, more than a version can have verses (65535)");
    } else {
      // CheckRecordFiles runs only when the slot count is plausible.
      for (const TRecordFinding& finding : CheckRecordFiles(pointerFile, dataFile))
        Problem("verse text", "CompactText.bin/CompactPoint.bin: " + finding.Text);
    }
    // Texts can be read only when the pair opened.
    if (pair.OpenFailed()) return;
    if (records != shape_.VerseCount)
      Problem("verse text", "CompactPoint.bin has " + std::to_string(records) +
                                " slots but the structure has " +
                                std::to_string(shape_.VerseCount) + " verses");
    // Only as many records as the structure has verses are read, even when the slot count differs.
    texts_.resize(static_cast<size_t>(shape_.VerseCount));
    for (int v = 1; v <= shape_.VerseCount; ++v) {
      texts_[static_cast<size_t>(v) - 1] = pair.ReadRecordText(v - 1);
      if (texts_[static_cast<size_t>(v) - 1].empty()) ++report_.AbsentVerses;
    }
  }

  // Returns false only when a file is missing, so the concordance checks run only with a word list
  // to go by.
  bool CheckWordList() {
    bool listExists = false, pointsExist = false;
    int64_t pointsSize = 0;
    const std::string list = ReadAll(folder_ + "WordList.txt", listExists);
    // Each word starts at a byte of its own: no more slots than the list has bytes mean anything.
    const std::string points =
        ReadSlots(folder_ + "WordPoint.bin", list.size() + 1, pointsExist, pointsSize);
    if (!listExists || !pointsExist) {
      Problem("word list",
              std::string(listExists ? "WordPoint.bin" : "WordList.txt") + " is missing");
      return false;
    }
    size_t start = 0;
    // Splits on CR LF, keeping each word's starting byte for the WordPoint.bin check; a last line
    // without CR LF still counts as a word.
    while (start < list.size()) {
      const size_t end = list.find("\r\n", start);
      if (end == std::string::npos) {
        Problem("word list", "WordList.txt: the last line has no CR LF");
        words_.push_back(list.substr(start));
        offsets_.push_back(start);
        break;
      }
      words_.push_back(list.substr(start, end - start));
      offsets_.push_back(start);
      start = end + 2;
    }
    report_.Words = static_cast<int>(words_.size());
    for (size_t k = 0; k < words_.size(); ++k) {
      const std::string& word = words_[k];
      // The program reads no more of a line than a word can be (docs/formats/word-list.md).
      if (word.size() > RecordFormat::MaxLineLength || word.find('\n') != std::string::npos) {
        Problem("word list",
                "WordList.txt word " + std::to_string(k) + " '" + word.substr(0, 32) + "...': " +
                    (word.find('\n') != std::string::npos ? "the line ends with LF alone, not CR LF"
                                                          : "longer than any word (255 bytes)"));
        continue;
      }
      const std::string where = "WordList.txt word " + std::to_string(k) + " '" + word + "': ";
      // A word passes only when the splitter yields exactly one part as long as the whole line; a
      // line of two words gives two parts and fails.
      bool isWord = !word.empty();
      size_t parts = 0;
      ForEachVerseWord(word, language_, false, [&](std::string_view w) {
        ++parts;
        isWord = isWord && w.size() == word.size();
      });
      // With Strong's numbers, lines of digits only are numbers and need not be words.
      const bool isNumber =
          strongs_ && !word.empty() &&
          std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!isNumber && (!isWord || parts != 1)) Problem("word list", where + "not a word");
      // Each word must sort strictly after the one before in the language's order, so a repeated
      // word fails as well.
      if (k > 0 && language_.Compare(words_[k - 1], word) >= 0)
        Problem("word order", where + "does not sort after '" + words_[k - 1] + "'");
    }
    // Every word needs exactly one 4-byte slot.
    if (pointsSize != 4 * static_cast<int64_t>(words_.size()))
      Problem("word list", "WordPoint.bin has " + std::to_string(pointsSize / 4) + " slots for " +
                               std::to_string(words_.size()) + " words");
    // Only slots actually read are compared; slot k must hold the starting byte of word k.
    for (size_t k = 0; k < words_.size() && 4 * k + 4 <= points.size(); ++k)
      if (Le32(points, 4 * k) != static_cast<int32_t>(offsets_[k]))
        Problem("word list", "WordPoint.bin slot " + std::to_string(k) +
                                 " does not point at word " + std::to_string(k));
    return true;
  }

  // Each ConcP.bin slot gives an entry's position in 2-byte units; verse numbers are checked for
  // range and strict ascent and kept in entries_ for the text comparison.
  void CheckConcordance() {
    bool concExists = false, pointsExist = false;
    const std::string conc = ReadAll(folder_ + "Conc.bin", concExists);
    int64_t pointsSize = 0;
    const std::string points =
        ReadSlots(folder_ + "ConcP.bin", words_.size() + 1, pointsExist, pointsSize);
    if (!concExists || !pointsExist) {
      Problem("concordance", std::string(concExists ? "ConcP.bin" : "Conc.bin") + " is missing");
      return;
    }
    if (pointsSize / 4 != static_cast<int64_t>(words_.size()))
      Problem("concordance", "ConcP.bin has " + std::to_string(pointsSize / 4) + " slots for " +
                                 std::to_string(words_.size()) + " words");
    entries_.assign(words_.size(), {});
    entryRead_.assign(words_.size(), false);
    for (size_t k = 0; k < words_.size() && 4 * k + 4 <= points.size(); ++k) {
      const int32_t slot = Le32(points, 4 * k);
      const std::string where = "concordance of '" + words_[k] + "': ";
      const size_t at = static_cast<size_t>(slot) * 2;
      // Slot 10 needs Conc.bin to have at least 22 bytes for the count; a negative slot is caught
      // before its position is used.
      if (slot < 0 || at + 2 > conc.size()) {
        Problem("concordance",
                where + "ConcP.bin slot " + std::to_string(slot) + " lies outside Conc.bin");
        continue;
      }
      const size_t count = Le16(conc, at);
      // The entry needs its 2 count bytes plus 2 bytes per verse.
      if (at + 2 + 2 * count > conc.size()) {
        Problem("concordance", where + "the entry runs past the end of Conc.bin");
        continue;
      }
      if (count == 0) Problem("concordance", where + "the word occurs in no verse");
      auto& verses = entries_[k];
      for (size_t j = 0; j < count; ++j) {
        const uint16_t v = Le16(conc, at + 2 + 2 * j);
        if (v < 1 || v > shape_.VerseCount) {
          Problem("concordance", where + "verse " + std::to_string(v) + " out of range");
          continue;
        }
        // A verse out of order or repeated is reported and left out, so entries_ stays ascending
        // as set_difference needs.
        if (!verses.empty() && v <= verses.back()) {
          Problem("concordance", where + "verses not ascending at " + std::to_string(v));
          continue;
        }
        verses.push_back(v);
      }
      // A word is marked read only when its entry lay whole inside Conc.bin; other words are not
      // compared with the text.
      entryRead_[k] = true;
    }
  }

  // Rebuilds each word's verse list from the texts and compares it with the stored concordance
  // entry.
  void CheckTextAgainstList() {
    if (texts_.empty()) return;
    // Words match case-folded; when two list words fold alike, emplace keeps the first.
    std::unordered_map<std::string, size_t> byFolded;
    for (size_t k = 0; k < words_.size(); ++k)
      byFolded.emplace(FoldWordCase(words_[k], language_), k);
    std::vector<std::vector<uint16_t>> found(words_.size());
    for (size_t i = 0; i < texts_.size(); ++i) {
      // The structure holds at most 65535 verses, so the version index fits a uint16_t.
      const uint16_t verse = static_cast<uint16_t>(i + 1);
      ForEachVerseWord(texts_[i], language_, strongs_, [&](std::string_view word) {
        auto it = byFolded.find(FoldWordCase(word, language_));
        if (it == byFolded.end()) {
          Problem("text words",
                  VerseName(verse) + ": '" + std::string(word) + "' is not in the word list");
          return;
        }
        auto& list = found[it->second];
        // A word found twice in one verse is listed once, and verses come in ascending order, so
        // these lists are sorted as set_difference needs.
        if (list.empty() || list.back() != verse) list.push_back(verse);
      });
    }
    for (size_t k = 0; k < words_.size(); ++k) {
      // Entries not read whole already have their own problem and are not compared.
      if (k >= entryRead_.size() || !entryRead_[k]) continue;
      const auto& expected = found[k];
      const auto& listed = entries_[k];
      std::vector<uint16_t> missing, extra;
      // missing holds verses whose text has the word but whose entry lacks it; extra holds the
      // reverse.
      std::set_difference(expected.begin(), expected.end(), listed.begin(), listed.end(),
                          std::back_inserter(missing));
      std::set_difference(listed.begin(), listed.end(), expected.begin(), expected.end(),
                          std::back_inserter(extra));
      for (uint16_t v : missing)
        Problem("concordance", VerseName(v) + " has '" + words_[k] +
                                   "' but its concordance entry lacks the verse");
      for (uint16_t v : extra)
        Problem("concordance", "the concordance entry of '" + words_[k] + "' lists " +
                                   VerseName(v) + ", which lacks the word");
    }
  }

  // Both files must exist or neither; neither means the version has no cross references.
  void CheckLinks() {
    const bool hasPointers = RegularFileExists(folder_ + "LinksP.bin");
    const bool hasEntries = RegularFileExists(folder_ + "Links.bin");
    if (hasPointers != hasEntries) {
      Problem("cross references",
              std::string(hasPointers ? "Links.bin" : "LinksP.bin") + " is missing");
      return;
    }
    if (!hasPointers) return;
    bool exists = false;
    int64_t pointsSize = 0;
    const std::string points = ReadSlots(
        folder_ + "LinksP.bin", static_cast<size_t>(shape_.VerseCount), exists, pointsSize);
    const std::string entries = ReadAll(folder_ + "Links.bin", exists);
    if (pointsSize % 4 != 0) Problem("cross references", "LinksP.bin ends in a partial slot");
    if (pointsSize / 4 > static_cast<int64_t>(shape_.VerseCount))
      Problem("cross references", "LinksP.bin has " + std::to_string(pointsSize / 4) +
                                      " slots for " + std::to_string(shape_.VerseCount) +
                                      " verses");
    // A partial last slot is not read.
    const size_t slots = points.size() / 4;
    for (size_t i = 0; i < slots; ++i) {
      const int32_t slot = Le32(points, 4 * i);
      // A negative slot means the verse has no references.
      if (slot < 0) continue;
      const std::string where = "cross references of " + VerseName(static_cast<int>(i) + 1) + ": ";
      const size_t at = static_cast<size_t>(slot) * 2;
      if (at + 2 > entries.size()) {
        Problem("cross references",
                where + "slot " + std::to_string(slot) + " lies outside Links.bin");
        continue;
      }
      const size_t count = Le16(entries, at);
      if (at + 2 + 2 * count > entries.size()) {
        Problem("cross references", where + "the entry runs past the end of Links.bin");
        continue;
      }
      // A verse counts once its entry lies whole inside Links.bin, even when its verses have
      // problems.
      ++report_.LinkedVerses;
      int previous = 0;
      for (size_t j = 0; j < count; ++j) {
        const uint16_t v = Le16(entries, at + 2 + 2 * j);
        if (v < 1 || v > shape_.VerseCount)
          Problem("cross references", where + "verse " + std::to_string(v) + " out of range");
        else if (v <= previous)
          Problem("cross references", where + "verses not ascending at " + std::to_string(v));
        // previous keeps the highest verse seen, so one low verse is reported once: 5, 3, 7
        // reports only 3.
        previous = std::max<int>(previous, v);
      }
    }
  }

  std::string folder_;
  TLanguage language_;
  bool strongs_;
  TVerifyReport report_;
  std::map<std::string, int> kindCounts_;
  TDataSetShape shape_;
  std::vector<std::string> texts_;
  std::vector<std::string> words_;
  std::vector<size_t> offsets_;
  std::vector<std::vector<uint16_t>> entries_;
  std::vector<bool> entryRead_;
};

}  // namespace

TVerifyReport VerifyDataSet(const std::string& dir, int versionNo) {
  // Each call builds a fresh verifier, so no state carries over between data sets.
  return TVerifier(dir, versionNo).Run();
}

std::string VerifySummary(const TVerifyReport& report) {
  // Joins the counts into one line, ending with "no problems" or the problem count.
  return std::to_string(report.Books) + " books, " + std::to_string(report.Verses) + " verses (" +
         std::to_string(report.AbsentVerses) + " without text), " + std::to_string(report.Words) +
         " words, " + std::to_string(report.LinkedVerses) + " verses with cross references: " +
         (report.ProblemCount == 0 ? std::string("no problems")
                                   : std::to_string(report.ProblemCount) + " problems");
}
