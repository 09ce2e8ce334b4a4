// SPDX-License-Identifier: GPL-2.0-or-later
// The link tree file's lines: levels, names and links read, written and read again.
#include "LinkTreeFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
