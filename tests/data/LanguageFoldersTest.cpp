// SPDX-License-Identifier: GPL-2.0-or-later
// The interface language folders that ship in data/: each has every text the program asks for,
// all three describe the same windows with the same keys, and the files are Windows-1251 text
// with CR LF line ends, as the program reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CaseFunctions.h"
#include "MyIniFile.h"
#include "TempDir.h"
#include "VersionTable.h"

namespace {

const std::string DataDir = std::string(ORVELLA_SOURCE_DIR) + "/data/";
const char* const Languages[] = {"Bulgarian", "English", "Macedonian"};

std::string Folder(const std::string& language) {
  return DataDir + language + "/";
}

// The lines of a CR LF text, without their line ends.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Trim(const std::string& s) {
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") + 1 - first);
}

// True when the line has bytes above 127 and reads as UTF-8 as a whole: Windows-1251 Cyrillic
// almost never does (most of its lower-case letters are UTF-8 lead bytes without continuation).
bool LooksLikeUtf8(const std::string& line) {
  bool wide = false;
  for (size_t i = 0; i < line.size();) {
    auto c = static_cast<unsigned char>(line[i]);
    size_t n = c < 0x80                   ? 0
               : (c >= 0xC2 && c <= 0xDF) ? 1
               : (c >= 0xE0 && c <= 0xEF) ? 2
               : (c >= 0xF0 && c <= 0xF4) ? 3
                                          : 99;
    if (n == 99 || i + n >= line.size()) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return false;
    wide = wide || n > 0;
    i += n + 1;
  }
  return wide;
}

// Messages.txt as the program reads it: key before the first "=", text after it; keys compare
// without regard to case.
struct TMessages {
  std::map<std::string, std::string> Texts;  // by lower-case key
  std::vector<std::string> Problems;
};

TMessages ReadMessages(const std::string& language) {
  TMessages messages;
  for (const std::string& line : Lines(ReadFileBytes(Folder(language) + "Messages.txt"))) {
    if (line.empty()) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      messages.Problems.push_back("no '=' in: " + line);
      continue;
    }
    std::string key = ToLower1251(line.substr(0, eq));
    if (!messages.Texts.emplace(key, line.substr(eq + 1)).second)
      messages.Problems.push_back("key twice: " + line.substr(0, eq));
  }
  return messages;
}

std::vector<std::string> RequiredMessageKeys() {
  std::vector<std::string> keys = {
      "Dictionary", "PictureNotFound", "NoteForm1", "ComfIdel", "BibliataAudio", "Options",
      "NewVesionPublished", "NewVer", "CheckAgainLater", "NoNewVersion", "OnTopNotFound", "CM1",
      "CM2", "there_are", "elements_in", "must_delete", "BibleNotFound", "SearchedWords",
      "OpenedVerses", "ListHint1", "ListHint2", "AppearIn", "RefVers",
      // The import dialog.
      "ModuleName", "ModuleLanguage", "ModuleVersion", "ModuleDescription", "NoSwordModules",
      "CliNotFound", "ReplaceDataSet", "VersionInUse", "ImportDone", "ImportCancelled",
      "ImportFailed",
      // The notebook's line over notes it cannot change.
      "NotesInUse", "NotesReadOnlyMedia", "NotesNotWritable",
      // The start of a program whose user's files another one holds.
      "UserFilesInUse",
      // A damaged history file.
      "DamagedListKept", "DamagedListLeft",
      // Files over their limits.
      "SettingsTooLarge", "LinkTreeTooLarge", "LinkLineTooLong",
      // The titles (record 0) of the dictionaries the program folder is given.
      "Strongs Real Hebrew Bible Dictionary", "Strong's Greek Dictionary of Bible Words",
      "Nave's Topical Bible"};
  for (int i = 0; i < VersionCount; ++i)
    keys.emplace_back(VersionInfo(i).Directory);
  return keys;
}

std::vector<std::string> FormFiles(const std::string& language) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(language))) {
    std::string name = entry.path().filename().string();
    if (name != "Messages.txt") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The section names of an ini file in file order, as headers "[name]" give them.
std::vector<std::string> SectionNames(const std::string& fileName) {
  std::vector<std::string> names;
  for (const std::string& raw : Lines(ReadFileBytes(fileName))) {
    std::string line = Trim(raw);
    size_t close = line.find(']');
    if (!line.empty() && line[0] == '[' && close != std::string::npos)
      names.push_back(Trim(line.substr(1, close - 1)));
  }
  return names;
}

// What the program can see of one form file: for the form's own section and "Hints" the keys,
// for each item section (radio group, drop-down list) the number of items.
struct TFormShape {
  std::map<std::string, std::set<std::string>> Keys;
  std::map<std::string, size_t> ItemCounts;
};

TFormShape ReadFormShape(const std::string& language, const std::string& file) {
  const std::string path = Folder(language) + file;
  const std::string form = file.substr(0, file.size() - 4);
  SCOPED_TRACE(path);
  TMyIniFile ini(path);
  TFormShape shape;
  std::set<std::string> sections;
  std::set<std::string> named;  // components with a caption or a hint
  for (const std::string& section : SectionNames(path)) {
    EXPECT_TRUE(sections.insert(ToLower1251(section)).second) << "section twice: " << section;
    std::set<std::string> keys;
    std::vector<std::string> inOrder = ini.ReadSection(section);
    for (const std::string& key : inOrder)
      EXPECT_TRUE(keys.insert(ToLower1251(key)).second) << "[" << section << "] " << key;
    const bool texts = ToLower1251(section) == ToLower1251(form) || ToLower1251(section) == "hints";
    if (texts) {
      for (const std::string& key : inOrder) {
        if (ToLower1251(key) != "caption") {
          EXPECT_NE(ini.ReadString(section, key, ""), "") << "[" << section << "] " << key;
        }
        named.insert(ToLower1251(key));
      }
      shape.Keys[ToLower1251(section)] = keys;
    } else {
      EXPECT_FALSE(keys.empty()) << "[" << section << "] has no items";
      shape.ItemCounts[ToLower1251(section)] = keys.size();
    }
  }
  EXPECT_TRUE(ini.ValueExists(form, "Caption")) << "no [" << form << "] Caption";
  // A misspelt item section would leave its control without items.
  for (const auto& [section, count] : shape.ItemCounts)
    EXPECT_TRUE(named.count(section)) << "[" << section << "] names no component of the form";
  return shape;
}

}  // namespace

TEST(LanguageFoldersTest, EveryFileIsWindows1251TextWithCrLfLineEnds) {
  for (const char* language : Languages) {
    std::vector<std::string> files = FormFiles(language);
    files.push_back("Messages.txt");
    for (const std::string& file : files) {
      const std::string path = Folder(language) + file;
      SCOPED_TRACE(path);
      std::string bytes = ReadFileBytes(path);
      ASSERT_GE(bytes.size(), 2u);
      EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
      EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 byte-order mark";
      for (size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r') {
          EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
        } else if (c == '\n') {
          EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at " << i;
        } else {
          // Below 32 only the tab is text; 0x98 is the one byte Windows-1251 leaves undefined.
          EXPECT_TRUE((c >= 32 || c == '\t') && c != 0x98) << "byte " << int(c) << " at " << i;
        }
      }
      for (const std::string& line : Lines(bytes))
        EXPECT_FALSE(LooksLikeUtf8(line)) << "UTF-8 text: " << line;
    }
  }
}

TEST(LanguageFoldersTest, MessagesHoldEveryKeyTheProgramAsksForWithAText) {
  for (const char* language : Languages) {
    SCOPED_TRACE(language);
    TMessages messages = ReadMessages(language);
    EXPECT_TRUE(messages.Problems.empty()) << messages.Problems.front();
    for (const std::string& key : RequiredMessageKeys()) {
      auto found = messages.Texts.find(ToLower1251(key));
      ASSERT_NE(found, messages.Texts.end()) << "missing key " << key;
      EXPECT_NE(Trim(found->second), "") << key;
    }
  }
}

TEST(LanguageFoldersTest, MessagePiecesJoinIntoSentences) {
  // The program puts a blank (or a number, a name, a question mark) between pieces, so no text
  // may begin or end with a blank. Questions asked on their own end with a question mark; pieces
  // that the program completes ("ComfIdel" + ' "name"?', "there_are" + count + ...) end without
  // punctuation of their own.
  const char* const questions[] = {"BibliataAudio", "NewVesionPublished", "NewVer"};
  const char* const leadingPieces[] = {"ComfIdel",    "CM1",           "there_are",
                                       "elements_in", "SearchedWords", "OpenedVerses"};
  for (const char* language : Languages) {
    SCOPED_TRACE(language);
    TMessages messages = ReadMessages(language);
    for (const auto& [key, text] : messages.Texts)
      EXPECT_EQ(Trim(text), text) << "blank around the text of " << key;
    for (const char* key : questions) {
      const std::string& text = messages.Texts[ToLower1251(key)];
      EXPECT_TRUE(!text.empty() && text.back() == '?') << key << ": " << text;
    }
    for (const char* key : leadingPieces) {
      const std::string& text = messages.Texts[ToLower1251(key)];
      EXPECT_TRUE(!text.empty() && std::string(".?!:;,").find(text.back()) == std::string::npos)
          << key << ": " << text;
    }
  }
}

TEST(LanguageFoldersTest, TheLanguagesHaveTheSameMessageKeys) {
  auto keysOf = [](const char* language) {
    std::set<std::string> keys;
    for (const auto& [key, text] : ReadMessages(language).Texts)
      keys.insert(key);
    return keys;
  };
  const std::set<std::string> first = keysOf(Languages[0]);
  for (const char* language : Languages)
    EXPECT_EQ(keysOf(language), first) << language;
}

TEST(LanguageFoldersTest, TheLanguagesHaveTheSameFormFilesSectionsAndKeys) {
  const std::vector<std::string> files = FormFiles(Languages[0]);
  EXPECT_FALSE(files.empty());
  for (const char* language : Languages)
    EXPECT_EQ(FormFiles(language), files) << language;

  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::vector<TFormShape> shapes;
    for (const char* language : Languages)
      shapes.push_back(ReadFormShape(language, file));
    for (size_t i = 1; i < shapes.size(); ++i) {
      EXPECT_EQ(shapes[i].Keys, shapes[0].Keys) << Languages[i];
      EXPECT_EQ(shapes[i].ItemCounts, shapes[0].ItemCounts) << Languages[i];
    }
  }
}
