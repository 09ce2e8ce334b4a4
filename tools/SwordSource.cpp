#include "SwordSource.h"

#include <algorithm>

#include <swlog.h>
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

namespace {

std::unique_ptr<sword::SWMgr> OpenManager(const std::string& swordPath) {
  sword::SWLog::getSystemLog()->setLogLevel(sword::SWLog::LOG_ERROR);
  if (swordPath.empty()) return std::make_unique<sword::SWMgr>();
  return std::make_unique<sword::SWMgr>(swordPath.c_str(), true, nullptr, false, false);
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

}  // namespace

TSwordBible ReadSwordBible(const std::string& moduleName, const std::string& swordPath) {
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

  const sword::VersificationMgr::System* system =
      sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
          bible.Versification.c_str());
  if (system == nullptr) throw ESwordError("unknown versification " + bible.Versification);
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
  for ((*verseKey) = sword::TOP; !verseKey->popError(); (*verseKey)++) {
    const std::string osisBook = verseKey->getOSISBookName();
    while (bookIndex < bible.Books.size() && bible.Books[bookIndex].OsisName != osisBook)
      ++bookIndex;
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
