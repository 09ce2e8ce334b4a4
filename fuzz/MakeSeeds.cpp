// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the seed corpus of every fuzz target from the test fixtures, in the targets' input form
// (files joined by PartSeparator, then operations): one folder per target below the folder given.
// The seeds are committed (fuzz/seeds); run this after a target's input form changes.
//
// usage: fuzz_seeds FOLDER

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "BibleUnit.h"
#include "CommentaryFiles.h"
#include "DataSetWriter.h"
#include "FuzzSupport.h"
#include "IndexFixture.h"
#include "RecordFixture.h"
#include "RecordJournal.h"
#include "SearchDataSets.h"
#include "WordListFixture.h"

namespace {

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first `count` lines of a file, so that seeds stay small.
std::string FirstLines(const std::string& name, int count) {
  const std::string text = ReadFile(name);
  size_t end = 0;
  for (int k = 0; k < count && end != std::string::npos; ++k)
    end = text.find('\n', end == 0 ? 0 : end + 1);
  return end == std::string::npos ? text : text.substr(0, end + 1);
}

// A literal with the zero bytes it holds.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

class TSeeds {
 public:
  explicit TSeeds(std::string folder) : folder_(std::move(folder)) {}

  void Add(const std::string& target, const std::string& input) {
    const std::string dir = folder_ + "/" + target;
    std::filesystem::create_directories(dir);
    const std::string name = dir + "/seed-" + std::to_string(++counts_[target]);
    std::ofstream(name, std::ios::binary) << input;
  }
  void Add(const std::string& target, const std::vector<std::string>& parts) {
    Add(target, JoinParts(parts));
  }

 private:
  std::string folder_;
  std::map<std::string, int> counts_;
};

TDataSet PsalmsSet() {
  TDataSet set;
  set.Books = {{1, "Битие", "Битие", "Бит", {5, 4}},
               {22, "Псалми", "Псалми", "Пс", {2, 2, 2, 2, 12}}};
  for (int k = 1; k <= 29; ++k)
    set.Verses.push_back("Стих " + std::to_string(k) + " {бележка} \\удебелен\\");
  set.Diff = "22 5 1 0 1\r\n22 5 10 0 2 the rest is skipped\r\n";
  return set;
}

// The files of a data set written by the fixtures, read back.
std::vector<std::string> DataSetFiles(const TDataSet& set, const std::vector<std::string>& names) {
  const std::string dir = ScratchDir() + "set/";
  std::filesystem::remove_all(dir);
  WriteDataSet(dir, set);
  std::vector<std::string> files;
  for (const std::string& name : names)
    files.push_back(std::filesystem::exists(dir + name) ? ReadFile(dir + name) : "");
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  TSeeds seeds(argv[1]);
  const std::string data = std::string(ORVELLA_SOURCE_DIR) + "/data/";
  const std::string ops = Bytes("\x02\x01\x05\x01\x03\x30\x00\x00\x04\x02\x07\x10\x03\x03\x01\x00");

  const TRecordPairBytes pair = RecordPairBytes({"алфа", "", "бета гама", "д", "a longer record"});
  seeds.Add("RecordPair", {pair.Pointers, pair.Data, "", ops});
  seeds.Add("RecordPair",
            {Le32s({4, 14, -1}),
             Le32(20) + UsedBlock("first") + UsedBlock("second") + FreeBlock(8, -1, 'x'), "", ops});
  TJournal journal;
  journal.DataSize = static_cast<int64_t>(pair.Data.size());
  journal.PointerSize = static_cast<int64_t>(pair.Pointers.size());
  journal.Entries = {{0, 0, pair.Data.substr(0, 10)}, {1, 4, pair.Pointers.substr(4, 4)}};
  seeds.Add("RecordPair", {pair.Pointers, pair.Data + "garbage", EncodeJournal(journal), ops});
  seeds.Add("Journal", EncodeJournal(journal));
  journal.Entries.clear();
  seeds.Add("Journal", EncodeJournal(journal));

  seeds.Add("SlotStream",
            {Le32s({0, 7, 25, -1, 1000}), Bytes("\x02\x03\x00\x07\x00\x00\x00\x01\x02")});

  const std::string ini =
      "[MainWindow]\r\nWindowState=0\r\nTop=10\r\nLeft=20\r\nWidth=800\r\nHeight=600\r\n"
      "FontName=Verdana\r\nFontSize=10\r\nFontStyle=3\r\nCharSet=204\r\nFontColor=0x00FF00\r\n"
      "SearchRange=111000\r\nZoom=1,5\r\n; a comment\r\n[ORT\\BookMarks]\r\n\xC9\xEE\xE0\xED "
      "3:16=\r\n%%5Bx]=\r\n[Hints]\r\nToolButton1=\xCD\xE0\xE7\xE0\xE4\r\n";
  seeds.Add("Settings", {ini,
                         "\x0AMainWindow\x03Top\x05value\x02\x03[x]\x02"
                         "a="});
  seeds.Add("Settings", {FirstLines(data + "English/Orvella2Form1.txt", 30), "\x05Hints"});
  // Sizes near the limits: the file one byte under, at and over its limit; texts from two bytes
  // under the length limit to one over, of a blank, a line feed and "%".
  for (const char* limits : {"\x01\x01 ", "\x02\x03\n", "\x03\x04%"})
    seeds.Add("Settings", {ini,
                           "\x0AMainWindow\x03Top\x05value\x02\x03[x]\x02"
                           "a=",
                           limits});

  seeds.Add("Messages", FirstLines(data + "Bulgarian/Messages.txt", 40));
  seeds.Add("Abbreviations", FirstLines(data + "Abrevs.txt", 60));
  seeds.Add("StandardStructure", ReadFile(data + "BibleStructure.txt"));
  seeds.Add("StandardStructure", StructureFileText(SmallStandardStructure({{22, {2, 3}}})));

  const std::vector<std::string> setFiles = {"BibleTitles.txt", "BibleStructure.csv", "_Diff_.txt",
                                             "CompactText.bin", "CompactPoint.bin"};
  std::vector<std::string> set = DataSetFiles(PsalmsSet(), setFiles);
  set.push_back(Le32s({0, -1, 3}));
  set.push_back(Le16(2) + Le16(2) + Le16(5) + Le16(1) + Le16(9));
  seeds.Add("DataSet", set);
  seeds.Add("DataSet", DataSetFiles(AlphaBetaSet(), setFiles));

  TDataSet words;
  words.Books = {{1, "Битие", "Битие", "Бит", {3, 4}}, {22, "Псалми", "Псалми", "Пс", {2, 2}}};
  words.Words = BulgarianWords();
  std::vector<std::string> wordFiles =
      DataSetFiles(words, {"WordList.txt", "WordPoint.bin", "ConcP.bin", "Conc.bin"});
  wordFiles.push_back("\xC1\xEE\xE3\n\xE2\xFF\xF0\xE0\n\xE0");
  seeds.Add("WordList", wordFiles);
  seeds.Add("VerseList", {wordFiles[3], Bytes("\x02\x00\x08\x00")});

  const std::string base = ScratchDir() + "dic";
  TDictionaryFiles dictionary(base);
  dictionary.Write(
      ByteRange(0xE0, 0xFF) + ByteRange(0xC0, 0xDF),
      {"\xE0\xE4 the first article", "\xE1\xEE\xE3, the second", "\xE2\xFF\xF0\xE0 the third"});
  seeds.Add("Dictionary", {ReadFile(dictionary.Index), ReadFile(dictionary.Pointers),
                           ReadFile(dictionary.Data), "\xE1\xEE\xE3\n\xC1\n\xFF"});

  std::string wide;
  for (char16_t c : std::u16string(u"Йоан 3:16")) {
    wide += static_cast<char>(c & 0xFF);
    wide += static_cast<char>(c >> 8);
  }
  seeds.Add("Clipboard", {"\x01", wide, ""});
  seeds.Add("Clipboard", {"\x02", "", "Gen 1:1"});
  seeds.Add("Clipboard", {Bytes("\x07\x66\x00"), wide, "Mt 5:3"});
  seeds.Add("Clipboard", {"\x18", "\xD0\x99\xD0\xBE\xD0\xB0\xD0\xBD<25> 3:16", ""});

  // The first byte chooses the search mode (and, with bit 2, a smaller search range).
  const struct {
    char Mode;
    const char* Text;
  } searches[] = {
      {0, "\xE0\xEB\xF4\xE0 \xE1\xE5\xF2\xE0"},
      {1, "\xE0\xEB\xF4\xE0+\xE3\xE0\xEC\xE0"},
      {2, "\"\xE0\xEB\xF4\xE0 \xE1\xE5\xF2\xE0\"/\xE3\xE0\xEC\xE0_\xE4\xE5\xEB\xF2\xE0"},
      {5, "(\xE0\xEB\xF4\xE0 \xE1\xE5\xF2\xE0)/\xE3\xE0\xEC\xE0"}};
  for (const auto& search : searches)
    seeds.Add("Search", std::string(1, search.Mode) + search.Text);
  for (const char* reference : {"1 \xD6\xE0\xF0 3:5", "\xE1\xE8\xF2\xE8\xE5 1",
                                "\xCC\xF2"
                                "5:3",
                                "3:16", "Gen 1:1"})
    seeds.Add("References", std::string(reference));
  seeds.Add("HistoryFile", {"1\r\n\xC1\xE8\xF2\xE8\xE5 1:1\r\n 4.54330000000000E+0004 1\r\n"
                            "\xC1\xE8\xF2\xE8\xE5 1:1\r\n 4.54331250000000E+0004 5\r\n"
                            "\xC9\xEE\xE0\xED 3:16\r\n",
                            Bytes("\x01\x07\x00\x05"
                                  "abcde\x09\x00\x00\x02")});
  seeds.Add("HistoryFile", std::vector<std::string>{"0\nbox\n-1.00000000000000E+0000 0\nx\n", ""});
  for (const char* note :
       {"{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset204 Verdana;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}\r\n\\pard\\qc \\f0\\fs20\\b\\cf1 "
        "\\u1041\\'c1\\u1086\\'ee\\u1075\\'e3\\b0\\i  \\ul e\\ulnone\\strike0\\line\\tab\\par\r\n}",
        "{\\rtf1{\\*\\generator x;}{\\info{\\title t}}{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt "
        "a}}"
        "{\\pict\\bin2 {}}\\uc2\\u-3xy\\'e0\\~\\emdash\\ldblquote{{{\\b deep}}}}}",
        "\xc1\xee\xe3 \xe5 \xeb\xfe\xe1\xee\xe2\r\n{\\plain}"})
    seeds.Add("Rtf", std::string(note));
  for (const char* tree :
       {"\xcf\xe0\xef\xea\xe0|\r\n\t\xc1\xe8\xf2\xe8\xe5 2:3|\xc1\xe8\xf2\xe8\xe5 2:3\r\n"
        "\t\t\xd1\xe0\xe9\xf2|https://example.org/?a=1|2\r\n \tx\r\n",
        "a|1\n\n\tb|2\rc|3\r\n\t\t\td|4\r\ne|5",
        // The first two bytes make the line near the length limit: one over it, of tabs.
        "\x03\ta|1\r\n\tb|2\r\n"})
    seeds.Add("LinkTree", std::string(tree));
  // Skylet's items: a chapter as Orvella sends it, a number, a macro, offsets (four bytes each).
  seeds.Add("SkyletItems",
            {"\xC1\xE8\xF2\xE8\xE5\r\n\xC3\xEB\xE0\xE2\xE0 1\r\n\r\n1 \xD2\xE5\xEA\xF1\xF2"
             "\r\n2 \xCE\xF9\xE5\r3\n",
             " +42 ", "Restore\r\nrestore\nRestore",
             Bytes("\x00\x00\x00\x00\x07\x00\x00\x00\x08\x00\x00\x00"
                   "\xFF\xFF\xFF\xFF\x40\x00\x00\x00")});
  seeds.Add("SkyletItems",
            std::vector<std::string>{"", "-2147483648", "", Bytes("\x01\x00\x00\x80")});
  for (const char* number :
       {"3", " 17\r\n", "\t000000042 ", "1234567890", "-1", "\xD2\xF0\xE8", ""})
    seeds.Add("PokedNumber", std::string(number));
  // The import dialog: a module list as orvella-cli prints it, an import's standard error.
  seeds.Add("ImportOutput",
            std::vector<std::string>{
                "BulVeren\tbible\tbg\tSynodal\tVeren,ORT,bgnew,38,Tzrg\t\xD0\x91\xD0\xB8\xD0\xB1\n"
                "Notes\tcommentary\ten\tKJV\t-\tNotes\nKJV\tbible\ten\tKJV\tKJVSN\tKing James\n",
                "progress 0 reading Gen\nimport: a note\nprogress 50 converting Exod\r\n"
                "progress 97 replacing /home/u/KJVSN\nprogress 100 done\n"});

  // Marks at 0, 5, 9 and 15 seconds for a chapter of three verses; then chapters read, estimated,
  // written and a slot inserted.
  seeds.Add("AudioMarks", std::vector<std::string>{
                              Le32s({-1, 5000, 9000, 15000}),
                              Bytes("\x00\x00\x03\xEA\x00\x00\x04\x0A\x00\x28\x00\x46\x00"
                                    "\x46\x00\x00\x00\x03\xEA\x00\x01\x01\x00\x01\x10\x00\x02"
                                    "\x05")});
  seeds.Add("UpdateReply", std::vector<std::string>{
                               "HTTP/1.0 200 OK\r\nServer: test\r\nLast-Modified: Tue, 15 Nov 1994 "
                               "08:12:31 GMT\r\nContent-Length: 1000\r\n\r\n",
                               "https://127.0.0.1:8443/download/orvella.tar.gz"});
  seeds.Add("UpdateReply", std::vector<std::string>{"HTTP/1.0 404 Not Found\r\n\r\n", "[::1]:81"});

  // A commentary of two books: a run of three verses sharing one entry, Greek text, a verse
  // without a standard place; then verses and standard places looked up.
  const TCommentaryBytes commentary = EncodeCommentary(
      "Notes", {{1, {5, 3}}, {54, {51, 25, 36}}},
      {"First.", "A run.", "perish (Greek - \xE1\xBC\x80\xCF\x80\xCF\x8C\xCE\xBB)", "No place."},
      {{{1, 1, 1}, {1, 1, 1}, 0},
       {{1, 1, 3}, {1, 1, 3}, 1},
       {{1, 1, 4}, {1, 1, 4}, 1},
       {{1, 1, 5}, {1, 1, 4}, 1},
       {{1, 2, 1}, {}, 3},
       {{2, 3, 16}, {54, 3, 16}, 2}});
  seeds.Add("Commentary", {commentary.Index, commentary.Text,
                           Bytes("\x00\x01\x01\x04\x01\x01\x01\x04\x00\x02\x03\x10\x01\x36\x03\x10"
                                 "\x00\x03\x01\x01")});
  return 0;
}
