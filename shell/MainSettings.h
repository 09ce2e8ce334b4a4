// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The main window's keys in the settings file, as plain values: what the window reads when it is
// created and first shown and writes when it closes. The window fills these values from its
// controls and applies them to its controls; the key names, defaults, ranges and the order of the
// writes live here, where tests can run them without a screen.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MyIniFile.h"
#include "StandardStructure.h"

inline constexpr std::string_view MainSection = "MainWindow";

// One flag per book number 1 to 87 (element 0 unused): the book takes part in word searches.
using TSearchRange = std::array<bool, MaxBookNo + 1>;
inline constexpr int SearchRangeLength = MaxBookNo;

// Every book in the range.
TSearchRange FullSearchRange();
// Character i is "1" when book i is in the range: always 87 characters.
std::string SearchRangeText(const TSearchRange& range);
// The stored text back into flags. A missing character (a short text) and any character other
// than "0" keep the book in the range, so a damaged value never silently leaves books out of
// searches; characters beyond the 87th are ignored.
TSearchRange ParseSearchRange(std::string_view text);

// The sizes of the main window's design, the defaults of its size keys.
struct TMainWindowDesign {
  int Width = 800;
  int Height = 600;
  int PanelWidth = 230;   // the control panel
  int SplitterTop = 220;  // the word list in the control panel
  int BookBoxWidth = 150;
};

struct TMainWindowValues {
  // Read at creation.
  int PanelWidth = 0;
  int SplitterTop = 0;
  uint32_t CurrentVerseColor = 0x008000;
  uint32_t FoundWordColor = 0x0000FF;
  uint32_t FootntColor = 0xFF0000;
  int SearchRangeType = 0;  // 0 to 3
  TSearchRange SearchRange = FullSearchRange();
  int GlVIndex = 1;
  bool DifferentFonts = false;
  bool AllowChaset = true;
  bool CheckClipboard = true;
  bool ShowAbout = true;
  bool HideStrong = false;
  bool ShowFinder = true;
  bool ShowLinks = false;
  bool Speak = false;
  std::string AudioPath;
  int MaxListCount = 200;
  int TabPageIndex = 0;  // 0 words, 1 links
  int TileMode = 0;      // 0 horizontal, 1 vertical
  int Order = 0;         // 0 to 2
  int CmBB1Width = 0;

  // Read at the first showing.
  bool IsDicVizible = false;
  bool IsSkylet = false;
  bool IsNoteBookOpened = false;
  bool IsPictureShown = false;
  std::string SearchText;  // bytes in the code page of the language SearchTextLang
  int SearchTextLang = 0;
  bool AudioFix = false;  // never written
};

// The values of a missing settings file.
TMainWindowValues DefaultMainWindowValues(const TMainWindowDesign& design);

// Reads the keys marked "create". A number outside its range (a tile mode of 7, a negative width,
// a standard index past `standardVerseCount`) takes its default.
void ReadCreateValues(const TMyIniFile& ini, const TMainWindowDesign& design,
                      int standardVerseCount, TMainWindowValues& values);
// Reads the keys marked "show" (MDIChildCount is read by SavedBibleWindows).
void ReadShowValues(const TMyIniFile& ini, TMainWindowValues& values);

// Writes every key marked "close" in the order of the main window's key table. Between "GlVIndex"
// and "DifferentFonts" come the Bible windows (WriteBibleWindows). Throws EWriteError and stops
// at the write that failed. Writes nothing while the program runs from read-only media.
void WriteCloseValues(TMyIniFile& ini, const TMainWindowValues& values,
                      const std::vector<int>& windowVersions);

// A saved count above this is damage: no window is reopened, and at close only the sections up to
// this number are erased, so that a damaged count never opens or erases without end.
inline constexpr int MaxSavedBibleWindows = 256;

// "Bible" followed by the window's number in decimal.
std::string BibleSection(int window);
// A Bible window's own key: "BibleHndl" = its version number.
void SaveBibleWindow(TMyIniFile& ini, std::string_view section, int versionNo);

// The versions of the windows open at the last close, in the order in which they are reopened:
// from the highest window number down to 0, so that the window saved topmost (number 0) opens
// last and ends on top. A missing "BibleHndl" is version 1; a version number outside 0 to 11 is
// left out; a count above MaxSavedBibleWindows gives no windows.
std::vector<int> SavedBibleWindows(const TMyIniFile& ini);

// Erases the sections "Bible0" up to the count of "MDIChildCount" still in the file, writes the new
// count and one section per window, topmost (`topmostFirst[0]`) as number 0.
void WriteBibleWindows(TMyIniFile& ini, const std::vector<int>& topmostFirst);
