// SPDX-License-Identifier: GPL-2.0-or-later
#include "MyIniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "EngineErrors.h"
#include "TempDir.h"

namespace {

// Lists the names in a folder, sorted because directory_iterator gives no fixed order. The tests
// use it to prove that no temporary file is left behind after a write.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Each read goes back to the file, with nothing cached between calls. That is why b sees a's
// write, and a sees b's, without any reload call.
TEST(MyIniFileTest, AWriteReachesTheFileAtOnceAndOtherObjectsSeeIt) {
  TTempDir dir;
  std::string name = dir.File("Orvella.ini");
  TMyIniFile a(name);
  TMyIniFile b(name);
  // Reading a file that does not exist gives the default and must not create the file.
  EXPECT_EQ(b.ReadInteger("MainWindow", "Top", -1), -1);  // b has read the missing file

  a.WriteInteger("MainWindow", "Top", 5);
  EXPECT_EQ(ReadFileBytes(name), "[MainWindow]\r\nTop=5\r\n");
  EXPECT_EQ(b.ReadInteger("MainWindow", "Top", -1), 5);

  b.WriteString("ORT\\Font", "FontName", "Arial");
  EXPECT_EQ(a.ReadString("ORT\\Font", "FontName", ""), "Arial");
  // A section not yet in the file is appended at the end, using CRLF line ends because the file
  // was created with them.
  EXPECT_EQ(ReadFileBytes(name), "[MainWindow]\r\nTop=5\r\n[ORT\\Font]\r\nFontName=Arial\r\n");

  // A change made by another program is seen too.
  WriteFileBytes(name, "[MainWindow]\r\nTop=12345\r\n");
  EXPECT_EQ(a.ReadInteger("MainWindow", "Top", -1), 12345);
  EXPECT_FALSE(a.ValueExists("ORT\\Font", "FontName"));
}

// Section and key names fold ASCII case on both reads and writes.
TEST(MyIniFileTest, SectionsAndKeysCompareWithoutRegardToCase) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  WriteFileBytes(name, "[MainWindow]\r\nShowFinder=1\r\n");
  TMyIniFile ini(name);
  EXPECT_TRUE(ini.ReadBool("MAINWINDOW", "showfinder", false));
  EXPECT_TRUE(ini.SectionExists("mainwindow"));
  EXPECT_TRUE(ini.ValueExists("mainWindow", "SHOWFINDER"));

  // The line already there is updated in its own spelling; no second line appears.
  ini.WriteBool("mainwindow", "SHOWFINDER", false);
  // Only the value changes; the key keeps the spelling already in the file. WriteBool stores false
  // as 0.
  EXPECT_EQ(ReadFileBytes(name), "[MainWindow]\r\nShowFinder=0\r\n");
  // Only ASCII letters fold: Cyrillic names differing in case are different names.
  ini.WriteString("\xC1\xE8\xE1\xEB\xE8\xFF", "K", "1");  // Библия
  EXPECT_EQ(ini.ReadString("\xE1\xE8\xE1\xEB\xE8\xFF", "K", "none"), "none");
}

// A rewrite keeps every line it does not touch byte for byte, including comments, stray text and
// blank lines. New lines follow the file's own LF ends, and the unterminated last line gets a
// break when a line is added after it.
TEST(MyIniFileTest, RewritingKeepsCommentsUnknownLinesOrderAndLineFeeds) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  WriteFileBytes(name,
                 "; written by hand\n"
                 "[B]\n"
                 "  Key = some value  \n"
                 "a line without an equals sign\n"
                 "Other=2\n"
                 "\n"
                 "[A]\n"
                 "X=1");  // no line break at the end
  TMyIniFile ini(name);
  // Spaces around the key and value are trimmed on reading, but the line itself is written back
  // untouched.
  EXPECT_EQ(ini.ReadString("B", "Key", ""), "some value");
  EXPECT_EQ(ini.ReadSection("B"), (std::vector<std::string>{"Key", "Other"}));

  // The new key goes right after the last key line of B, before the blank line that separates the
  // sections.
  ini.WriteString("B", "New", "n");
  ini.WriteInteger("A", "X", 3);
  EXPECT_EQ(ReadFileBytes(name),
            "; written by hand\n"
            "[B]\n"
            "  Key = some value  \n"
            "a line without an equals sign\n"
            "Other=2\n"
            "New=n\n"
            "\n"
            "[A]\n"
            "X=3\n");
}

// A write that changes nothing must not replace the file. The inode check proves no new file was
// renamed over it. This covers an equal value, an absent key, an absent section and an empty list
// for an absent section.
TEST(MyIniFileTest, WritingWhatIsAlreadyThereLeavesTheFileAlone) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  WriteFileBytes(name, "[S]\r\nK=1\r\n");
  struct stat before {};
  ASSERT_EQ(::stat(name.c_str(), &before), 0);
  TMyIniFile ini(name);
  ini.WriteInteger("S", "K", 1);
  ini.DeleteKey("S", "Absent");
  ini.EraseSection("Absent");
  ini.WriteList("AbsentList", {});
  struct stat after {};
  ASSERT_EQ(::stat(name.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  // Nothing to do on a missing file creates no file either.
  TMyIniFile missing(dir.File("missing.ini"));
  missing.DeleteKey("S", "K");
  missing.EraseSection("S");
  EXPECT_FALSE(FileExists(dir.File("missing.ini")));
}

// With the second constructor argument true, every writer must leave an existing file byte for
// byte and must not create a missing one.
TEST(MyIniFileTest, WithWritesDisabledNoOperationChangesTheFile) {
  TTempDir dir;
  const std::string original = "[MainWindow]\r\nTop=1\r\n[ORTBookMarks]\r\nJohn 3:16=\r\n";
  const std::vector<std::pair<const char*, std::function<void(TMyIniFile&)>>> writes = {
      {"WriteString", [](TMyIniFile& f) { f.WriteString("MainWindow", "Top", "9"); }},
      {"WriteInteger", [](TMyIniFile& f) { f.WriteInteger("New", "K", 9); }},
      {"WriteBool", [](TMyIniFile& f) { f.WriteBool("MainWindow", "B", true); }},
      {"WriteFloat", [](TMyIniFile& f) { f.WriteFloat("MainWindow", "F", 1.5); }},
      {"WriteColor", [](TMyIniFile& f) { f.WriteColor("MainWindow", "C", 0xFF); }},
      {"WriteFont", [](TMyIniFile& f) { f.WriteFont("MainWindow", TFontSpec{}); }},
      {"WriteList", [](TMyIniFile& f) { f.WriteList("ORTBookMarks", {"a"}); }},
      {"EraseSection", [](TMyIniFile& f) { f.EraseSection("MainWindow"); }},
      {"DeleteKey", [](TMyIniFile& f) { f.DeleteKey("MainWindow", "Top"); }},
      {"WritePlacement",
       [](TMyIniFile& f) {
         f.WritePlacement("MainWindow", {0, 1, 2, 3, 4});
       }},
  };
  for (const auto& [what, write] : writes) {
    std::string name = dir.File("Orvella.ini");
    WriteFileBytes(name, original);
    TMyIniFile ini(name, true);
    EXPECT_TRUE(ini.WritesDisabled());
    write(ini);
    EXPECT_EQ(ReadFileBytes(name), original) << what;

    std::string missing = dir.File("missing.ini");
    TMyIniFile none(missing, true);
    write(none);
    EXPECT_FALSE(FileExists(missing)) << what;
  }
  // Only the original file remains: no missing.ini was created and no temporary file was left by
  // any disabled write.
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Orvella.ini"});
}

// The whole text must parse as a finite number, with either comma or point as the decimal mark.
// Trailing junk, NaN, infinity, hex and an overflow such as 1e999 all give the default.
TEST(MyIniFileTest, ReadFloatTakesCommaOrPointAndFallsBackToTheDefault) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  const std::vector<std::pair<std::string, double>> cases = {
      {"1,5", 1.5}, {"1.5", 1.5},  {"-2,25", -2.25}, {"+3", 3.0},    {"1e3", 1000.0},
      {"", 7.0},    {"abc", 7.0},  {"1,5x", 7.0},    {"1.2.3", 7.0}, {"nan", 7.0},
      {"inf", 7.0}, {"0x10", 7.0}, {"1e999", 7.0},   {"+-1", 7.0},
  };
  for (const auto& [text, expected] : cases) {
    WriteFileBytes(name, "[S]\r\nF=" + text + "\r\n");
    EXPECT_EQ(TMyIniFile(name).ReadFloat("S", "F", 7.0), expected) << '"' << text << '"';
  }
  EXPECT_EQ(TMyIniFile(name).ReadFloat("S", "Missing", 7.0), 7.0);

  TMyIniFile ini(name);
  // WriteFloat uses a point and the shortest text that reads back as the same double, so 0.1
  // round-trips exactly.
  ini.WriteFloat("S", "F", 1.5);
  EXPECT_EQ(ReadFileBytes(name), "[S]\r\nF=1.5\r\n");
  ini.WriteFloat("S", "F", 0.1);
  EXPECT_EQ(ini.ReadFloat("S", "F", 0), 0.1);
}

// Decimal accepts a sign and surrounding spaces. 0x hex is case-insensitive and limited to 32
// bits, which are reinterpreted as signed, so 0xFFFFFFFF reads -1. Anything that overflows, has
// trailing junk or uses a $ prefix gives the default.
TEST(MyIniFileTest, IntegersReadDecimalAndHexAndGiveTheDefaultForAnythingElse) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  const std::vector<std::pair<std::string, int>> cases = {
      {"42", 42},
      {"-7", -7},
      {"+3", 3},
      {" 5 ", 5},
      {"0x1F", 31},
      {"0XfF", 255},
      {"0xFFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"", -99},
      {"0x", -99},
      {"0x-5", -99},
      {"12abc", -99},
      {"99999999999", -99},
      {"0x100000000", -99},
      {"1.5", -99},
      {"$FF", -99},
  };
  for (const auto& [text, expected] : cases) {
    WriteFileBytes(name, "[S]\r\nI=" + text + "\r\n");
    EXPECT_EQ(TMyIniFile(name).ReadInteger("S", "I", -99), expected) << '"' << text << '"';
  }

  WriteFileBytes(name, "[S]\r\nB1=2\r\nB0=0\r\nBad=yes\r\nC=-16777201\r\n");
  TMyIniFile ini(name);
  // Any nonzero integer is true. Text that is not an integer gives the default, whichever default
  // it is.
  EXPECT_TRUE(ini.ReadBool("S", "B1", false));
  EXPECT_FALSE(ini.ReadBool("S", "B0", true));
  EXPECT_TRUE(ini.ReadBool("S", "Bad", true));
  EXPECT_FALSE(ini.ReadBool("S", "Bad", false));
  // Colours are stored as signed decimals and read back as unsigned 32-bit values. For example,
  // -16777201 + 2^32 = 4278190095 = 0xFF00000F.
  EXPECT_EQ(ini.ReadColor("S", "C", 0), 0xFF00000Fu);
  // Writing goes the other way: 0x00FF8040 is stored as 16744512, and 0xFF00000F as -16777201.
  ini.WriteColor("S", "C", 0x00FF8040);
  ini.WriteColor("S", "D", 0xFF00000F);
  EXPECT_EQ(ReadFileBytes(name), "[S]\r\nB1=2\r\nB0=0\r\nBad=yes\r\nC=16744512\r\nD=-16777201\r\n");
  EXPECT_EQ(ini.ReadColor("S", "D", 0), 0xFF00000Fu);
}

// A list is stored as one "item=" line per entry, in order. ReadSection returns the keys in file
// order, and "AB" folds onto "Ab", so only the first of the two is returned.
TEST(MyIniFileTest, ListsKeepTheirOrderAndAShorterListReplacesALongerOne) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  TMyIniFile ini(name);
  ini.WriteInteger("MainWindow", "Top", 1);
  const std::vector<std::string> longList = {"\xC9\xEE\xE0\xED 3:16", "Gen 1:1", "Ps 23:1", "Ab",
                                             "AB"};
  ini.WriteList("ORTBookMarks", longList);
  // This write lands in MainWindow before the list section, not after it.
  ini.WriteInteger("MainWindow", "Left", 2);
  EXPECT_EQ(ini.ReadSection("ortbookmarks"),
            (std::vector<std::string>{"\xC9\xEE\xE0\xED 3:16", "Gen 1:1", "Ps 23:1", "Ab"}));

  // Writing a list replaces the whole section, so no entries from the longer list survive.
  ini.WriteList("ORTBookMarks", {"Ps 23:1", "Gen 1:1"});
  EXPECT_EQ(ReadFileBytes(name),
            "[MainWindow]\r\nTop=1\r\nLeft=2\r\n[ORTBookMarks]\r\nPs 23:1=\r\nGen 1:1=\r\n");
  EXPECT_EQ(TMyIniFile(name).ReadSection("ORTBookMarks"),
            (std::vector<std::string>{"Ps 23:1", "Gen 1:1"}));

  // An empty list removes the section and its header line entirely.
  ini.WriteList("ORTBookMarks", {});
  EXPECT_FALSE(ini.SectionExists("ORTBookMarks"));
  EXPECT_TRUE(ini.ReadSection("ORTBookMarks").empty());
  EXPECT_EQ(ReadFileBytes(name), "[MainWindow]\r\nTop=1\r\nLeft=2\r\n");
}

// WriteFont stores five keys. The style is the bit set, so fsBold|fsItalic gives 3, and the colour
// 0x00FF0000 is stored as 16711680.
TEST(MyIniFileTest, FontsRoundTripAndAMissingStyleReadsAsPlain) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  TMyIniFile ini(name);
  TFontSpec font{"Times New Roman", 14, fsBold | fsItalic, RUSSIAN_CHARSET, 0x00FF0000};
  ini.WriteFont("MainWindow", font);
  EXPECT_EQ(ReadFileBytes(name),
            "[MainWindow]\r\nFontName=Times New Roman\r\nFontSize=14\r\nFontStyle=3\r\n"
            "CharSet=204\r\nFontColor=16711680\r\n");
  TFontSpec read;
  TMyIniFile(name).ReadFont("MainWindow", read);
  EXPECT_EQ(read, font);

  // Missing keys keep the font's own values, except the style.
  TFontSpec current{"Verdana", 10, fsUnderline, GREEK_CHARSET, 0x123456};
  // ReadFont overwrites only the fields whose keys exist, except the style, which is reset to
  // plain when its key is missing.
  ini.ReadFont("Absent", current);
  EXPECT_EQ(current, (TFontSpec{"Verdana", 10, 0, GREEK_CHARSET, 0x123456}));
}

TEST(MyIniFileTest, AMaximisedWindowKeepsThePositionOfItsLastNormalClose) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  TMyIniFile ini(name);
  ini.WritePlacement("DicForm", {0, 10, 20, 300, 400});
  // Saving in state 2 writes only WindowState. The position keys from the earlier normal save stay
  // in the file.
  ini.WritePlacement("DicForm", {2, 0, 0, 1920, 1080});
  EXPECT_EQ(ReadFileBytes(name),
            "[DicForm]\r\nWindowState=2\r\nTop=10\r\nLeft=20\r\nWidth=300\r\nHeight=400\r\n");

  TFormPlacement p{0, 1, 2, 3, 4};
  // While maximised, ReadPlacement returns false and reads only the state, leaving the position
  // fields as they were.
  EXPECT_FALSE(ini.ReadPlacement("DicForm", p));
  EXPECT_EQ(p.WindowState, 2);
  EXPECT_EQ(p.Top, 1);  // maximised: the position is not read

  // A later start that is not maximised gets the old position back.
  WriteFileBytes(name, "[DicForm]\r\nWindowState=0\r\nTop=10\r\nLeft=20\r\nWidth=300\r\n");
  p = {2, 1, 2, 3, 4};
  // True means the state is normal and a position was stored. Each missing key keeps the window's
  // own value.
  EXPECT_TRUE(ini.ReadPlacement("DicForm", p));
  EXPECT_EQ(p.WindowState, 0);
  EXPECT_EQ(p.Top, 10);
  EXPECT_EQ(p.Left, 20);
  EXPECT_EQ(p.Width, 300);
  EXPECT_EQ(p.Height, 4);  // missing: the window's own value

  // No stored position: the window keeps its values and is centred; a state out of range is
  // ignored.
  WriteFileBytes(name, "[DicForm]\r\nWindowState=7\r\n");
  p = {1, 5, 6, 7, 8};
  // State 7 is outside the accepted range, so the window keeps state 1. No position keys exist, so
  // the result is false.
  EXPECT_FALSE(ini.ReadPlacement("DicForm", p));
  EXPECT_EQ(p.WindowState, 1);
  EXPECT_EQ(p.Top, 5);
}

// Reads on an unwritable path still fall back to defaults. Every kind of write throws EWriteError,
// and its message names the full path.
TEST(MyIniFileTest, AFileThatCannotBeWrittenRaisesWriteErrorWithItsName) {
  TTempDir dir;
  // Running as root ignores permissions: a path below a regular file can never be created.
  WriteFileBytes(dir.File("plain"), "not a folder");
  std::string name = dir.File("plain/Orvella.ini");
  TMyIniFile ini(name);
  EXPECT_EQ(ini.ReadInteger("MainWindow", "Top", 3), 3);
  try {
    ini.WriteInteger("MainWindow", "Top", 1);
    FAIL() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + name);
  }
  EXPECT_THROW(ini.WriteList("L", {"a"}), EWriteError);
  EXPECT_THROW(ini.WritePlacement("F", {}), EWriteError);
}

// A folder at the file's path reads as empty. A write fails rather than replacing the folder,
// leaves the folder's contents alone and removes its own temporary file.
TEST(MyIniFileTest, SomethingElseInTheFilesPlaceIsNeitherReadNorReplaced) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  std::filesystem::create_directory(name);
  WriteFileBytes(name + "/inside", "kept");
  TMyIniFile ini(name);
  EXPECT_EQ(ini.ReadString("S", "K", "def"), "def");
  EXPECT_THROW(ini.WriteString("S", "K", "v"), EWriteError);
  EXPECT_EQ(ReadFileBytes(name + "/inside"), "kept");
  // The temporary file of the failed write is gone.
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"x.ini"});

  std::string fifo = dir.File("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TMyIniFile pipe(fifo);
  // A FIFO must not block the read, which would happen if it were opened as a regular file.
  EXPECT_EQ(pipe.ReadString("S", "K", "def"), "def");  // returns at once
  EXPECT_THROW(pipe.WriteString("S", "K", "v"), EWriteError);
}

// The reader tolerates all of the following. A BOM before the first header. NUL bytes inside keys
// and values. A 200000-byte line. A header without ']', which does not start a section. An empty
// key. The section named "". A header with spaces and trailing text, which is read by its trimmed
// name.
TEST(MyIniFileTest, MalformedContentIsToleratedAndKeptAsItIs) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  const std::string junk = std::string("\xEF\xBB\xBF[First]\r\nA=1\r\n") + "no equals sign\r\n" +
                           std::string("N\0L=x\0y\r\n", 9) + std::string(200000, 'z') + "\r\n" +
                           "[unterminated\r\n"
                           "B=2\r\n"
                           "=empty key\r\n"
                           "[]\r\n"
                           "C=3\r\n"
                           "\x80\xFF\x01=\xC0\r\n"
                           "\r\r\n"
                           "[Second\r\n"
                           "[ Spaced ] trailing junk\r\n"
                           "D = 4\r\n";
  WriteFileBytes(name, junk);
  TMyIniFile ini(name);
  EXPECT_EQ(ini.ReadInteger("First", "A", 0), 1);
  EXPECT_EQ(ini.ReadString("First", std::string("N\0L", 3), ""), std::string("x\0y", 3));
  EXPECT_EQ(ini.ReadInteger("First", "B", 0), 2);  // "[unterminated" is no section
  EXPECT_EQ(ini.ReadString("First", "", "def"), "empty key");
  EXPECT_EQ(ini.ReadInteger("", "C", 0), 3);
  EXPECT_EQ(ini.ReadString("", "\x80\xFF\x01", ""), "\xC0");
  EXPECT_EQ(ini.ReadInteger("Spaced", "D", 0), 4);
  EXPECT_FALSE(ini.SectionExists("Second"));

  // The new key is appended after D's line, and every earlier byte, however malformed, stays as it
  // was.
  ini.WriteInteger("Spaced", "E", 5);
  EXPECT_EQ(ReadFileBytes(name), junk + "E=5\r\n");
}

// Line breaks in written values and list entries are stored encoded. They cannot start new lines
// or sections, and they decode back on reading.
TEST(MyIniFileTest, ALineBreakInAWrittenValueCannotAddLinesAndReadsBack) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  TMyIniFile ini(name);
  ini.WriteString("S", "K", "a\r\n[MainWindow]\nTop=1");
  ini.WriteList("L", {"x\n[Evil]", "y"});
  EXPECT_FALSE(ini.SectionExists("MainWindow"));
  EXPECT_FALSE(ini.SectionExists("Evil"));
  EXPECT_EQ(ini.ReadString("S", "K", ""), "a\r\n[MainWindow]\nTop=1");
  EXPECT_EQ(ini.ReadSection("L"), (std::vector<std::string>{"x\n[Evil]", "y"}));
}

// Every text must survive both as a list key and as a value, including text that looks like a
// section, comment, '=' or '%' syntax, a NUL, and leading or trailing blanks.
TEST(MyIniFileTest, EveryValueAndListLineReadsBackAsWritten) {
  TTempDir dir;
  const std::string name = dir.File("x.ini");
  const std::vector<std::string> texts = {"[x]",
                                          ";not a comment",
                                          "a=b",
                                          "=",
                                          "[",
                                          " blank before",
                                          "blank after ",
                                          "\tTab",
                                          "%41",
                                          "%",
                                          "100%",
                                          "",
                                          "\x01\x7F\xFF",
                                          std::string("nul\0inside", 10),
                                          "\"quoted\"",
                                          "\xC9\xEE\xE0\xED 3:16"};
  {
    TMyIniFile ini(name);
    ini.WriteList("L", texts);
    for (size_t k = 0; k < texts.size(); ++k)
      ini.WriteString("V", "K" + std::to_string(k), texts[k]);
  }
  const TMyIniFile ini(name);
  EXPECT_EQ(ini.ReadSection("L"), texts);
  EXPECT_EQ(ini.ReadSection("V").size(), texts.size());  // no line became a section or comment
  for (size_t k = 0; k < texts.size(); ++k)
    EXPECT_EQ(ini.ReadString("V", "K" + std::to_string(k), "default"), texts[k]) << k;
  // What reads back as it stands is stored as it stands.
  const std::string file = ReadFileBytes(name);
  // Plain text that needs no escaping is written unencoded.
  EXPECT_NE(file.find("\r\n\xC9\xEE\xE0\xED 3:16=\r\n"), std::string::npos);
  EXPECT_NE(file.find("=\"quoted\"\r\n"), std::string::npos);
}

// Only a value that could have come from a write is decoded, as D and the key "[x]" show. A
// malformed '%' sequence such as "%zz" or "%4" reads back exactly as typed.
TEST(MyIniFileTest, AHandWrittenPercentValueThatIsNoStoredFormReadsAsItStands) {
  TTempDir dir;
  const std::string name = dir.File("x.ini");
  WriteFileBytes(name, "[S]\r\nA=%zz\r\nB=%4\r\nC=%41%42\r\nD=%%20x\r\n%%5Bx]=\r\n");
  const TMyIniFile ini(name);
  EXPECT_EQ(ini.ReadString("S", "A", ""), "%zz");
  EXPECT_EQ(ini.ReadString("S", "B", ""), "%4");
  EXPECT_EQ(ini.ReadString("S", "C", ""), "%41%42");  // "AB" would be stored as it stands
  EXPECT_EQ(ini.ReadString("S", "D", ""), " x");
  EXPECT_EQ(ini.ReadSection("S"), (std::vector<std::string>{"A", "B", "C", "D", "[x]"}));
}

// Inside a batch, writes change only the object's in-memory copy. The outermost Commit replaces
// the file once, and an inner batch's Commit writes nothing. EraseSection("S") drops Old and A,
// leaving L and then F.
TEST(MyIniFileTest, ABatchOfWritesReplacesTheFileOnceWhenItIsCommitted) {
  TTempDir dir;
  const std::string name = dir.File("x.ini");
  WriteFileBytes(name, "[S]\r\nOld=1\r\n");
  TMyIniFile ini(name);
  const TMyIniFile other(name, true);
  {
    TMyIniFile::TBatch batch(ini);
    ini.WriteInteger("S", "A", 1);
    ini.WriteList("L", {"x", "y"});
    {
      TMyIniFile::TBatch inner(ini);  // only the outermost batch writes
      ini.WritePlacement("F", {0, 1, 2, 3, 4});
      inner.Commit();
    }
    ini.EraseSection("S");
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 0);  // the object sees its own writes
    EXPECT_EQ(ini.ReadInteger("F", "Width", 0), 3);
    EXPECT_EQ(ReadFileBytes(name), "[S]\r\nOld=1\r\n");  // the file does not, yet
    // A second object reads the disk, so it still sees the old contents mid-batch.
    EXPECT_EQ(other.ReadInteger("S", "Old", 0), 1);
    batch.Commit();
  }
  EXPECT_EQ(ReadFileBytes(name),
            "[L]\r\nx=\r\ny=\r\n[F]\r\nWindowState=0\r\nTop=1\r\nLeft=2\r\nWidth=3\r\n"
            "Height=4\r\n");
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"x.ini"});
}

// A batch destroyed without Commit, here by an exception, throws away its pending writes, and the
// object reads the disk again.
TEST(MyIniFileTest, ABatchStoppedByAnErrorOrAFailedCommitWritesNothing) {
  TTempDir dir;
  const std::string name = dir.File("x.ini");
  WriteFileBytes(name, "[S]\r\nK=1\r\n");
  TMyIniFile ini(name);
  try {
    TMyIniFile::TBatch batch(ini);
    ini.WriteInteger("S", "K", 2);
    ini.WriteInteger("S", "New", 3);
    throw std::runtime_error("the run stops here");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ReadFileBytes(name), "[S]\r\nK=1\r\n");
  EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);  // read again from the disk
  EXPECT_FALSE(ini.ValueExists("S", "New"));

  WriteFileBytes(dir.File("plain"), "not a folder");
  TMyIniFile unwritable(dir.File("plain/x.ini"));
  TMyIniFile::TBatch batch(unwritable);
  unwritable.WriteInteger("S", "K", 2);
  // A Commit that fails throws and also discards the pending changes, so the object's view matches
  // the unchanged disk.
  EXPECT_THROW(batch.Commit(), EWriteError);
  EXPECT_FALSE(unwritable.ValueExists("S", "K"));
}

// When a section or key name occurs twice, reads use the first section of that name and the first
// line of the key.
TEST(MyIniFileTest, KeysAndSectionsAreDeletedAndFoundByExistence) {
  TTempDir dir;
  std::string name = dir.File("x.ini");
  WriteFileBytes(name,
                 "[A]\r\nK=1\r\nk=2\r\nL=3\r\n[Empty]\r\n[B]\r\nK=4\r\n[a]\r\nK=5\r\nM=6\r\n");
  TMyIniFile ini(name);
  // Reads look in the first section of a name only.
  EXPECT_EQ(ini.ReadInteger("A", "K", 0), 1);
  EXPECT_FALSE(ini.ValueExists("A", "M"));
  EXPECT_FALSE(ini.SectionExists("Empty"));  // a section exists when it holds a key
  EXPECT_FALSE(ini.SectionExists("Absent"));

  // Both "K" and "k" lines are removed, because the name folds case.
  ini.DeleteKey("A", "K");  // every line of the key goes, so the key is gone
  EXPECT_FALSE(ini.ValueExists("A", "K"));
  EXPECT_TRUE(ini.ValueExists("A", "L"));
  EXPECT_EQ(ini.ReadInteger("B", "K", 0), 4);

  // Both [A] and [a] are removed, but [Empty] stays because it is a different name.
  ini.EraseSection("a");  // both sections of the name
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_EQ(ReadFileBytes(name), "[Empty]\r\n[B]\r\nK=4\r\n");
}

// The write goes to the symlink's target. The link itself stays a link, the target keeps mode
// 0640, and no temporary file is left in the folder.
TEST(MyIniFileTest, ReplacingTheFileKeepsItsPermissionsAndSymbolicLink) {
  TTempDir dir;
  std::string real = dir.File("real.ini");
  std::string link = dir.File("Orvella.ini");
  WriteFileBytes(real, "[S]\r\nK=1\r\n");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  std::filesystem::create_symlink(real, link);

  TMyIniFile ini(link);
  ini.WriteInteger("S", "K", 2);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(real), "[S]\r\nK=2\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"Orvella.ini", "real.ini"}));
}

namespace {

// A file of `size` bytes that begins with `head` and is zeros after it, without writing them.
void WriteSparseFile(const std::string& name, std::string_view head, int64_t size) {
  WriteFileBytes(name, head);
  // Extending with truncate creates the zero bytes without writing them, so files near the size
  // limit are cheap to make.
  ASSERT_EQ(::truncate(name.c_str(), static_cast<off_t>(size)), 0);
}

off_t FileSize(const std::string& name) {
  struct stat st {};
  // Returns -1 when stat fails, so a missing file never matches a real size.
  return ::stat(name.c_str(), &st) == 0 ? st.st_size : -1;
}

}  // namespace

TEST(MyIniFileTest, AFileOverTheSizeLimitIsNeitherReadNorReplaced) {
  // "New=1" and the line break the last line gets take 9 bytes.
  const int64_t max = MaxSettingsFileSize;
  // Sizes at max-9, max and max+1. The 9 bytes come from 2 for the CRLF added to the trailing zero
  // line plus 7 for "New=1\r\n". So only max-9 can take the write.
  for (const int64_t size : {max - 9, max, max + 1}) {
    TTempDir dir;
    const std::string name = dir.File("Orvella.ini");
    const std::string head = "[S]\r\nK=v\r\n";
    WriteSparseFile(name, head, size);
    TMyIniFile ini(name);
    EXPECT_EQ(ini.TooLarge(), size > max) << size;
    EXPECT_EQ(ini.ReadString("S", "K", "def"), size <= max ? "v" : "def") << size;
    if (size + 9 <= max) {
      // Written back with its lines as they were and the one key more.
      ini.WriteString("S", "New", "1");
      EXPECT_EQ(FileSize(name), size + 9);
      EXPECT_EQ(TMyIniFile(name).ReadString("S", "New", "def"), "1");
      continue;
    }
    // A write that would take the file past the limit, or one to a file already past it, fails
    // as on a full disk, and the file stays as it is.
    EXPECT_THROW(ini.WriteString("S", "New", "1"), EWriteError) << size;
    {
      TMyIniFile::TBatch batch(ini);
      // A file already over the limit rejects even a batched write at once. A file at the limit
      // takes batched writes in memory, but the Commit that would grow it past the limit throws.
      if (size > max) {
        EXPECT_THROW(ini.WriteString("S", "K", "w"), EWriteError);
      } else {
        ini.WriteString("S", "K", "w");
        ini.WriteString("S", "New", "1");
        EXPECT_THROW(batch.Commit(), EWriteError);
      }
    }
    EXPECT_EQ(FileSize(name), size);
    EXPECT_EQ(ReadFileBytes(name).substr(0, head.size()), head);
    // After the failure the object reads the unchanged disk: "v" at or under the limit, the
    // default over it.
    EXPECT_EQ(ini.ReadString("S", "K", "def"), size <= max ? "v" : "def") << size;
  }
}

// A key or value longer than MaxSettingsTextLength reads as if it were absent. ReadString gives
// the default, ReadInteger gives the default, and ReadSection leaves out a key that is too long.
TEST(MyIniFileTest, ATextOverTheLengthLimitReadsAsTheDefaultAndIsNeverCopied) {
  const size_t max = MaxSettingsTextLength;
  const struct {
    const char* What;
    std::string Line;
    std::string Value;  // ReadString's answer for key "K", default "def"
    std::vector<std::string> Keys;
  } cases[] = {
      {"a value at the limit", "K=" + std::string(max, 'v'), std::string(max, 'v'), {"K"}},
      {"a value over it", "K=" + std::string(max + 1, 'v'), "def", {"K"}},
      {"a value of 5 MB", "K=" + std::string(5 << 20, 'v'), "def", {"K"}},
      {"a value whose % form is over it", "K=%" + std::string(max + 1, 'v') + "%0A", "def", {"K"}},
      {"a key (a list line) at the limit",
       std::string(max, 'k') + "=",
       "def",
       {std::string(max, 'k')}},
      {"a key over it", std::string(max + 1, 'k') + "=", "def", {}},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    const std::string name = dir.File("Orvella.ini");
    WriteFileBytes(name, "[S]\r\n" + c.Line + "\r\n");
    TMyIniFile ini(name);
    EXPECT_EQ(ini.ReadString("S", "K", "def"), c.Value) << c.What;
    EXPECT_EQ(ini.ReadInteger("S", "K", 7), 7) << c.What;
    EXPECT_EQ(ini.ReadSection("S"), c.Keys) << c.What;
  }
  // A version's font is read from the main window's section and written to its own: a font name
  // too long is not copied, and the file keeps its size but for the few keys added.
  TTempDir dir;
  const std::string name = dir.File("Orvella.ini");
  WriteFileBytes(name,
                 "[MainWindow]\r\nFontName=" + std::string(5 << 20, 'f') + "\r\nFontSize=14\r\n");
  const off_t before = FileSize(name);
  TMyIniFile ini(name);
  TFontSpec font;
  font.Name = "Default";
  // The overlong FontName is skipped and "Default" is kept, while FontSize is still read.
  // WriteFont then stores only the short name, so the file grows by fewer than 200 bytes.
  ini.ReadFont("MainWindow", font);
  EXPECT_EQ(font.Name, "Default");
  EXPECT_EQ(font.Size, 14);
  ini.WriteFont("ORT\\Font", font);
  EXPECT_LT(FileSize(name), before + 200);

  // Texts written longer than the limit are cut to it, so that they read back.
  ini.WriteString("W", "K", std::string(max + 5, 'a') + "\n");
  EXPECT_EQ(ini.ReadString("W", "K", "def"), std::string(max, 'a'));
  ini.WriteList("L", {std::string(max + 5, 'b'), "c"});
  EXPECT_EQ(ini.ReadSection("L"), (std::vector<std::string>{std::string(max, 'b'), "c"}));
  EXPECT_EQ(TMyIniFile(name).ReadString("W", "K", "def"), std::string(max, 'a'));
}
