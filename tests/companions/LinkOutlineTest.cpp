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

// Tests of TLinkOutline, a tree of links read from and written back to a text file. Each line
// holds a title, a bar, then the link, and leading tabs give the line's depth. The fixture writes
// raw bytes to a temporary file and loads them, Select picks a node by its position, and
// TRecordingBoxes records the error boxes. The checks run a load, edits through InsertLink,
// EditNode and DeleteSelected, then a save, and compare the file's exact bytes. This shows when
// the file is rewritten, in what line-end form, and what happens to lines the loader could not
// read.
class LinkOutlineTest : public ::testing::Test {
 protected:
  std::string File() const { return dir.File("LinkTree.txt"); }
  void Load(const std::string& text) {
    WriteFileBytes(File(), text);
    tree.LoadFromFile(File());
  }
  // Counts from 1 in the iterator's order, where each parent comes before its children. A number
  // beyond the node count leaves the current item unchanged.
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
  // A position past the last node gives an empty link.
  EXPECT_EQ(tree.LinkOf(3), "");
  tree.SaveToFile(File());
  EXPECT_EQ(ReadFileBytes(File()), text);
}

TEST_F(LinkOutlineTest, ADeleteAsTheOnlyChangeRewritesTheFileAndBarsInLinksSurvive) {
  // Only the first bar splits title from link, so a link keeps any later bars; "c|||" has the link
  // "||". Select(2) picks the child b.
  Load("a|http://x/?q=1|2\r\n\tb|\r\n\tc|||\r\nd|e\r\n");
  Select(2);
  tree.DeleteSelected();
  EXPECT_TRUE(tree.Modified);
  tree.SaveToFile(File());
  // Deleting b is the only change, and it is enough to rewrite the whole file, here with CR LF
  // line ends.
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
  // On save the unread lines follow the tree unchanged, so the added node z is written before
  // them.
  EXPECT_EQ(ReadFileBytes(File()), "a|1\r\nz|9\r\n\t\t\tb|2\r\nc|3\r\n");
}

TEST_F(LinkOutlineTest, InsertAddAndAddChildPlaceTheNewNode) {
  Load("a|\r\nb|\r\n");
  Select(2);
  // Insert places the new node before the selected one and selects it. Add then appends after it
  // at the same level.
  tree.InsertLink("before b", "", TLinkOutline::Insert);
  EXPECT_EQ(tree.SelectedText(), "before b");
  tree.InsertLink("last", "", TLinkOutline::Add);
  // AddChild puts the node under the selected one and expands that parent. Bars are removed from
  // the title and CR LF from the link, which gives "childbar|xy".
  tree.InsertLink("child|bar", "x\r\ny", TLinkOutline::AddChild);
  EXPECT_TRUE(tree.Selected()->parent()->isExpanded());
  tree.SaveToFile(File());
  EXPECT_EQ(ReadFileBytes(File()), "a|\r\nbefore b|\r\nb|\r\nlast|\r\n\tchildbar|xy\r\n");

  tree.EditNode("childbar", "");
  tree.Modified = false;
  // Editing a node to the values it already has leaves Modified false. Only a real change to the
  // link sets it.
  tree.EditNode("childbar", "");
  EXPECT_FALSE(tree.Modified);
  tree.EditNode("childbar", "y");
  EXPECT_TRUE(tree.Modified);
  EXPECT_EQ(tree.SelectedLink(), "y");
}

TEST_F(LinkOutlineTest, AFolderNeverOpensItsLink) {
  Load("folder|folder link\r\n\tleaf|leaf link\r\n");
  std::vector<std::string> opened;
  // Records each link the tree asks to open; returning true reports the open as done.
  tree.OpenReference = [&](const std::string& link) {
    opened.push_back(link);
    return true;
  };
  Select(1);
  tree.OpenLink();
  // Node 1 has a child, so OpenLink ignores its link. The leaf's link is opened.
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
    // truncate extends the file with zeros up to the size. The loader reads the zeros as one
    // over-long line and keeps it unread.
    ASSERT_EQ(::truncate(File().c_str(), static_cast<off_t>(c.Size)), 0);
    tree.LoadFromFile(File());
    EXPECT_EQ(tree.NodeCount(), c.Read ? 1 : 0);
    ASSERT_EQ(boxes.Errors.size(), 1u);
    // Either way there is one error, and it names the file's path.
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
  // A missing file gives no error, and saving an empty, unchanged tree does not create it.
  EXPECT_FALSE(FileExists(File()));
  EXPECT_TRUE(boxes.Errors.empty());
}

}  // namespace
