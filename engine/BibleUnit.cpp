// SPDX-License-Identifier: GPL-2.0-or-later
#include "BibleUnit.h"

#include <exception>

#include "DataTextReader.h"
#include "EngineErrors.h"
#include "ProgramFolders.h"
#include "ProgramValues.h"
#include "RegValues.h"
#include "Settings.h"
#include "UserPrompts.h"

namespace {

// The result always ends in '/'. For example, "/mnt/cd" and "x" give "/mnt/cd/x/", and so do
// "/mnt/cd/" and "x".
std::string JoinFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name + "/";
  return folder + "/" + name + "/";
}

// The per-user value keeps folders without their trailing '/'.
std::string WithoutTrailingSlash(std::string folder) {
  // A root of "/" stays "/", and "/mnt//" becomes "/mnt".
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return folder;
}

bool IsCyrillicLanguage(int language) {
  return language >= 0 && language <= 3;
}

}  // namespace

TBible::TBible(int versionNo)
    : Language(static_cast<uint8_t>(VersionInfo(versionNo).Language)) {  // throws outside 0 to 11
  // DefaultDir is set even when no data folder is found.
  DefaultDir = UserDataDir() + VersionFolder(versionNo) + "/";
  VersionNo = static_cast<uint16_t>(versionNo);

  FindDataDir();
  // An empty DataDir is the state of a version without data, and nothing further is read.
  if (DataDir.empty()) return;
  TDataTextReader titles(DataDir + "BibleTitles.txt");
  // This also covers a SetupPath folder that FindDataDir set without the titles file in it.
  if (!titles.Opened()) {
    DataDir.clear();
    return;
  }
  // ReadTitles must come first: it sets BookCount and BookOrder, which ReadStructure walks.
  ReadTitles(titles);
  ReadShifts();
  ReadStructure();
  ReadSettings();
  WordList = std::make_unique<TRFileStream>(DataDir + "WordPoint.bin", TOpenMode::Read,
                                            DataDir + "WordList.txt");
  // Each word starts at a byte of its own in the list: more slots than that are damage (a file
  // padded or cut into), and the version has no word list rather than a count of garbage.
  if (WordList->RecordCount() > WordList->DataSize()) {
    ReportDamage(DataDir + "WordPoint.bin", "more slots than WordList.txt has bytes");
    WordList.reset();
  }
  // CrossReferences tests NoLinks before opening LinksP.bin.
  NoLinks = !RegularFileExists(DataDir + "LinksP.bin");
}

TBible::~TBible() {
  // A destructor must not let an exception out, since that would end the program, so a failed save
  // is only shown to the user.
  if (!Found() || !SettingsCreated()) return;
  try {
    SaveSettings();
  } catch (const std::exception& e) {
    UserPrompts().ShowMessage(e.what());
  }
}

// Settings sections are named by the version's folder plus a suffix, such as the folder name
// followed by "Font".
std::string TBible::Section(const char* suffix) const {
  return std::string(Info().Directory) + suffix;
}

void TBible::FindDataDir() {
  const std::string folder = VersionFolder(VersionNo);
  // The first folder in DataFolders' order that holds the version's titles wins.
  for (const std::string& dataFolder : DataFolders()) {
    if (RegularFileExists(dataFolder + folder + "/BibleTitles.txt")) {
      DataDir = dataFolder + folder + "/";
      return;
    }
  }
  // Not beside the program: the folder (typically a mounted disc) where the data sets were found
  // last time, or one the user picks.
  std::string setupPath = RegReadString("SetupPath");
  // The user is asked only when the saved path is empty or lacks this version. Cancelling leaves
  // the saved path as it was.
  if (setupPath.empty() || !RegularFileExists(JoinFolder(setupPath, folder) + "BibleTitles.txt")) {
    if (auto chosen = UserPrompts().SelectDrive(setupPath)) setupPath = *chosen;
  }
  // Without a folder there is nothing to look in; a relative path would name the working folder.
  if (setupPath.empty()) return;
  DataDir = JoinFolder(setupPath, folder);
  // The path is saved only once it proves to hold the version, so a wrong pick is not remembered.
  if (RegularFileExists(DataDir + "BibleTitles.txt"))
    RegWriteString("SetupPath", WithoutTrailingSlash(setupPath));
}

void TBible::ReadTitles(TDataTextReader& titles) {
  // ReadNumber enforces the ranges. A count of 0 is allowed and leaves the version without books.
  BookCount = static_cast<uint16_t>(titles.ReadNumber(0, MaxBookNo, "book count"));
  for (int k = 1; k <= BookCount; ++k) {
    BookOrder[k] = static_cast<uint16_t>(titles.ReadNumber(1, MaxBookNo, "book number"));
    // Titles, structure and positions are kept by book number: a second entry of a book would
    // overwrite the first and scramble every verse after it.
    for (int j = 1; j < k; ++j)
      if (BookOrder[j] == BookOrder[k])
        throw EInputError(titles.FileName() + ": book " + std::to_string(BookOrder[k]) +
                          " is listed twice");
  }
  titles.SkipLine();
  // A 0 marks a book this version lacks; FromStandardIndex returns 0 for such a book.
  BookPosition.fill(0);
  for (int k = 1; k <= BookCount; ++k)
    BookPosition[BookOrder[k]] = static_cast<uint16_t>(k);
  // After the count, the numbers and one skipped line, the file holds all titles, then all names,
  // then all abbreviations, each group in listing order.
  for (int k = 1; k <= BookCount; ++k)
    Books[BookOrder[k]].Title = titles.ReadLine();
  for (int k = 1; k <= BookCount; ++k) {
    TBook& book = Books[BookOrder[k]];
    book.Name = titles.ReadLine();
    // FindBook compares typed text against the normalized MatchName, while Name is kept as read
    // for display.
    book.MatchName = book.Name;
    NormalizeBookName(book.MatchName);
  }
  for (int k = 1; k <= BookCount; ++k)
    Books[BookOrder[k]].Abbreviation = titles.ReadLine();
}

void TBible::ReadShifts() {
  const std::string fileName = DataDir + "_Diff_.txt";
  if (!RegularFileExists(fileName)) return;
  TDataTextReader diff(fileName);
  if (!diff.Opened()) throw EFileOpenError(fileName);
  while (!diff.AtEnd()) {
    auto book = diff.ReadNumber(1, StandardBookCount, "book number");
    auto chapter = diff.ReadNumber(0, 255, "chapter");
    auto verse = diff.ReadNumber(0, 255, "verse");
    auto chapterShift = diff.ReadNumber(-128, 127, "chapter shift");
    auto verseShift = diff.ReadNumber(-128, 127, "verse shift");
    diff.SkipLine();
    // Checked before the uint8_t casts, which would otherwise wrap: chapter 3 with shift -4 gives
    // -1 and is rejected.
    if (chapter + chapterShift < 0 || chapter + chapterShift > 255 || verse + verseShift < 0 ||
        verse + verseShift > 255)
      throw ERangeError(fileName + ": shifted chapter or verse out of range 0 to 255");
    const auto cs = static_cast<int8_t>(chapterShift);
    const auto vs = static_cast<int8_t>(verseShift);
    // One table is keyed by the version's numbering and one by the standard numbering, so each
    // direction of conversion matches on the chapter it is given.
    VersionShifts[book].push_back(
        {static_cast<uint8_t>(chapter), static_cast<uint8_t>(verse), cs, vs});
    StandardShifts[book].push_back({static_cast<uint8_t>(chapter + chapterShift),
                                    static_cast<uint8_t>(verse + verseShift), cs, vs});
  }
}

void TBible::ReadStructure() {
  const std::string fileName = DataDir + "BibleStructure.csv";
  TDataTextReader structure(fileName);
  // Without the file no exception is raised, and chapter sizes and verse counts stay as they were.
  if (!structure.Opened()) return;
  int total = 0;
  for (int k = 1; k <= BookCount; ++k) {
    TBook& book = Books[BookOrder[k]];
    book.ChapterSizes = structure.ReadChapterSizes();
    // The total runs across books, so LastVerse is the version-wide index of a book's last verse:
    // books of 10 and 5 verses get 10 and 15.
    for (uint8_t size : book.ChapterSizes)
      total += size;
    // Checked after each book, so VerseCount always fits uint16_t.
    if (total > UINT16_MAX) throw EOverflowError(fileName + ": more than 65535 verses");
    book.LastVerse = static_cast<uint16_t>(total);
  }
  VerseCount = static_cast<uint16_t>(total);
}

void TBible::ReadSettings() {
  Bookmarks = Settings().ReadSection(Section("BookMarks"));
  // A font never stored keeps the language's character set instead of the platform default.
  Font.Charset = Language.Charset();
  if (DifferentFonts)
    Settings().ReadFont(Section("Font"), Font);
  else
    Settings().ReadFont("MainWindow", Font);
  // The charset read with the font, or the language's own when none was stored, becomes the
  // language's charset.
  Language.SetCharset(Font.Charset);
}

// The font always goes to the version's own section, even when the shared one was read. If either
// write throws, Commit is not reached.
void TBible::SaveSettings() {
  TMyIniFile::TBatch batch(Settings());
  Settings().WriteFont(Section("Font"), Font);
  Settings().WriteList(Section("BookMarks"), Bookmarks);
  batch.Commit();
}

// Indexes are 1-based across the whole version, and 0 means no verse. Example: the previous book
// ends at 10, so verse 3 in a chapter with no verses before it gives 13.
int TBible::VerseIndex(int position, int chapter, int verse) const {
  if (position < 1 || position > BookCount) return 0;
  int before = position == 1 ? 0 : Books[BookOrder[position - 1]].LastVerse;
  return before + VersesBeforeChapter(Books[BookOrder[position]].ChapterSizes, chapter) + verse;
}

TVerseRef TBible::SplitIndex(int index) const {
  TVerseRef ref;
  if (BookCount == 0) return ref;
  ref.Book = 1;
  // A linear scan; an index past the last book's end stays in the last book.
  while (ref.Book < BookCount && Books[BookOrder[ref.Book]].LastVerse < index)
    ++ref.Book;
  int before = ref.Book == 1 ? 0 : Books[BookOrder[ref.Book - 1]].LastVerse;
  // index - before is the 1-based verse number within the book.
  SplitInBook(Books[BookOrder[ref.Book]].ChapterSizes, index - before, ref.Chapter, ref.Verse);
  return ref;
}

TVerseReader::TVerseReader(const TBible& bible) {
  // text_ stays null for a version without data, and VerseText then returns "".
  if (bible.Found())
    text_ = std::make_unique<TRFileStream>(bible.DataDir + "CompactPoint.bin", TOpenMode::Read,
                                           bible.DataDir + "CompactText.bin");
}

TVerseReader::TVerseReader(TVerseReader&&) noexcept = default;
TVerseReader& TVerseReader::operator=(TVerseReader&&) noexcept = default;
TVerseReader::~TVerseReader() = default;

std::string TVerseReader::VerseText(int index) {
  if (!text_ || index < 1) return {};
  // Records are counted from 0, indexes from 1.
  return text_->ReadRecordText(index - 1);
}

// Each call opens the files anew; reading many verses goes through one VerseReader.
std::string TBible::VerseText(int index) const {
  if (index < 1) return {};  // no files opened for a verse that cannot exist
  return VerseReader().VerseText(index);
}

TVerseReader TBible::VerseReader() const {
  return TVerseReader(*this);
}

std::string TBible::VerseTextAt(int position, int chapter, int verse) const {
  return VerseText(VerseIndex(position, chapter, verse));
}

std::string TBible::ReferenceText(int index, bool abbreviated) const {
  // An index outside 1 to VerseCount gives "".
  if (index < 1 || index > VerseCount) return {};
  TVerseRef ref = SplitIndex(index);
  const TBook& book = Books[BookOrder[ref.Book]];
  // Built in place: a list of thousands of found verses asks for a reference each.
  const std::string& name = abbreviated ? book.Abbreviation : book.Name;
  std::string text;
  text.reserve(name.size() + 9);
  text += name;
  text += ' ';
  text += std::to_string(ref.Chapter);
  text += ':';
  text += std::to_string(ref.Verse);
  return text;
}

std::string TBible::ChapterWord(int book) const {
  return std::string(book == 22 ? Info().PsalmWord : Info().ChapterWord);
}

int TBible::ToStandardIndex(int book, int chapter, int verse) const {
  int c = chapter, v = verse;
  if (book >= 1 && book <= StandardBookCount) {
    // Each matching entry overwrites c and v, so the last matching one in file order decides. With
    // entries for chapter 3 from verse 1 (+1) and from verse 10 (+2), verse 12 becomes 14.
    for (const TShift& shift : VersionShifts[book]) {
      // The match is on the chapter given, not on a chapter already shifted.
      if (shift.Chapter == chapter && shift.FirstVerse <= verse) {
        c = chapter + shift.ChapterShift;
        v = verse + shift.VerseShift;
      }
    }
  }
  // A book outside 1 to StandardBookCount is passed on unshifted.
  return StandardIndex(book, c, v);
}

void TBible::ToVersionVerse(int book, int& chapter, int& verse) const {
  if (book < 1 || book > StandardBookCount) return;
  int c = chapter, v = verse;
  for (const TShift& shift : StandardShifts[book]) {
    // StandardShifts holds the already shifted chapter and verse, so subtracting undoes the shift
    // that ToStandardIndex adds.
    if (shift.Chapter == chapter && shift.FirstVerse <= verse) {
      c = chapter - shift.ChapterShift;
      v = verse - shift.VerseShift;
    }
  }
  chapter = c;
  verse = v;
}

int TBible::FromStandardIndex(int standardIndex) const {
  TVerseRef ref = SplitStandardIndex(standardIndex);
  ToVersionVerse(ref.Book, ref.Chapter, ref.Verse);
  int position = BookPosition[ref.Book];
  // The version lacks this book.
  if (position == 0) return 0;
  return VerseIndex(position, ref.Chapter, ref.Verse);
}

TBible* TOpenedVersions::Find(int versionNo) const {
  if (versionNo < 0 || versionNo >= VersionCount) return nullptr;
  return slots_[static_cast<size_t>(versionNo)].get();
}

TBible* TOpenedVersions::Open(int versionNo) {
  // An open version is returned as it is. A version without data is not kept, so each Open tries
  // again.
  if (TBible* open = Find(versionNo)) return open;
  auto bible = std::make_unique<TBible>(versionNo);
  if (!bible->Found()) return nullptr;
  slots_[static_cast<size_t>(versionNo)] = std::move(bible);
  return slots_[static_cast<size_t>(versionNo)].get();
}

void TOpenedVersions::Close(int versionNo) {
  if (versionNo < 0 || versionNo >= VersionCount) return;
  auto& slot = slots_[static_cast<size_t>(versionNo)];
  // ActiveBible is cleared so it never points at the destroyed version.
  if (ActiveBible == slot.get()) ActiveBible = nullptr;
  slot.reset();
}

void TOpenedVersions::CloseAll() {
  for (int no = 0; no < VersionCount; ++no)
    Close(no);
}

TOpenedVersions& OpenedVersions() {
  static TOpenedVersions opened;
  return opened;
}

std::string CyrillicFontName() {
  // An open version of languages 0 to 3 gives its font name first; failing that, the first
  // language-0 version with a stored Font section.
  for (int no = 0; no < VersionCount; ++no) {
    const TBible* bible = OpenedVersions().Find(no);
    if (bible != nullptr && IsCyrillicLanguage(VersionInfo(no).Language)) return bible->Font.Name;
  }
  // Without settings, only open versions can give a name.
  if (!SettingsCreated()) return {};
  for (int no = 0; no < VersionCount; ++no) {
    if (VersionInfo(no).Language != 0) continue;
    const std::string section = std::string(VersionInfo(no).Directory) + "Font";
    if (Settings().SectionExists(section)) return Settings().ReadString(section, "FontName", "");
  }
  return {};
}
