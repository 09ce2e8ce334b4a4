#pragma once

// What the importer reads from SWORD modules through libsword: a Bible module's versification,
// the raw OSIS of every verse and libsword's mapping of each verse into the Synodal
// versification, and a lexicon module's keys and raw entries. The only code that sees libsword's
// headers.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class ESwordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TSwordVerseLocation {
  std::string Book;  // OSIS book name
  int Chapter = 0;
  int Verse = 0;
};

struct TSwordVerse {
  int Chapter = 0;
  int Verse = 0;
  std::string Osis;  // the verse's raw entry; empty when the module lacks the verse
  // libsword's counterpart in the Synodal versification (VerseKey::positionFrom); nothing when
  // it reports an error.
  std::optional<TSwordVerseLocation> Synodal;
};

struct TSwordBook {
  std::string OsisName;  // "Gen"
  std::string LongName;  // "Genesis"
  bool OldTestament = true;
  std::vector<int> ChapterSizes;  // verse counts from the module's versification
  std::vector<TSwordVerse> Verses;
  bool HasText = false;  // some verse has a raw entry
};

struct TSwordBible {
  std::string Name, Description, Language, Versification;
  std::vector<TSwordBook> Books;  // in the versification's order
};

// Reads a Bible module entirely. `swordPath` is a folder holding mods.d/ and the module files,
// or empty for the system's modules. Throws ESwordError when the module is missing or is not a
// Bible text.
TSwordBible ReadSwordBible(const std::string& moduleName, const std::string& swordPath);

struct TSwordEntry {
  std::string Key;   // UTF-8, as the module gives it
  std::string Text;  // the raw entry
};

struct TSwordLexicon {
  std::string Name, Description, Language, SourceType;
  std::vector<std::string> Features;  // the conf file's Feature= values ("GreekDef")
  std::vector<TSwordEntry> Entries;   // in the module's order
};

// Reads a lexicon or dictionary module entirely; ESwordError as above.
TSwordLexicon ReadSwordLexicon(const std::string& moduleName, const std::string& swordPath);
