// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A program folder with a small standard structure, the abbreviation table and three Bulgarian
// versions (0 "ORT", 2 "Veren", 4 "Tzrg"), the engine's questions and the message boxes
// recorded, and the program started over it on demand.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "FramePart.h"
#include "MyIniFile.h"
#include "Orvella40.h"
#include "RecordingBoxes.h"
#include "TestProgram.h"

class QPoint;
class TBibleRichEdit1;
class TOrvella2Form1;

// Writes the files of the program folder below into `dir` (ending in '/').
void WriteShellProgramFolder(const std::string& dir);

class TShellTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Starts the program and shows the main window, as the program start does.
  std::unique_ptr<TOrvellaProgram> Start(bool runningFromCd = false);
  // Closes the main window (saving its state) and ends the program.
  void CloseAndEnd(std::unique_ptr<TOrvellaProgram>& started);

  // Opens a Bible window of each version, topmost last, in a main window of 900 by 700 pixels.
  static void OpenWindows(TOrvella2Form1& form, std::initializer_list<int> versions);
  // Where the first occurrence of `word` stands in the view, scrolled to its current verse.
  static QPoint WordPosition(TBibleRichEdit1& view, const std::string& word);

  // The versions of the open Bible windows, topmost first.
  static std::vector<int> WindowVersions(const TOrvella2Form1& form);
  // Book, chapter and verse of each open Bible window, topmost first.
  using TPositions = std::vector<std::array<int, 3>>;
  static TPositions WindowPositions(const TOrvella2Form1& form);

  std::string IniText() const;
  // The settings file as another program would read it now.
  TMyIniFile Ini() const { return TMyIniFile(program.IniFile(), true); }

  TTestProgram program;
  TRecordingPrompts prompts;
  TRecordingBoxes boxes;
};

// The key names of a section of an ini text, in file order.
std::vector<std::string> SectionKeys(const std::string& iniText, const std::string& section);
// The names of the sections of an ini text, in file order.
std::vector<std::string> SectionNames(const std::string& iniText);
