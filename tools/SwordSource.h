// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the importer reads from SWORD modules through libsword: the installed modules, a Bible
// module's versification, the raw OSIS of every verse and libsword's mapping of each verse into
// the Synodal versification, a commentary's entries and the verses their references name, and a
// lexicon module's keys and raw entries. The only code that sees libsword's headers.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// Called after each book read: the book's OSIS name, the books read so far and all books.
using TSwordBookRead = std::function<void(const std::string& book, int done, int total)>;

// Reads a Bible module entirely. `swordPath` is a folder holding mods.d/ and the module files,
// or empty for the modules of the usual places (the user's ~/.sword, the system's
// /usr/share/sword, SWORD_PATH). Throws ESwordError when the module is missing or is not a Bible
// text; whatever `bookRead` throws passes through.
TSwordBible ReadSwordBible(const std::string& moduleName, const std::string& swordPath,
                           const TSwordBookRead& bookRead = {});

enum class TSwordModuleKind { Bible, Commentary, Lexicon };

struct TSwordModuleInfo {
  std::string Name;
  TSwordModuleKind Kind = TSwordModuleKind::Bible;
  std::string Language;        // the conf file's Lang= ("bg", "en", "sr-Cyrl")
  std::string Versification;   // of Bibles and commentaries; empty for lexicons
  std::string Description;     // as the conf file has it
  bool StrongNumbers = false;  // Feature=StrongsNumbers or a Strong's option filter
};

// The Bible, commentary and lexicon modules found (other kinds are left out), ordered by name.
// Throws ESwordError when `swordPath` is given but is no folder.
std::vector<TSwordModuleInfo> ListSwordModules(const std::string& swordPath);

struct TSwordCommentaryEntry {
  TSwordVerseLocation Verse;  // in the module's versification
  std::optional<TSwordVerseLocation> Synodal;
  std::string Osis;  // the raw entry, never empty
  // The module stores this verse's entry as a link to the previous verse's: one note for a run
  // of verses.
  bool LinkedToPrevious = false;
};

// A book of a versification: its OSIS name and the verse count of each chapter.
struct TSwordBookShape {
  std::string OsisName;
  std::vector<int> ChapterSizes;
};

struct TSwordCommentary {
  std::string Name, Description, Versification;
  bool Utf8 = true;                            // the conf file's Encoding=UTF-8; else Latin-1
  std::vector<TSwordBookShape> Books;          // of the versification, in its order
  std::vector<TSwordCommentaryEntry> Entries;  // verses with an entry, in versification order
  // Verses whose entry libsword could not read (it reported an error while reading them), with
  // its first message; they are not among the entries.
  std::vector<std::pair<TSwordVerseLocation, std::string>> Unreadable;
  // Set when the module's conf file names a driver its files do not fit (an index of 2-byte
  // entry sizes under a 4-byte driver, or the reverse) and the module was read with the other:
  // "zCom4 -> zCom".
  std::string DriverRepaired;
};

// Reads the entries of a module keyed by verse (a commentary; a Bible works too). ESwordError as
// for ReadSwordBible. libsword reports a damaged entry only by writing to standard error, so the
// read watches standard error (redirected for its length) to tell such entries apart.
TSwordCommentary ReadSwordCommentary(const std::string& moduleName, const std::string& swordPath);

struct TSwordReferencedVerse {
  TSwordVerseLocation Verse;  // in the versification the reference was read in
  std::optional<TSwordVerseLocation> Synodal;
};

struct TSwordReferences {
  std::vector<TSwordReferencedVerse> Verses;  // in the order the reference names them
  std::vector<std::string> Problems;          // the parts that name no verse, and why
};

// A reference as SWORD modules write them in osisRef: a list of verses and ranges ("lu 15:4 lu
// 15:6", "ge 29:1-ge 31:55", "Gen.1.1-Gen.1.3", "Ps.23"), each part optionally prefixed with a
// work's name ("Scofield:Mt 4:8" names Matthew 4:8), read with libsword's verse keys in
// `versification`; a part without a book takes the book of `context`. A range is expanded to its
// verses; one longer than `maxVerses`, one that runs backwards, or a chapter or verse outside the
// versification is a problem.
TSwordReferences ResolveSwordReference(std::string_view reference, const std::string& versification,
                                       const TSwordVerseLocation& context, int maxVerses);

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
