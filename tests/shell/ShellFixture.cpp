// SPDX-License-Identifier: GPL-2.0-or-later
#include "ShellFixture.h"

#include <filesystem>
#include <sstream>

#include <QApplication>
#include <QPoint>

#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "CaptUtils.h"
#include "DataSetWriter.h"
#include "MainForm.h"

namespace {

// Builds a data set of two books: book 1, named `bookName`, with chapters of 5 and 4 verses, and
// book 2 with one chapter of 2 verses. That makes 5 + 4 + 2 = 11 verse texts, numbered 1 to 11
// after the name.
TDataSet Version(const std::string& bookName) {
  TDataSet set;
  set.Books = {{1, bookName, bookName, "Бит", {5, 4}}, {2, "Изход", "Изход", "Изх", {2}}};
  for (int k = 1; k <= 11; ++k)
    set.Verses.push_back(bookName + " стих " + std::to_string(k));
  return set;
}

// Strips spaces, tabs and carriage returns from both ends, so " a \r" gives "a". An all-blank line
// makes `b` npos and returns an empty string.
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  const size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

// The three versions differ only in book 1's name, so the text a window shows tells which version
// it holds.
void WriteShellProgramFolder(const std::string& dir) {
  WriteStandardStructure(dir, SmallStandardStructure({{1, {5, 4}}}));
  WriteDataSet(dir + "ORT", Version("Битие"));
  WriteDataSet(dir + "Veren", Version("Битие В"));
  WriteDataSet(dir + "Tzrg", Version("Битие Ц"));
  std::filesystem::copy(std::string(ORVELLA_DATA_DIR) + "/Abrevs.txt", dir + "Abrevs.txt");
  for (const char* language : LanguageNames)
    std::filesystem::copy(std::string(ORVELLA_DATA_DIR) + "/" + language, dir + language);
}

void TShellTest::SetUp() {
  WriteShellProgramFolder(program.Dir());
}

// Install prompts are off, and the main window is shown before returning. The caller owns the
// program and ends it with CloseAndEnd.
std::unique_ptr<TOrvellaProgram> TShellTest::Start(bool runningFromCd) {
  TStartOptions options;
  options.ProgramDir = program.Dir();
  options.RunningFromCd = runningFromCd;
  options.InstallPrompts = false;
  auto started = std::make_unique<TOrvellaProgram>(options);
  started->Orvella2Form1()->show();
  return started;
}

// The close must be accepted; afterwards `started` is null.
void TShellTest::CloseAndEnd(std::unique_ptr<TOrvellaProgram>& started) {
  EXPECT_TRUE(started->Orvella2Form1()->close());
  started.reset();
}

void TShellTest::OpenWindows(TOrvella2Form1& form, std::initializer_list<int> versions) {
  for (int v : versions)
    form.OpenVersion(v);
  form.resize(900, 700);
  // Lets the new windows lay out at the new size before the tests measure or click them.
  QApplication::processEvents();
}

QPoint TShellTest::WordPosition(TBibleRichEdit1& view, const std::string& word) {
  view.ScrollToCurrent();
  TBibleRichText& doc = view.Doc();
  for (const TTextBox& box : doc.Boxes) {
    const std::string_view text = doc.BoxText(box);
    const size_t at = text.find(word);
    if (at == std::string_view::npos) continue;
    // Two pixels past the width of the text before the word puts x inside the word's first letter.
    // Subtracting the scroll position turns document coordinates into view coordinates.
    const int x = box.Left + view.Measurer().TextWidth(doc.BoxFont(box), text.substr(0, at)) + 2;
    return QPoint(x, (box.Top + box.Bottom) / 2 - view.ScrollPos());
  }
  // A word in no box fails the test and returns (0,0).
  ADD_FAILURE() << "not shown: " << word;
  return {};
}

std::vector<int> TShellTest::WindowVersions(const TOrvella2Form1& form) {
  std::vector<int> versions;
  for (TBibleForm1* window : form.BibleWindows())
    versions.push_back(window->Bible->VersionNo);
  return versions;
}

TShellTest::TPositions TShellTest::WindowPositions(const TOrvella2Form1& form) {
  TPositions positions;
  for (TBibleForm1* window : form.BibleWindows())
    positions.push_back({window->Book, window->Chapter, window->Verse});
  return positions;
}

std::string TShellTest::IniText() const {
  return ReadFileBytes(program.IniFile());
}

// A line starting with '[' switches `inside`. Lines without '=' are skipped, and duplicate keys
// are kept in order. For "[A]\r\nx = 1\r\n[B]\r\ny=2" and section "A", the result is {"x"}.
std::vector<std::string> SectionKeys(const std::string& iniText, const std::string& section) {
  std::vector<std::string> keys;
  std::istringstream in(iniText);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (!line.empty() && line[0] == '[') {
      inside = line == "[" + section + "]";
      continue;
    }
    const size_t eq = line.find('=');
    if (inside && eq != std::string::npos) keys.push_back(Trim(line.substr(0, eq)));
  }
  return keys;
}

std::vector<std::string> SectionNames(const std::string& iniText) {
  std::vector<std::string> names;
  std::istringstream in(iniText);
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    // The size check skips "[]", so each name has at least one character.
    if (line.size() > 2 && line[0] == '[' && line.back() == ']')
      names.push_back(line.substr(1, line.size() - 2));
  }
  return names;
}
