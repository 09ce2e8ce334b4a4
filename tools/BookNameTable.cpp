// SPDX-License-Identifier: GPL-2.0-or-later
#include "BookNameTable.h"

#include <charconv>
#include <fstream>

#include "EngineErrors.h"
#include "FileRoutines.h"
#include "Languages.h"
#include "Settings.h"
#include "StandardStructure.h"

namespace {

// Looks in the program folder first and then, when the build defines ORVELLA_DATA_DIR, in that
// folder. An empty name, or a file in neither place, gives an empty string.
std::string FindDataFile(const std::string& name) {
  if (name.empty()) return {};
  std::string programDir = ProgramDir();
  // The program folder may come without a trailing slash.
  if (!programDir.empty() && programDir.back() != '/') programDir += '/';
  if (RegularFileExists(programDir + name)) return programDir + name;
#ifdef ORVELLA_DATA_DIR
  const std::string source = std::string(ORVELLA_DATA_DIR) + "/" + name;
  if (RegularFileExists(source)) return source;
#endif
  return {};
}

}  // namespace

std::map<int, TBookNames> ReadBookNameTable(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EFileOpenError(fileName);
  std::map<int, TBookNames> table;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Strips the CR of CRLF line ends, so files saved with Windows line ends read the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto bad = [&](const std::string& why) {
      return EInputError(fileName + ":" + std::to_string(lineNo) + ": " + why);
    };
    std::string fields[4];
    size_t start = 0;
    // Exactly three tabs are allowed: fields 0 to 2 must end at a tab and field 3 must not. So
    // "1<TAB>A<TAB>B" fails at field 2, and a fifth field fails at field 3.
    for (int k = 0; k < 4; ++k) {
      const size_t tab = line.find('\t', start);
      if ((tab == std::string::npos) != (k == 3))
        throw bad("expected four fields separated by tabs");
      fields[k] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
      start = tab + 1;
    }
    int number = 0;
    // from_chars must use up the whole field, so '1x' and ' 1' are rejected, while leading zeros
    // as in '01' still read as 1.
    auto [end, error] =
        std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), number);
    if (error != std::errc() || end != fields[0].data() + fields[0].size() || number < 1 ||
        number > MaxBookNo)
      throw bad("book number must be 1 to 87");
    if (fields[1].empty() || fields[2].empty() || fields[3].empty()) throw bad("empty field");
    // emplace returns false when the number is already in the map, which makes a repeated book an
    // error instead of an overwrite.
    if (!table.emplace(number, TBookNames{fields[1], fields[2], fields[3]}).second)
      throw bad("book " + fields[0] + " listed twice");
  }
  return table;
}

std::string BookNameTableName(int languageNo) {
  switch (languageNo) {
    case LangBulgarian:
      return "Bulgarian.txt";
    case LangSerbian:
      return "Serbian.txt";
    case LangRussian:
      return "Russian.txt";
    case LangRomanian:
      return "Romanian.txt";
    case LangEnglish:
      return "English.txt";
    case LangGreek:
      return "Greek.txt";
    case LangLatin:
      return "Latin.txt";
    default:
      return {};
  }
}

// A language without a table returns empty without touching the file system.
std::string FindBookNameTable(int languageNo) {
  const std::string name = BookNameTableName(languageNo);
  return name.empty() ? std::string() : FindDataFile("BookNames/" + name);
}

std::string FindStandardStructureFile() {
  return FindDataFile("BibleStructure.txt");
}
