// SPDX-License-Identifier: GPL-2.0-or-later
#include "MainSettings.h"

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "TempDir.h"

namespace {

// The keys the main window writes at close, in the order of its key table.
const std::vector<std::string> CloseKeyOrder = {
    "PanelWidth",     "SplitterTop",     "CurrentVerseColor", "FoundWordColor",
    "FootntColor",    "SearchRangeType", "SearchRange",       "GlVIndex",
    "MDIChildCount",  "DifferentFonts",  "AllowChaset",       "CheckClipboard",
    "ShowAbout",      "IsDicVizible",    "IsSkylet",          "IsNoteBookOpened",
    "IsPictureShown", "HideStrong",      "ShowFinder",        "ShowLinks",
    "Speak",          "SearchText",      "SearchTextLang",    "AudioPath",
    "MaxListCount",   "TabPageIndex",    "TileMode",          "Order",
    "CmBB1Width"};

// Each test gets a fresh temporary directory, and File() names the same settings file in it on
// every call, so the TMyIniFile objects and the raw-byte helpers read and write one file.
class MainSettingsTest : public ::testing::Test {
 protected:
  std::string File() const { return dir.File("Orvella.ini"); }
  TTempDir dir;
};

}  // namespace

// The stored text holds one character per book, book k at position k - 1, and the written form
// always has exactly 87 of them. Parsing each case and writing it back shows how empty, short,
// long and odd texts are taken.
TEST(SearchRangeTest, StoredTextsReadAsBookFlags) {
  const std::string ones(87, '1');
  const std::string zeros(87, '0');
  const struct {
    std::string Stored;
    std::string Read;  // as the program writes it back
  } cases[] = {
      {"", ones},
      {ones, ones},
      {zeros, zeros},
      // Short: the missing books stay in the range.
      {"01", "01" + std::string(85, '1')},
      // Anything but "0" keeps a book in.
      {"0x0 " + std::string(83, '0'), "0101" + std::string(83, '0')},
      // Long: characters past book 87 are ignored.
      {zeros + "0000", zeros},
  };
  // Each case goes through both ParseSearchRange and SearchRangeText, so a failure can lie on
  // either side of the conversion.
  for (const auto& c : cases) {
    const std::string written = SearchRangeText(ParseSearchRange(c.Stored));
    EXPECT_EQ(written.size(), 87u) << c.Stored;
    EXPECT_EQ(written, c.Read) << c.Stored;
  }
  // The range is indexed from 1. In "01" the '0' leaves book 1 out and the '1' keeps book 2 in,
  // while book 87, past the stored text, stays in.
  const TSearchRange range = ParseSearchRange("01");
  EXPECT_FALSE(range[1]);
  EXPECT_TRUE(range[2]);
  EXPECT_TRUE(range[87]);
}

// Three windows showing versions 4, 2 and 0 become sections Bible0, Bible1 and Bible2 after the
// MainWindow section. Each holds its version as BibleHndl, and MDIChildCount counts them as 3.
TEST_F(MainSettingsTest, CloseKeysAreWrittenInTheTablesOrderWithTheWindowsInBetween) {
  TMyIniFile ini(File());
  WriteCloseValues(ini, DefaultMainWindowValues(TMainWindowDesign{}), {4, 2, 0});
  const std::string text = ReadFileBytes(File());
  EXPECT_EQ(SectionKeys(text, "MainWindow"), CloseKeyOrder);
  EXPECT_EQ(SectionNames(text),
            (std::vector<std::string>{"MainWindow", "Bible0", "Bible1", "Bible2"}));
  // The default values keep every book in the search range, so all 87 characters are '1'.
  EXPECT_EQ(ini.ReadString("MainWindow", "SearchRange", ""), std::string(87, '1'));
  EXPECT_EQ(ini.ReadInteger("Bible0", "BibleHndl", -1), 4);
  EXPECT_EQ(ini.ReadInteger("Bible1", "BibleHndl", -1), 2);
  EXPECT_EQ(ini.ReadInteger("Bible2", "BibleHndl", -1), 0);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "MDIChildCount", -1), 3);
}

// Every value written at close is changed from its default, so a field read back from the default
// rather than from the file would show up.
TEST_F(MainSettingsTest, ValuesWrittenAtCloseReadBackAsTheyWere) {
  TMainWindowValues v = DefaultMainWindowValues(TMainWindowDesign{});
  v.PanelWidth = 301;
  v.SplitterTop = 99;
  v.CurrentVerseColor = 0x123456;
  v.SearchRangeType = 2;
  v.SearchRange[51] = false;
  v.GlVIndex = 170;
  v.DifferentFonts = true;
  v.AllowChaset = false;
  v.HideStrong = true;
  v.ShowFinder = false;
  v.ShowLinks = true;
  v.Speak = true;
  v.SearchText = "\xE1\xEE\xE3 & \xEB\xFE\xE1\xEE\xE2";  // бог & любов
  v.SearchTextLang = 3;
  v.IsDicVizible = true;
  v.AudioPath = "/home/u/Аудио";
  v.MaxListCount = 50;
  v.TabPageIndex = 1;
  v.TileMode = 1;
  v.Order = 2;
  v.CmBB1Width = 180;
  TMyIniFile ini(File());
  WriteCloseValues(ini, v, {});
  // AudioFix is not one of the close keys, so it is written on its own; v.AudioFix is set below
  // only so the comparison expects it.
  ini.WriteBool("MainWindow", "AudioFix", true);

  // Reading also starts from defaults. Both ReadCreateValues and ReadShowValues are called because
  // together they fill all the compared fields.
  TMainWindowValues r = DefaultMainWindowValues(TMainWindowDesign{});
  ReadCreateValues(ini, TMainWindowDesign{}, 1000, r);
  ReadShowValues(ini, r);
  v.AudioFix = true;
  EXPECT_EQ(r.PanelWidth, v.PanelWidth);
  EXPECT_EQ(r.SplitterTop, v.SplitterTop);
  EXPECT_EQ(r.CurrentVerseColor, v.CurrentVerseColor);
  EXPECT_EQ(r.SearchRangeType, v.SearchRangeType);
  EXPECT_EQ(r.SearchRange, v.SearchRange);
  EXPECT_EQ(r.GlVIndex, v.GlVIndex);
  EXPECT_EQ(r.DifferentFonts, v.DifferentFonts);
  EXPECT_EQ(r.AllowChaset, v.AllowChaset);
  EXPECT_EQ(r.HideStrong, v.HideStrong);
  EXPECT_EQ(r.ShowFinder, v.ShowFinder);
  EXPECT_EQ(r.ShowLinks, v.ShowLinks);
  EXPECT_EQ(r.Speak, v.Speak);
  EXPECT_EQ(r.SearchText, v.SearchText);
  EXPECT_EQ(r.SearchTextLang, v.SearchTextLang);
  EXPECT_EQ(r.IsDicVizible, v.IsDicVizible);
  EXPECT_EQ(r.AudioPath, v.AudioPath);
  EXPECT_EQ(r.AudioFix, v.AudioFix);
  EXPECT_EQ(r.MaxListCount, v.MaxListCount);
  EXPECT_EQ(r.TabPageIndex, v.TabPageIndex);
  EXPECT_EQ(r.TileMode, v.TileMode);
  EXPECT_EQ(r.Order, v.Order);
  EXPECT_EQ(r.CmBB1Width, v.CmBB1Width);
}

// Each stored number is either out of its range or not a number, and each field falls back. The
// widths and the splitter take the design's values, GlVIndex takes 1 (1001 with 1000 passed),
// MaxListCount takes 200, and the type and index fields take 0.
TEST_F(MainSettingsTest, NumbersOutsideTheirRangeTakeTheirDefaults) {
  WriteFileBytes(File(),
                 "[MainWindow]\r\nPanelWidth=-5\r\nSplitterTop=abc\r\nSearchRangeType=4\r\n"
                 "GlVIndex=1001\r\nMaxListCount=-1\r\nTabPageIndex=2\r\nTileMode=7\r\n"
                 "Order=-1\r\nCmBB1Width=-150\r\n");
  const TMainWindowDesign design;
  // r is left without defaults, so the checks show that ReadCreateValues itself sets each field it
  // rejects.
  TMainWindowValues r;
  ReadCreateValues(TMyIniFile(File()), design, 1000, r);
  EXPECT_EQ(r.PanelWidth, design.PanelWidth);
  EXPECT_EQ(r.SplitterTop, design.SplitterTop);
  EXPECT_EQ(r.SearchRangeType, 0);
  EXPECT_EQ(r.GlVIndex, 1);
  EXPECT_EQ(r.MaxListCount, 200);
  EXPECT_EQ(r.TabPageIndex, 0);
  EXPECT_EQ(r.TileMode, 0);
  EXPECT_EQ(r.Order, 0);
  EXPECT_EQ(r.CmBB1Width, design.BookBoxWidth);
}

// Sections are read from Bible4 down to Bible0. The missing Bible4 gives 1, Bible3 gives 0,
// Bible2's 99 is dropped, Bible1 gives 2 and Bible0 gives 4, hence {1, 0, 2, 4}.
TEST_F(MainSettingsTest, SavedWindowsReopenFromTheHighestNumberDown) {
  WriteFileBytes(File(),
                 "[MainWindow]\r\nMDIChildCount=5\r\n[Bible0]\r\nBibleHndl=4\r\n[Bible1]\r\n"
                 "BibleHndl=2\r\n[Bible2]\r\nBibleHndl=99\r\n[Bible3]\r\nBibleHndl=0\r\n");
  // Bible4 is missing: version 1. Bible2 names no version: left out.
  EXPECT_EQ(SavedBibleWindows(TMyIniFile(File())), (std::vector<int>{1, 0, 2, 4}));
}

// A count as large as INT_MAX reopens no window at all. Rewriting with one window then resets the
// count to 1 and sets Bible0, yet Bible300 survives, so the erasing of old sections does not reach
// section 300.
TEST_F(MainSettingsTest, ADamagedWindowCountReopensNothingAndErasesABoundedNumber) {
  WriteFileBytes(File(),
                 "[MainWindow]\r\nMDIChildCount=2147483647\r\n[Bible0]\r\nBibleHndl=3\r\n"
                 "[Bible300]\r\nBibleHndl=3\r\n");
  TMyIniFile ini(File());
  EXPECT_TRUE(SavedBibleWindows(ini).empty());
  WriteBibleWindows(ini, {6});
  EXPECT_EQ(ini.ReadInteger("Bible0", "BibleHndl", -1), 6);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "MDIChildCount", -1), 1);
  EXPECT_TRUE(ini.SectionExists("Bible300"));
}

// Writing three windows and then one leaves only Bible0, holding the newer version. Bible1 and
// Bible2 are removed, while the unrelated Other section and its key stay.
TEST_F(MainSettingsTest, FewerWindowsThanLastTimeEraseTheOldSections) {
  TMyIniFile ini(File());
  ini.WriteString("Other", "Key", "kept");
  WriteBibleWindows(ini, {4, 2, 0});
  WriteBibleWindows(ini, {2});
  const std::string text = ReadFileBytes(File());
  EXPECT_EQ(SectionNames(text), (std::vector<std::string>{"Other", "MainWindow", "Bible0"}));
  EXPECT_EQ(ini.ReadInteger("Bible0", "BibleHndl", -1), 2);
  EXPECT_EQ(ini.ReadString("Other", "Key", ""), "kept");
}

// The second constructor argument, true, opens the file as read-only media, and neither
// WriteCloseValues nor WriteBibleWindows may change a byte of it.
TEST_F(MainSettingsTest, ReadOnlyMediaWriteNothing) {
  const std::string before = "[MainWindow]\r\nMDIChildCount=2\r\n[Bible0]\r\nBibleHndl=1\r\n";
  WriteFileBytes(File(), before);
  TMyIniFile ini(File(), true);
  WriteCloseValues(ini, DefaultMainWindowValues(TMainWindowDesign{}), {3});
  WriteBibleWindows(ini, {});
  EXPECT_EQ(ReadFileBytes(File()), before);
}
