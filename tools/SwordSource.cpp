// SPDX-License-Identifier: GPL-2.0-or-later
#include "SwordSource.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include <listkey.h>
#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

namespace {

// A module manager that can read a module with another driver than its conf file names (see
// FittingDriver).
class TSwordManager : public sword::SWMgr {
 public:
  TSwordManager() = default;
  explicit TSwordManager(const std::string& path)
      : sword::SWMgr(path.c_str(), true, nullptr, false, false) {}

  // Makes the modules again, `module` with `driver`.
  void Reload(const std::string& module, const std::string& driver) {
    overrideModule_ = module;
    overrideDriver_ = driver;
    load();
  }

 protected:
  sword::SWModule* createModule(const char* name, const char* driver,
                                sword::ConfigEntMap& section) override {
    if (!overrideModule_.empty() && overrideModule_ == name)
      return sword::SWMgr::createModule(name, overrideDriver_.c_str(), section);
    return sword::SWMgr::createModule(name, driver, section);
  }

 private:
  std::string overrideModule_, overrideDriver_;
};

std::unique_ptr<TSwordManager> OpenManager(const std::string& swordPath) {
  sword::SWLog::getSystemLog()->setLogLevel(sword::SWLog::LOG_ERROR);
  if (swordPath.empty()) return std::make_unique<TSwordManager>();
  return std::make_unique<TSwordManager>(swordPath);
}

sword::SWModule* FindModule(sword::SWMgr& manager, const std::string& moduleName,
                            const std::string& swordPath) {
  sword::SWModule* module = manager.getModule(moduleName.c_str());
  if (module == nullptr)
    throw ESwordError("no SWORD module '" + moduleName + "'" +
                      (swordPath.empty() ? std::string() : " in " + swordPath));
  return module;
}

std::string Entry(const sword::SWModule& module, const char* key) {
  const char* value = module.getConfigEntry(key);
  return value == nullptr ? std::string() : std::string(value);
}

// libsword's counterpart of a verse in the Synodal versification. A key keeps the bounds of an
// earlier mapping, so every verse gets a fresh one. A verse that maps onto a range (a psalm's
// title and first verse, "111:0-111:1") is placed at the range's first verse.
std::optional<TSwordVerseLocation> ToSynodal(const sword::VerseKey& verse) {
  sword::VerseKey synodal;
  synodal.setVersificationSystem("Synodal");
  synodal.setIntros(true);
  synodal.positionFrom(verse);
  if (synodal.popError()) return std::nullopt;
  TSwordVerseLocation location;
  if (synodal.isBoundSet()) {
    const sword::VerseKey lower = synodal.getLowerBound();
    location = {lower.getOSISBookName(), lower.getChapter(), std::max(lower.getVerse(), 1)};
  } else {
    location = {synodal.getOSISBookName(), synodal.getChapter(), synodal.getVerse()};
  }
  return location;
}

const sword::VersificationMgr::System* FindVersification(const std::string& name) {
  const sword::VersificationMgr::System* system =
      sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(name.c_str());
  if (system == nullptr) throw ESwordError("unknown versification " + name);
  return system;
}

// A verse of one versification by its place there: Book indexes the system's books from 0.
struct TVersePlace {
  int Book = 0, Chapter = 0, Verse = 0;
  auto operator<=>(const TVersePlace&) const = default;
};

// The place of a verse key as it was read (not normalised), or nothing when its book, chapter or
// verse lies outside the versification. Verse 0 (a chapter's heading) counts as verse 1.
std::optional<TVersePlace> PlaceOf(const sword::VerseKey& key,
                                   const sword::VersificationMgr::System& system) {
  const int number = system.getBookNumberByOSISName(key.getOSISBookName());
  if (number < 1) return std::nullopt;
  const sword::VersificationMgr::Book* book = system.getBook(number - 1);
  TVersePlace place{number - 1, key.getChapter(), std::max(key.getVerse(), 1)};
  if (place.Chapter < 1 || place.Chapter > book->getChapterMax() ||
      place.Verse > book->getVerseMax(place.Chapter))
    return std::nullopt;
  return place;
}

// The verse after `place` in the versification's order; false after its last verse.
bool NextVerse(TVersePlace& place, const sword::VersificationMgr::System& system) {
  const sword::VersificationMgr::Book* book = system.getBook(place.Book);
  if (++place.Verse <= book->getVerseMax(place.Chapter)) return true;
  place.Verse = 1;
  if (++place.Chapter <= book->getChapterMax()) return true;
  place.Chapter = 1;
  return ++place.Book < system.getBookCount();
}

TSwordReferencedVerse ReferencedVerse(const TVersePlace& place, const std::string& versification,
                                      const sword::VersificationMgr::System& system) {
  sword::VerseKey key;
  key.setVersificationSystem(versification.c_str());
  key.setAutoNormalize(false);
  const int otBooks = system.getBMAX()[0];
  key.setTestament(place.Book < otBooks ? 1 : 2);
  key.setBook(static_cast<char>(place.Book < otBooks ? place.Book + 1 : place.Book - otBooks + 1));
  key.setChapter(place.Chapter);
  key.setVerse(place.Verse);
  return {{system.getBook(place.Book)->getOSISName(), place.Chapter, place.Verse}, ToSynodal(key)};
}

// osisRef lists separate their parts by blanks, and a blank also stands between a book and its
// chapter ("lu 15:4 lu 15:6"): a part begins at a word that has a letter before its first ':',
// '.' or '-' (a book, "Scofield:Mt", "Gen.1.1"), unless the part before ends in a dash
// ("ge 29:1-ge 31:55"). libsword reads a blank-separated list as one range, so each part is read
// alone.
std::vector<std::string> ReferenceParts(std::string_view reference) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at < reference.size()) {
    while (at < reference.size() && (reference[at] == ' ' || reference[at] == '\t'))
      ++at;
    size_t end = at;
    while (end < reference.size() && reference[end] != ' ' && reference[end] != '\t')
      ++end;
    if (end == at) break;
    const std::string_view word = reference.substr(at, end - at);
    at = end;
    const std::string_view head = word.substr(0, word.find_first_of(":.-"));
    const bool book = std::any_of(head.begin(), head.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
             static_cast<unsigned char>(c) >= 0x80;
    });
    if (parts.empty() || (book && parts.back().back() != '-'))
      parts.emplace_back(word);
    else
      parts.back().append(" ").append(word);
  }
  return parts;
}

// "'text' why"; appended piecewise, since g++ 12 warns falsely (-Wrestrict) on "'" + string.
std::string Quoted(const std::string& text, const std::string& why) {
  std::string out = "'";
  out += text;
  out += "' ";
  out += why;
  return out;
}

// The verses of a part alone: "Scofield:Mt 4:8" -> "Mt 4:8" (a work's name before the first ':',
// a name rather than a chapter), "John.3.16!b" -> "John.3.16" (a grain, a part of the verse).
std::string VersesOnly(const std::string& part) {
  std::string verses = part;
  const size_t colon = part.find(':');
  if (colon != std::string::npos && colon > 0) {
    const std::string_view head(part.data(), colon);
    if (head.find_first_of(" .") == std::string_view::npos &&
        !std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; }))
      verses = part.substr(colon + 1);
  }
  std::string out;
  bool grain = false;
  for (char c : verses) {
    if (c == '!') grain = true;
    if (c == '-' || c == ' ') grain = false;
    if (!grain) out += c;
  }
  return out;
}

using TVerseRange = std::pair<TVersePlace, TVersePlace>;  // first and last verse

// The verses and ranges one part names, as libsword's `parser` reads it; false (and `ranges`
// empty) when it names none or names a place outside the versification.
bool ReadPart(sword::VerseKey& parser, const std::string& part, const std::string& context,
              const sword::VersificationMgr::System& system, std::vector<TVerseRange>& ranges) {
  ranges.clear();
  sword::ListKey list = parser.parseVerseList(part.c_str(), context.c_str(), true);
  if (list.popError() || list.getCount() == 0) return false;
  for (int k = 0; k < list.getCount(); ++k) {
    const auto* verse = dynamic_cast<const sword::VerseKey*>(list.getElement(k));
    std::optional<TVersePlace> first, last;
    if (verse != nullptr) {
      first = PlaceOf(verse->isBoundSet() ? verse->getLowerBound() : *verse, system);
      last = PlaceOf(verse->isBoundSet() ? verse->getUpperBound() : *verse, system);
    }
    if (!first || !last) {
      ranges.clear();
      return false;
    }
    ranges.emplace_back(*first, *last);
  }
  return true;
}

// The number of entries a verse-keyed module's index holds for each testament of its
// versification: the module's and the testament's headings, each book's and chapter's heading,
// and the verses.
std::array<uint64_t, 2> IndexEntries(const sword::VersificationMgr::System& system) {
  std::array<uint64_t, 2> entries{2, 2};
  const int otBooks = system.getBMAX()[0];
  for (int b = 0; b < system.getBookCount(); ++b) {
    const sword::VersificationMgr::Book* book = system.getBook(b);
    uint64_t& count = entries[b < otBooks ? 0 : 1];
    ++count;
    for (int c = 1; c <= book->getChapterMax(); ++c)
      count += 1 + static_cast<uint64_t>(book->getVerseMax(c));
  }
  return entries;
}

// Drivers that differ only in the width of the entry sizes in their index.
struct TDriverPair {
  const char* Narrow;
  const char* Wide;
  uint64_t NarrowSize, WideSize;  // bytes per index entry
  bool Compressed;
};

constexpr TDriverPair DriverPairs[] = {
    {"zCom", "zCom4", 10, 12, true},
    {"zText", "zText4", 10, 12, true},
    {"RawCom", "RawCom4", 6, 8, false},
    {"RawText", "RawText4", 6, 8, false},
};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The other driver of a pair when the module's index files have exactly the size that driver
// reads and not the size the conf file's driver reads (a module packaged with the wrong ModDrv
// line reads as garbage and errors otherwise); nothing when the files fit the named driver or
// cannot be checked.
std::optional<std::string> FittingDriver(sword::SWModule& module) {
  const std::string driver = Entry(module, "ModDrv");
  const std::string dataPath = Entry(module, "AbsoluteDataPath");
  std::unique_ptr<sword::SWKey> key(module.createKey());
  const auto* verseKey = dynamic_cast<const sword::VerseKey*>(key.get());
  if (dataPath.empty() || verseKey == nullptr) return std::nullopt;
  const sword::VersificationMgr::System* system =
      sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
          verseKey->getVersificationSystem());
  if (system == nullptr) return std::nullopt;
  const std::array<uint64_t, 2> entries = IndexEntries(*system);
  for (const TDriverPair& pair : DriverPairs) {
    const bool wide = SameName(driver, pair.Wide);
    if (!wide && !SameName(driver, pair.Narrow)) continue;
    const uint64_t named = wide ? pair.WideSize : pair.NarrowSize;
    const uint64_t other = wide ? pair.NarrowSize : pair.WideSize;
    const std::string suffixes = pair.Compressed ? "bcv" : "-";
    bool checked = false;
    for (int t = 0; t < 2; ++t) {
      for (char kind : suffixes) {
        const std::string file = dataPath + (t == 0 ? "ot." : "nt.") +
                                 (pair.Compressed ? std::string(1, kind) + "zv" : "vss");
        std::error_code error;
        const uint64_t size = std::filesystem::file_size(file, error);
        if (error) continue;
        if (size != entries[static_cast<size_t>(t)] * other ||
            size == entries[static_cast<size_t>(t)] * named)
          return std::nullopt;
        checked = true;
      }
    }
    if (checked) return std::string(wide ? pair.Narrow : pair.Wide);
    return std::nullopt;
  }
  return std::nullopt;
}

// While it lives, what the process writes to standard error (file descriptor 2) goes into a
// memory file instead, which Written() and Text() read; libsword reports a damaged entry only
// there. When the redirection cannot be made, nothing is watched and Written() stays 0.
class TStderrWatch {
 public:
  TStderrWatch() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    file_ = memfd_create("orvella-sword-errors", MFD_CLOEXEC);
    if (saved_ < 0 || file_ < 0 || dup2(file_, STDERR_FILENO) < 0) Restore();
  }
  ~TStderrWatch() { Restore(); }
  TStderrWatch(const TStderrWatch&) = delete;
  TStderrWatch& operator=(const TStderrWatch&) = delete;

  size_t Written() const {
    if (file_ < 0) return 0;
    std::fflush(stderr);
    const off_t at = lseek(file_, 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<size_t>(at);
  }
  // The first line written from `from` on.
  std::string Text(size_t from) const {
    char buffer[200];
    const ssize_t got =
        file_ < 0 ? -1 : pread(file_, buffer, sizeof buffer, static_cast<off_t>(from));
    std::string text(buffer, got > 0 ? static_cast<size_t>(got) : 0);
    text = text.substr(0, text.find('\n'));
    return text;
  }

 private:
  void Restore() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
    }
    if (file_ >= 0) close(file_);
    file_ = -1;
  }

  int saved_ = -1;
  int file_ = -1;
};

}  // namespace

TSwordBible ReadSwordBible(const std::string& moduleName, const std::string& swordPath,
                           const TSwordBookRead& bookRead) {
  auto manager = OpenManager(swordPath);
  sword::SWModule* module = FindModule(*manager, moduleName, swordPath);
  std::unique_ptr<sword::SWKey> key(module->createKey());
  auto* verseKey = dynamic_cast<sword::VerseKey*>(key.get());
  if (verseKey == nullptr)
    throw ESwordError("SWORD module '" + moduleName + "' is not a Bible text");

  TSwordBible bible;
  bible.Name = module->getName();
  bible.Description = module->getDescription() ? module->getDescription() : "";
  bible.Language = module->getLanguage() ? module->getLanguage() : "";
  bible.Versification = verseKey->getVersificationSystem();

  const sword::VersificationMgr::System* system = FindVersification(bible.Versification);
  const int otBooks = system->getBMAX()[0];
  for (int b = 0; b < system->getBookCount(); ++b) {
    const sword::VersificationMgr::Book* book = system->getBook(b);
    TSwordBook out;
    out.OsisName = book->getOSISName();
    out.LongName = book->getLongName();
    out.OldTestament = b < otBooks;
    for (int c = 1; c <= book->getChapterMax(); ++c)
      out.ChapterSizes.push_back(book->getVerseMax(c));
    bible.Books.push_back(std::move(out));
  }

  verseKey->setIntros(false);
  verseKey->setAutoNormalize(true);
  size_t bookIndex = 0;
  // Every book is reported once, in order, when the keys have left it.
  const auto leaveBook = [&] {
    ++bookIndex;
    if (bookRead)
      bookRead(bible.Books[bookIndex - 1].OsisName, static_cast<int>(bookIndex),
               static_cast<int>(bible.Books.size()));
  };
  for ((*verseKey) = sword::TOP; !verseKey->popError(); (*verseKey)++) {
    const std::string osisBook = verseKey->getOSISBookName();
    while (bookIndex < bible.Books.size() && bible.Books[bookIndex].OsisName != osisBook)
      leaveBook();
    if (bookIndex == bible.Books.size()) break;  // cannot happen: keys run in book order
    TSwordBook& book = bible.Books[bookIndex];
    TSwordVerse verse;
    verse.Chapter = verseKey->getChapter();
    verse.Verse = verseKey->getVerse();
    module->setKey(*verseKey);
    verse.Osis = module->getRawEntryBuf().c_str();
    if (!verse.Osis.empty()) book.HasText = true;
    verse.Synodal = ToSynodal(*verseKey);
    book.Verses.push_back(std::move(verse));
  }
  while (bookIndex < bible.Books.size())
    leaveBook();
  return bible;
}

TSwordLexicon ReadSwordLexicon(const std::string& moduleName, const std::string& swordPath) {
  auto manager = OpenManager(swordPath);
  sword::SWModule* module = FindModule(*manager, moduleName, swordPath);
  std::unique_ptr<sword::SWKey> key(module->createKey());
  if (dynamic_cast<sword::VerseKey*>(key.get()) != nullptr)
    throw ESwordError("SWORD module '" + moduleName + "' is a Bible text, not a dictionary");

  TSwordLexicon lexicon;
  lexicon.Name = module->getName();
  lexicon.Description = module->getDescription() ? module->getDescription() : "";
  lexicon.Language = module->getLanguage() ? module->getLanguage() : "";
  lexicon.SourceType = Entry(*module, "SourceType");
  const auto& config = module->getConfig();
  for (auto it = config.lower_bound("Feature"); it != config.upper_bound("Feature"); ++it)
    lexicon.Features.push_back(it->second.c_str());

  for ((*module) = sword::TOP; !module->popError(); (*module)++)
    lexicon.Entries.push_back({module->getKeyText(), module->getRawEntryBuf().c_str()});
  return lexicon;
}

std::vector<TSwordModuleInfo> ListSwordModules(const std::string& swordPath) {
  if (!swordPath.empty() && !std::filesystem::is_directory(swordPath))
    throw ESwordError("no folder " + swordPath);
  auto manager = OpenManager(swordPath);
  std::vector<TSwordModuleInfo> modules;
  for (const auto& [name, module] : manager->getModules()) {
    const std::string type = module->getType() ? module->getType() : "";
    TSwordModuleInfo info;
    if (type == sword::SWMgr::MODTYPE_BIBLES)
      info.Kind = TSwordModuleKind::Bible;
    else if (type == sword::SWMgr::MODTYPE_COMMENTARIES)
      info.Kind = TSwordModuleKind::Commentary;
    else if (type == sword::SWMgr::MODTYPE_LEXDICTS)
      info.Kind = TSwordModuleKind::Lexicon;
    else
      continue;
    info.Name = name.c_str();
    info.Language = module->getLanguage() ? module->getLanguage() : "";
    info.Description = module->getDescription() ? module->getDescription() : "";
    std::unique_ptr<sword::SWKey> key(module->createKey());
    if (const auto* verseKey = dynamic_cast<const sword::VerseKey*>(key.get()))
      info.Versification = verseKey->getVersificationSystem();
    const auto& config = module->getConfig();
    for (auto it = config.lower_bound("Feature"); it != config.upper_bound("Feature"); ++it)
      if (it->second == "StrongsNumbers") info.StrongNumbers = true;
    for (auto it = config.lower_bound("GlobalOptionFilter");
         it != config.upper_bound("GlobalOptionFilter"); ++it)
      if (std::string_view(it->second.c_str()).ends_with("Strongs")) info.StrongNumbers = true;
    modules.push_back(std::move(info));
  }
  return modules;
}

TSwordCommentary ReadSwordCommentary(const std::string& moduleName, const std::string& swordPath) {
  auto manager = OpenManager(swordPath);
  sword::SWModule* module = FindModule(*manager, moduleName, swordPath);
  TSwordCommentary commentary;
  if (const std::optional<std::string> driver = FittingDriver(*module)) {
    commentary.DriverRepaired = Entry(*module, "ModDrv") + " -> " + *driver;
    manager->Reload(module->getName(), *driver);
    module = FindModule(*manager, moduleName, swordPath);
  }
  std::unique_ptr<sword::SWKey> key(module->createKey());
  auto* verseKey = dynamic_cast<sword::VerseKey*>(key.get());
  if (verseKey == nullptr)
    throw ESwordError("SWORD module '" + moduleName + "' is not keyed by verse");

  commentary.Name = module->getName();
  commentary.Description = module->getDescription() ? module->getDescription() : "";
  commentary.Versification = verseKey->getVersificationSystem();
  std::string encoding = Entry(*module, "Encoding");
  for (char& c : encoding)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Without an Encoding line SWORD takes Latin-1.
  commentary.Utf8 = encoding == "utf-8" || encoding == "utf8";
  const sword::VersificationMgr::System* system = FindVersification(commentary.Versification);
  for (int b = 0; b < system->getBookCount(); ++b) {
    const sword::VersificationMgr::Book* book = system->getBook(b);
    TSwordBookShape shape{book->getOSISName(), {}};
    for (int c = 1; c <= book->getChapterMax(); ++c)
      shape.ChapterSizes.push_back(book->getVerseMax(c));
    commentary.Books.push_back(std::move(shape));
  }

  verseKey->setIntros(false);
  verseKey->setAutoNormalize(true);
  TStderrWatch errors;
  std::unique_ptr<sword::VerseKey> previous;  // the verse before, when it has an entry
  for ((*verseKey) = sword::TOP; !verseKey->popError(); (*verseKey)++) {
    const size_t before = errors.Written();
    module->setKey(*verseKey);
    std::string osis = module->getRawEntryBuf().c_str();
    const TSwordVerseLocation where{verseKey->getOSISBookName(), verseKey->getChapter(),
                                    verseKey->getVerse()};
    if (errors.Written() != before) {
      commentary.Unreadable.emplace_back(where, errors.Text(before));
      previous.reset();
      continue;
    }
    if (osis.empty()) {
      previous.reset();
      continue;
    }
    const bool linked = previous && module->isLinked(previous.get(), verseKey);
    commentary.Entries.push_back({where, ToSynodal(*verseKey), std::move(osis), linked});
    previous = std::make_unique<sword::VerseKey>(*verseKey);
  }
  return commentary;
}

TSwordReferences ResolveSwordReference(std::string_view reference, const std::string& versification,
                                       const TSwordVerseLocation& context, int maxVerses) {
  const sword::VersificationMgr::System& system = *FindVersification(versification);
  sword::VerseKey parser;
  parser.setVersificationSystem(versification.c_str());
  // Out-of-range chapters and verses must stay as written to be found out, not roll over into
  // the next book.
  parser.setAutoNormalize(false);
  const std::string contextText =
      context.Book + " " + std::to_string(context.Chapter) + ":" + std::to_string(context.Verse);

  TSwordReferences result;
  for (const std::string& written : ReferenceParts(reference)) {
    const std::string part = VersesOnly(written);
    std::vector<TVerseRange> ranges;
    bool ok = ReadPart(parser, part, contextText, system, ranges);
    // SWORD commentaries write Judges "jud", which libsword reads as Jude; a reference it cannot
    // place in Jude is read as Judges.
    if (!ok && part.size() > 4 &&
        (part.compare(0, 4, "jud ") == 0 || part.compare(0, 4, "Jud ") == 0))
      ok = ReadPart(parser, "Judg" + part.substr(3), contextText, system, ranges);
    if (!ok) {
      result.Problems.push_back(Quoted(written, "names no verse of " + versification));
      continue;
    }
    for (const auto& [first, last] : ranges) {
      std::vector<TVersePlace> places{first};
      for (TVersePlace at = first; at < last && places.size() <= static_cast<size_t>(maxVerses);) {
        if (!NextVerse(at, system)) break;
        places.push_back(at);
      }
      if (last < first || places.size() > static_cast<size_t>(maxVerses)) {
        result.Problems.push_back(Quoted(written, "is not a usable range"));
        continue;
      }
      for (const TVersePlace& place : places)
        result.Verses.push_back(ReferencedVerse(place, versification, system));
    }
  }
  return result;
}
