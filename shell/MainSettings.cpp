// SPDX-License-Identifier: GPL-2.0-or-later
#include "MainSettings.h"

#include <algorithm>

#include "VersionTable.h"

namespace {

// Both ends count: InRangeOr(1, 0, 1, 0) is 1, InRangeOr(7, 0, 1, 0) is 0.
int InRangeOr(int value, int low, int high, int def) {
  return value >= low && value <= high ? value : def;
}

// A negative stored size takes the default and zero is kept: reading -5 with a default of 230
// gives 230.
int Size(const TMyIniFile& ini, std::string_view key, int def) {
  const int value = ini.ReadInteger(MainSection, key, def);
  return value >= 0 ? value : def;
}

}  // namespace

// Element 0 stays false because there is no book 0; SearchRangeText and ParseSearchRange never
// touch it.
TSearchRange FullSearchRange() {
  TSearchRange range;
  range.fill(true);
  range[0] = false;
  return range;
}

// Book b goes to character b - 1, and every character is overwritten, since the length equals
// MaxBookNo. A range without only book 2 gives "1011…", ones to the end.
std::string SearchRangeText(const TSearchRange& range) {
  std::string text(SearchRangeLength, '1');
  for (int book = 1; book <= MaxBookNo; ++book)
    text[static_cast<size_t>(book - 1)] = range[static_cast<size_t>(book)] ? '1' : '0';
  return text;
}

// The loop stops at the text's end or at book MaxBookNo, whichever comes first. "01" takes book 1
// out and leaves book 2 and every later book in; an empty text gives the full range.
TSearchRange ParseSearchRange(std::string_view text) {
  TSearchRange range = FullSearchRange();
  for (int book = 1; book <= MaxBookNo && static_cast<size_t>(book) <= text.size(); ++book)
    range[static_cast<size_t>(book)] = text[static_cast<size_t>(book - 1)] != '0';
  return range;
}

// Only the three sizes come from the design; every other value keeps the struct's own default.
TMainWindowValues DefaultMainWindowValues(const TMainWindowDesign& design) {
  TMainWindowValues values;
  values.PanelWidth = design.PanelWidth;
  values.SplitterTop = design.SplitterTop;
  values.CmBB1Width = design.BookBoxWidth;
  return values;
}

// Each key falls back to the value DefaultMainWindowValues gives, so a missing key and a missing
// file agree.
void ReadCreateValues(const TMyIniFile& ini, const TMainWindowDesign& design,
                      int standardVerseCount, TMainWindowValues& v) {
  const std::string_view s = MainSection;
  v.PanelWidth = Size(ini, "PanelWidth", design.PanelWidth);
  v.SplitterTop = Size(ini, "SplitterTop", design.SplitterTop);
  v.CurrentVerseColor = ini.ReadColor(s, "CurrentVerseColor", 0x008000);
  v.FoundWordColor = ini.ReadColor(s, "FoundWordColor", 0x0000FF);
  v.FootntColor = ini.ReadColor(s, "FootntColor", 0xFF0000);
  v.SearchRangeType = InRangeOr(ini.ReadInteger(s, "SearchRangeType", 0), 0, 3, 0);
  v.SearchRange = ParseSearchRange(ini.ReadString(s, "SearchRange", ""));
  // The top of the range is at least 1, so a standard verse count of 0 still allows index 1. With
  // a count of 3, a stored 5 becomes 1.
  v.GlVIndex = InRangeOr(ini.ReadInteger(s, "GlVIndex", 1), 1, std::max(standardVerseCount, 1), 1);
  v.DifferentFonts = ini.ReadBool(s, "DifferentFonts", false);
  v.AllowChaset = ini.ReadBool(s, "AllowChaset", true);
  v.CheckClipboard = ini.ReadBool(s, "CheckClipboard", true);
  v.ShowAbout = ini.ReadBool(s, "ShowAbout", true);
  v.HideStrong = ini.ReadBool(s, "HideStrong", false);
  v.ShowFinder = ini.ReadBool(s, "ShowFinder", true);
  v.ShowLinks = ini.ReadBool(s, "ShowLinks", false);
  v.Speak = ini.ReadBool(s, "Speak", false);
  v.AudioPath = ini.ReadString(s, "AudioPath", "");
  v.MaxListCount = Size(ini, "MaxListCount", 200);
  v.TabPageIndex = InRangeOr(ini.ReadInteger(s, "TabPageIndex", 0), 0, 1, 0);
  v.TileMode = InRangeOr(ini.ReadInteger(s, "TileMode", 0), 0, 1, 0);
  v.Order = InRangeOr(ini.ReadInteger(s, "Order", 0), 0, 2, 0);
  v.CmBB1Width = Size(ini, "CmBB1Width", design.BookBoxWidth);
}

// These are taken as stored, without range checks.
void ReadShowValues(const TMyIniFile& ini, TMainWindowValues& v) {
  const std::string_view s = MainSection;
  v.AudioFix = ini.ReadBool(s, "AudioFix", false);
  v.SearchText = ini.ReadString(s, "SearchText", "");
  v.SearchTextLang = ini.ReadInteger(s, "SearchTextLang", 0);
  v.IsDicVizible = ini.ReadBool(s, "IsDicVizible", false);
  v.IsSkylet = ini.ReadBool(s, "IsSkylet", false);
  v.IsNoteBookOpened = ini.ReadBool(s, "IsNoteBookOpened", false);
  v.IsPictureShown = ini.ReadBool(s, "IsPictureShown", false);
}

// With writes disabled nothing is written, the Bible window sections included. AudioFix is not
// among the keys written.
void WriteCloseValues(TMyIniFile& ini, const TMainWindowValues& v,
                      const std::vector<int>& windowVersions) {
  if (ini.WritesDisabled()) return;
  const std::string_view s = MainSection;
  ini.WriteInteger(s, "PanelWidth", v.PanelWidth);
  ini.WriteInteger(s, "SplitterTop", v.SplitterTop);
  ini.WriteColor(s, "CurrentVerseColor", v.CurrentVerseColor);
  ini.WriteColor(s, "FoundWordColor", v.FoundWordColor);
  ini.WriteColor(s, "FootntColor", v.FootntColor);
  ini.WriteInteger(s, "SearchRangeType", v.SearchRangeType);
  ini.WriteString(s, "SearchRange", SearchRangeText(v.SearchRange));
  ini.WriteInteger(s, "GlVIndex", v.GlVIndex);
  WriteBibleWindows(ini, windowVersions);
  ini.WriteBool(s, "DifferentFonts", v.DifferentFonts);
  ini.WriteBool(s, "AllowChaset", v.AllowChaset);
  ini.WriteBool(s, "CheckClipboard", v.CheckClipboard);
  ini.WriteBool(s, "ShowAbout", v.ShowAbout);
  ini.WriteBool(s, "IsDicVizible", v.IsDicVizible);
  ini.WriteBool(s, "IsSkylet", v.IsSkylet);
  ini.WriteBool(s, "IsNoteBookOpened", v.IsNoteBookOpened);
  ini.WriteBool(s, "IsPictureShown", v.IsPictureShown);
  ini.WriteBool(s, "HideStrong", v.HideStrong);
  ini.WriteBool(s, "ShowFinder", v.ShowFinder);
  ini.WriteBool(s, "ShowLinks", v.ShowLinks);
  ini.WriteBool(s, "Speak", v.Speak);
  ini.WriteString(s, "SearchText", v.SearchText);
  ini.WriteInteger(s, "SearchTextLang", v.SearchTextLang);
  ini.WriteString(s, "AudioPath", v.AudioPath);
  ini.WriteInteger(s, "MaxListCount", v.MaxListCount);
  ini.WriteInteger(s, "TabPageIndex", v.TabPageIndex);
  ini.WriteInteger(s, "TileMode", v.TileMode);
  ini.WriteInteger(s, "Order", v.Order);
  ini.WriteInteger(s, "CmBB1Width", v.CmBB1Width);
}

// Window 3 gives "Bible3".
std::string BibleSection(int window) {
  return "Bible" + std::to_string(window);
}

void SaveBibleWindow(TMyIniFile& ini, std::string_view section, int versionNo) {
  ini.WriteInteger(section, "BibleHndl", versionNo);
}

// A negative count also gives no windows, since the loop starts below 0. Example: a count of 3
// with Bible0 = 2, Bible1 = 5 and no BibleHndl in Bible2 gives 1, 5, 2, so version 2, saved
// topmost, opens last.
std::vector<int> SavedBibleWindows(const TMyIniFile& ini) {
  // A count no user reaches is damage: nothing is reopened rather than hundreds of windows.
  int count = ini.ReadInteger(MainSection, "MDIChildCount", 0);
  if (count > MaxSavedBibleWindows) count = 0;
  std::vector<int> versions;
  for (int i = count - 1; i >= 0; --i) {
    const int version = ini.ReadInteger(BibleSection(i), "BibleHndl", 1);
    if (version >= 0 && version < VersionCount) versions.push_back(version);
  }
  return versions;
}

// The old count is read before the new one is written, so the sections of windows no longer open
// are erased. Five saved windows followed by two now erase Bible0 to Bible4 and write Bible0 and
// Bible1. A negative old count erases nothing.
void WriteBibleWindows(TMyIniFile& ini, const std::vector<int>& topmostFirst) {
  if (ini.WritesDisabled()) return;
  const int stale =
      std::min(ini.ReadInteger(MainSection, "MDIChildCount", 0), MaxSavedBibleWindows);
  for (int i = 0; i < stale; ++i)
    ini.EraseSection(BibleSection(i));
  ini.WriteInteger(MainSection, "MDIChildCount", static_cast<int>(topmostFirst.size()));
  for (size_t i = 0; i < topmostFirst.size(); ++i)
    SaveBibleWindow(ini, BibleSection(static_cast<int>(i)), topmostFirst[i]);
}
