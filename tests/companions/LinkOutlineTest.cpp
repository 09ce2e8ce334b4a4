// SPDX-License-Identifier: GPL-2.0-or-later
#include "LinkOutline.h"

#include <gtest/gtest.h>

#include <QTreeWidgetItemIterator>

#include <unistd.h>

#include <filesystem>

#include "LinkTreeFile.h"
#include "QtText.h"
#include "RecordingBoxes.h"
#include "TempDir.h"

namespace {

TEST(LinkTreeFileTest, LinesGiveLevelsNamesAndLinks) {
  const struct {
    const char* Name;
    std::string Text;
    std::vector<TLinkLine> Lines;
    bool Error;
  } cases[] = {
      {"tabs and blanks",
       "a|x\r\n\tb|y|z\r\n \tc|\r\n d\r\ne|",
       {{1, "a", "x"}, {2, "b", "y|z"}, {3, "c", ""}, {2, "d", ""}, {1, "e", ""}},
       false},
      {"LF and CR alone, empty lines skipped",
       "a|1\n\n\tb|2\rc|3",
       {{1, "a", "1"}, {2, "b", "2"}, {1, "c", "3"}},
       false},
      {"a jump of two levels",
       "a|1\r\n\tb|2\r\n\t\t\tc|3\r\nd|4\r\n",
       {{1, "a", "1"}, {2, "b", "2"}},
       true},
      {"a first line one level deep", "\ta|1\r\n", {}, true},
      {"nothing", "", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLinkTreeText tree = ReadLinkTree(c.Text);
    EXPECT_EQ(tree.Lines, c.Lines);
    EXPECT_EQ(!tree.Error.empty(), c.Error);
    // Written and read again: the same nodes, and the same lines left unread.
    const TLinkTreeText again = ReadLinkTree(WriteLinkTree(tree.Lines) + tree.Unread);
    EXPECT_EQ(again.Lines, tree.Lines);
    EXPECT_EQ(again.Unread, tree.Unread);
  }
  EXPECT_EQ(ReadLinkTree("a|1\r\n\tb|2\r\n\t\t\tc|3\r\nd|4\r\n").Unread, "\t\t\tc|3\r\nd|4\r\n");

  // Nesting deeper than MaxLinkLevel stops the reading too.
  std::string deep;
  for (int level = 1; level <= MaxLinkLevel + 5; ++level)
    deep += std::string(static_cast<size_t>(level - 1), '\t') + "x|\r\n";
  const TLinkTreeText tree = ReadLinkTree(deep);
  EXPECT_EQ(tree.Lines.size(), static_cast<size_t>(MaxLinkLevel));
  EXPECT_FALSE(tree.Error.empty());
}

TEST(LinkTreeFileTest, ALineOverTheLengthLimitStopsTheReadingAndIsKept) {
  const size_t max = MaxLinkLineLength;
  const std::string link(max - 2, 'l');  // "n|" and the link: the longest line
  const struct {
    const char* Name;
    std::string Line;  // the second line, after "a|1"
    bool Read;
  } cases[] = {
      {"at the limit", "\tn|" + link, true},
      {"one over it", "\tn|" + link + "l", false},
      {"no bar: the bar a rewrite adds counts", "\tn" + link + "l", false},
      {"no bar, within the limit with the bar", "\tn" + link, true},
      {"megabytes", "\t" + std::string(2u << 20, 'x'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string text = "a|1\r\n" + c.Line + "\r\nb|2\r\n";
    const TLinkTreeText tree = ReadLinkTree(text);
    EXPECT_EQ(tree.Lines.size(), c.Read ? 3u : 1u);
    EXPECT_EQ(tree.Error.empty(), c.Read);
    if (!c.Read) {
      EXPECT_EQ(tree.Unread, text.substr(5));
    }
    // Written and read again: the same nodes and the same lines left unread.
    const TLinkTreeText again = ReadLinkTree(WriteLinkTree(tree.Lines) + tree.Unread);
    EXPECT_EQ(again.Lines, tree.Lines);
    EXPECT_EQ(again.Unread, tree.Unread);
  }
}

TEST(LinkTreeFileTest, NamesThatWouldChangeTheTreeAreMended) {
  EXPECT_EQ(WriteLinkTree({{1, " \ta|b\r\nc", "x|y\r\nz"}, {2, "d", ""}}),
            "ab"
            "c|x|yz\r\n\td|\r\n");
}

class LinkOutlineTest : public ::testing::Test {
 protected:
  std::string File() const { return dir.File("LinkTree.txt"); }
  void Load(const std::string& text) {
    WriteFileBytes(File(), text);
    tree.LoadFromFile(File());
  }
  void Select(int i) {
    int n = 0;
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
      if (++n == i) tree.setCurrentItem(*it);
  }

  TTempDir dir;
  TRecordingBoxes boxes;
  TLinkOutline tree;
};

TEST_F(LinkOutlineTest, ATreeLoadedAndClosedUnchangedIsNotRewritten) {
  // Written with LF alone: a rewrite would bring CR LF.
  const std::string text = "Евангелия|\n\tЙоан 3:16|\xc9\xee\xe0\xed 3:16\n";
  Load(text);
  EXPECT_EQ(tree.NodeCount(), 2);
  EXPECT_EQ(tree.LinkOf(2), "\xc9\xee\xe0\xed 3:16");
  EXPECT_EQ(tree.LinkOf(3), "");
  tree.SaveToFile(File());
  EXPECT_EQ(ReadFileBytes(File()), text);
}

TEST_F(LinkOutlineTest, ADeleteAsTheOnlyChangeRewritesTheFileAndBarsInLinksSurvive) {
  Load("a|http://x/?q=1|2\r\n\tb|\r\n\tc|||\r\nd|e\r\n");
  Select(2);
  tree.DeleteSelected();
  EXPECT_TRUE(tree.Modified);
  tree.SaveToFile(File());
  EXPECT_EQ(ReadFileBytes(File()), "a|http://x/?q=1|2\r\n\tc|||\r\nd|e\r\n");
  tree.LoadFromFile(File());
  EXPECT_EQ(tree.LinkOf(1), "http://x/?q=1|2");
  EXPECT_EQ(tree.LinkOf(2), "||");
}

TEST_F(LinkOutlineTest, ATwoLevelJumpStopsTheLoadingAndItsLinesAreKept) {
  Load("a|1\r\n\t\t\tb|2\r\nc|3\r\n");
  EXPECT_EQ(tree.NodeCount(), 1);
  ASSERT_EQ(boxes.Errors.size(), 1u);
  EXPECT_TRUE(boxes.Errors[0].contains(QStringLiteral("line 2")));
  Select(1);
  tree.InsertLink("z", "9", TLinkOutline::Add);
  tree.SaveToFile(File());
  EXPECT_EQ(ReadFileBytes(File()), "a|1\r\nz|9\r\n\t\t\tb|2\r\nc|3\r\n");
}

TEST_F(LinkOutlineTest, InsertAddAndAddChildPlaceTheNewNode) {
  Load("a|\r\nb|\r\n");
  Select(2);
  tree.InsertLink("before b", "", TLinkOutline::Insert);
  EXPECT_EQ(tree.SelectedText(), "before b");
  tree.InsertLink("last", "", TLinkOutline::Add);
  tree.InsertLink("child|bar", "x\r\ny", TLinkOutline::AddChild);
  EXPECT_TRUE(tree.Selected()->parent()->isExpanded());
  tree.SaveToFile(File());
  EXPECT_EQ(ReadFileBytes(File()), "a|\r\nbefore b|\r\nb|\r\nlast|\r\n\tchildbar|xy\r\n");

  tree.EditNode("childbar", "");
  tree.Modified = false;
  tree.EditNode("childbar", "");
  EXPECT_FALSE(tree.Modified);
  tree.EditNode("childbar", "y");
  EXPECT_TRUE(tree.Modified);
  EXPECT_EQ(tree.SelectedLink(), "y");
}

TEST_F(LinkOutlineTest, AFolderNeverOpensItsLink) {
  Load("folder|folder link\r\n\tleaf|leaf link\r\n");
  std::vector<std::string> opened;
  tree.OpenReference = [&](const std::string& link) {
    opened.push_back(link);
    return true;
  };
  Select(1);
  tree.OpenLink();
  EXPECT_TRUE(opened.empty());
  Select(2);
  tree.OpenLink();
  EXPECT_EQ(opened, std::vector<std::string>{"leaf link"});
}

TEST_F(LinkOutlineTest, AFileOverTheSizeLimitIsNotReadAndNeverReplaced) {
  const struct {
    int64_t Size;
    bool Read;
  } cases[] = {{MaxLinkTreeFileSize, true}, {MaxLinkTreeFileSize + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    boxes.Errors.clear();
    // A node, then zeros to the size (a sparse file), which read as one line too long: kept.
    WriteFileBytes(File(), "a|1\r\n");
    ASSERT_EQ(::truncate(File().c_str(), static_cast<off_t>(c.Size)), 0);
    tree.LoadFromFile(File());
    EXPECT_EQ(tree.NodeCount(), c.Read ? 1 : 0);
    ASSERT_EQ(boxes.Errors.size(), 1u);
    EXPECT_EQ(boxes.Errors[0].contains(Utf8Text(File())), true);
    Select(1);
    tree.InsertLink("z", "9", TLinkOutline::Add);
    tree.SaveToFile(File());
    // Read: the new node is written before the lines left unread. Too large: left as it is.
    EXPECT_EQ(std::filesystem::file_size(File()),
              static_cast<uintmax_t>(c.Size + (c.Read ? 5 : 0)));
    EXPECT_EQ(ReadFileBytes(File()).substr(0, 10),
              c.Read ? "a|1\r\nz|9\r\n" : std::string("a|1\r\n\0\0\0\0\0", 10));
  }
}

TEST_F(LinkOutlineTest, AMissingFileGivesAnEmptyTreeAndNoFile) {
  tree.LoadFromFile(File());
  EXPECT_EQ(tree.NodeCount(), 0);
  tree.SaveToFile(File());
  EXPECT_FALSE(FileExists(File()));
  EXPECT_TRUE(boxes.Errors.empty());
}

}  // namespace
