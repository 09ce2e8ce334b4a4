// SPDX-License-Identifier: GPL-2.0-or-later
#include "MessageList.h"

#include <gtest/gtest.h>

#include "CapturePrompts.h"
#include "TempDir.h"

namespace {

// "Речник" and "РЕЧНИК" in Windows-1251.
constexpr char kLowerKey[] = "\xF0\xE5\xF7\xED\xE8\xEA";
constexpr char kUpperKey[] = "\xD0\xC5\xD7\xCD\xC8\xCA";

// SetText splits on line breaks, and the key is everything before the first '='. So "ORT\=Synodal
// = 1982" has key "ORT\" and keeps the later '=' in its value. Matching folds case for Cyrillic
// too: the upper-case key was stored and the lower-case key finds it. An empty value still counts
// as present, and "ORT" does not match "ORT\" as a prefix.
TEST(MessageListTest, KeysMatchWithoutRegardToCaseAndTheTextIsAllAfterTheFirstEquals) {
  TMessageList list;
  list.SetText(std::string("Options=Settings\r\n") + kUpperKey + "=Dictionary\r\n" +
               "ORT\\=Synodal = 1982\r\nRefVers=\r\n");

  EXPECT_EQ(list.Text("options"), "Settings");
  EXPECT_EQ(list.Text("OPTIONS"), "Settings");
  EXPECT_EQ(list.Text(kLowerKey), "Dictionary");
  EXPECT_EQ(list.Text("ort\\"), "Synodal = 1982");
  EXPECT_TRUE(list.Contains("RefVers"));
  EXPECT_EQ(list.Text("RefVers"), "");
  EXPECT_FALSE(list.Contains("ORT"));
  EXPECT_EQ(list.Text("Missing"), "");
}

// Bare LF line ends are accepted, and a final line without a break is still read. The lines
// without '=' are skipped. "a=second" is kept as a third entry, which is why Count is 3, but Text
// returns the first match for "a".
TEST(MessageListTest, LinesWithoutEqualsAreNoMessagesAndTheFirstOfTwoKeysWins) {
  TMessageList list;
  list.SetText("just a line\nA=first\n\na=second\nB=last line without an end");
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.Text("A"), "first");
  EXPECT_EQ(list.Text("b"), "last line without an end");
  EXPECT_FALSE(list.Contains("just a line"));
}

// LoadFromFile returns false when the path is missing or is a folder. It also empties the list, so
// contents from an earlier successful load do not survive a failed one.
TEST(MessageListTest, AFileThatCannotBeReadGivesAnEmptyList) {
  TTempDir dir;
  WriteFileBytes(dir.File("Messages.txt"), "Options=Settings\r\n");
  TMessageList list;
  ASSERT_TRUE(list.LoadFromFile(dir.File("Messages.txt")));
  EXPECT_EQ(list.Text("Options"), "Settings");

  EXPECT_FALSE(list.LoadFromFile(dir.File("missing.txt")));
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_FALSE(list.LoadFromFile(dir.Path()));  // a folder
  EXPECT_EQ(list.Count(), 0u);
}

// The program-wide list of the current interface language.
class ProgramMessagesTest : public ::testing::Test {
 protected:
  // The message list is program-wide state. Freeing it after each test stops one test's loaded
  // language from changing MessageText in the next.
  void TearDown() override { FreeMessageList(); }
  TTempDir folder;
};

// "Да" in Windows-1251.
constexpr char kYes[] = "\xC4\xE0";

// Until a list is loaded, MessageText echoes the key back, which keeps an interface readable with
// no language files. After loading, keys match without regard to case and an unknown key gives "",
// not the key.
TEST_F(ProgramMessagesTest,
       MessageTextIsTheKeyUntilALanguageIsLoadedAndEmptyForAMissingKeyAfterwards) {
  TCapturePrompts prompts;
  EXPECT_EQ(MessageText("Options"), "Options");
  EXPECT_FALSE(MessageListLoaded());

  WriteFileBytes(folder.File("Messages.txt"),
                 std::string("OPTIONS=") + kYes + "\r\nORT\\=Synodal\r\n");
  // LoadMessageList is given a folder and reads Messages.txt from inside it.
  LoadMessageList(folder.Path());
  EXPECT_TRUE(MessageListLoaded());
  EXPECT_EQ(MessageText("options"), kYes);
  EXPECT_EQ(MessageText("ort\\"), "Synodal");
  EXPECT_EQ(MessageText("BibleNotFound"), "");
  EXPECT_TRUE(prompts.Messages.empty());
}

// A failed load still counts as loaded, so every text becomes "" instead of falling back to the
// key. Exactly one prompt is shown, and it carries the full path of Messages.txt.
TEST_F(ProgramMessagesTest, AMissingMessageFileLeavesEveryTextEmptyAndSaysWhichFile) {
  TCapturePrompts prompts;
  LoadMessageList(folder.File("Nowhere"));
  EXPECT_TRUE(MessageListLoaded());
  EXPECT_EQ(MessageText("Options"), "");
  ASSERT_EQ(prompts.Messages.size(), 1u);
  EXPECT_EQ(prompts.Messages[0], "File not found: " + folder.File("Nowhere/Messages.txt"));
}

}  // namespace
