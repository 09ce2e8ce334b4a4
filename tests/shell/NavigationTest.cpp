// SPDX-License-Identifier: GPL-2.0-or-later
// Navigation as plain code: the toolbar's boxes, the history, the bookmark menu and the windows
// are values here, the versions real data sets.

#include "Navigation.h"

#include <gtest/gtest.h>

#include <charconv>
#include <functional>

#include "BibleUnit.h"
#include "Cp1251.h"
#include "DataSetWriter.h"
#include "OptionValues.h"
#include "ProgramValues.h"
#include "TestProgram.h"

namespace {

// A number box as the toolbar's spin box behaves: SetValue raises its change when the text
// changes.
struct TBox : TNumberBox {
  // A new box shows "1" with a maximum of 1 until navigation sets both.
  std::string text = "1";
  int max = 1;
  std::function<void()> changed;
  bool focused = false;

  bool Empty() const override { return text.empty(); }
  // Only a text that is wholly a number counts. An empty box or "12x" reads as 1, because
  // std::from_chars stops at the first non-digit and the end check then fails.
  int Value() const override {
    int value = 1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 1;
  }
  int MaxValue() const override { return max; }
  void SetMaxValue(int value) override { max = value; }
  // FixValue changes the text without raising changed, unlike SetValue.
  void FixValue(int value) override { text = std::to_string(value); }
  // changed fires only when the text really differs, so setting the value the box already shows
  // moves nothing.
  void SetValue(int value) override {
    const std::string before = text;
    text = std::to_string(value);
    if (text != before && changed) changed();
  }
  std::string Text() const override { return text; }
  void SetFocus() override { focused = true; }
};

// Version is the number looked up in OpenedVersions. Moves counts the MoveWindow calls, so a test
// can tell whether a window followed.
struct TWindow {
  int Version = 0;
  int Book = 0, Chapter = 0, Verse = 0;
  int Moves = 0;
};

struct THistoryEntry {
  int Index;
  std::string Text;
};

// The toolbar, history, bookmark menu and windows are kept here as plain values, and
// windows.front() counts as the active window.
class TPlainHost : public TNavigationHost {
 public:
  std::vector<TWindow> windows;  // topmost first
  std::vector<std::string> books;
  int bookIndex = -1;
  TBox chapter, verse;
  std::vector<THistoryEntry> history;
  // Item 0 is the hidden entry, so menu item k + 1 holds bookmark k of the version.
  std::vector<std::string> bookmarkMenu{""};  // entry 0: the hidden one
  int backClicks = 0;

  int WindowCount() const override { return static_cast<int>(windows.size()); }
  TBible* WindowBible(int i) const override {
    // Each window's bible is looked up by its version among the opened versions on every call.
    return OpenedVersions().Find(windows.at(static_cast<size_t>(i)).Version);
  }
  void MoveWindow(int i, int book, int chapter, int verse, bool) override {
    TWindow& w = windows.at(static_cast<size_t>(i));
    w.Book = book;
    w.Chapter = chapter;
    w.Verse = verse;
    ++w.Moves;
  }
  int ActiveWindowBook() const override { return windows.front().Book; }
  int BookIndex() const override { return bookIndex; }
  void ShowBook(int index) override { bookIndex = index; }
  std::string BookText() const override {
    // A bookIndex of -1 stands for an empty book box, whose text is then empty.
    return bookIndex >= 0 ? books.at(static_cast<size_t>(bookIndex)) : std::string();
  }
  void FocusBookBox() override {}
  TNumberBox& ChapterBox() override { return chapter; }
  TNumberBox& VerseBox() override { return verse; }
  bool HistoryEmpty() const override { return history.empty(); }
  // Only the index and the text are kept; the third argument is dropped.
  void AddHistory(uint16_t index, const std::string& text, double) override {
    history.push_back({index, text});
  }
  void ClickBack() override { ++backClicks; }
  void ClickForward() override {}
  void SetBookmarkCaption(int item, const std::string& caption) override {
    bookmarkMenu.at(static_cast<size_t>(item)) = caption;
  }
  void MinimiseCompanions() override {}
  void FocusAudioPosition() override {}
  void SwitchNote(int) override {}
  // Each call records GlVIndex at that moment, so a test sees which verse was current before and
  // after a move.
  void StopPlayback() override { audio.push_back("stop at " + std::to_string(GlVIndex)); }
  void PlayCurrentVerse() override { audio.push_back("play at " + std::to_string(GlVIndex)); }
  std::vector<std::string> audio;  // the audio Bible's calls, with the current verse then
};

// The data set is built from the books alone, with one verse text per verse of every chapter,
// numbered from "text 1" across the whole version. The verse count is therefore the sum of all
// chapter sizes.
TDataSet Version(const std::vector<TDataSetBook>& books) {
  TDataSet set;
  set.Books = books;
  int count = 0;
  for (const TDataSetBook& book : books)
    for (int size : book.ChapterSizes)
      count += size;
  for (int k = 1; k <= count; ++k)
    set.Verses.push_back("text " + std::to_string(k));
  return set;
}

// Version 0: Genesis (3, 2 verses), Exodus (2), Matthew (2), Mark (2, 2); 13 verses.
// Version 2: Genesis (3, 2) only.
class NavigationTest : public ::testing::Test {
 protected:
  // Two versions are written into the program directory and version 0 is opened as the active
  // bible. The test starts with one window of version 0 at 1:1:1 and the book box on Genesis.
  void SetUp() override {
    WriteStandardStructure(program.Dir(), SmallStandardStructure({{1, {3, 2}}, {52, {2, 2}}}));
    WriteDataSet(program.Dir() + "ORT", Version({{1, "Битие", "Битие", "Бит", {3, 2}},
                                                 {2, "Изход", "Изход", "Изх", {2}},
                                                 {51, "Матей", "Матей", "Мт", {2}},
                                                 {52, "Марк", "Марк", "Мк", {2, 2}}}));
    WriteDataSet(program.Dir() + "Veren", Version({{1, "Битие", "Битие", "Бит", {3, 2}}}));
    bible = OpenedVersions().Open(0);
    ASSERT_NE(bible, nullptr);
    ActiveBible = bible;
    // The names go through Cp, as do the references passed to GoToReference, so the book box text
    // compares with them.
    host.books = {Cp("Битие"), Cp("Изход"), Cp("Матей"), Cp("Марк")};
    host.windows = {{0, 1, 1, 1, 0}};
    host.bookIndex = 0;
    // A change in either number box calls NumberBoxChange, as the toolbar's spin boxes do.
    host.chapter.changed = [this] { navigation.NumberBoxChange(); };
    host.verse.changed = [this] { navigation.NumberBoxChange(); };
  }

  // Where the toolbar is: book index, chapter, verse.
  std::tuple<int, int, int> Boxes() const {
    // Empty or non-number boxes read as 1 here.
    return {host.bookIndex, host.chapter.Value(), host.verse.Value()};
  }

  TTestProgram program;
  TBible* bible = nullptr;
  TPlainHost host;
  TNavigation navigation{host};
};

// Verse indexes count through the whole version. Genesis has 3 + 2 = 5 verses, so Exodus 1:2 is
// index 7, and Mark 2:1 follows 5 + 2 + 2 + 2 = 11 verses as index 12.
TEST_F(NavigationTest, AReferenceMovesEveryVersionAndKeepsTheCurrentVerse) {
  ASSERT_TRUE(navigation.GoToReference(Cp("Изход 1:2")));
  EXPECT_EQ(Boxes(), std::make_tuple(1, 1, 2));
  EXPECT_EQ(CurrentBook, 2);
  EXPECT_EQ(CurrentVerseIndex, 7);
  EXPECT_EQ(CurrentFullReference, Cp("Изход 1:2"));
  EXPECT_EQ(CurrentReference, Cp("Изход 1:2"));
  EXPECT_EQ(GlVIndex, StandardIndex(2, 1, 2));
  EXPECT_GT(ArrivalTime, 0);
  EXPECT_EQ(host.windows[0].Book, 2);
  EXPECT_EQ(host.windows[0].Verse, 2);
  // The first move is not recorded; the next ones are.
  EXPECT_TRUE(host.history.empty());
  // With OptAbrev on, CurrentReference uses the book's short name, while CurrentFullReference and
  // the history keep the full name.
  ProgramOptions.Options[OptAbrev] = true;
  ASSERT_TRUE(navigation.GoToReference(Cp("Марк 2")));
  EXPECT_EQ(Boxes(), std::make_tuple(3, 2, 1));
  EXPECT_EQ(CurrentReference, Cp("Мк 2:1"));
  EXPECT_EQ(CurrentFullReference, Cp("Марк 2:1"));
  ASSERT_EQ(host.history.size(), 1u);
  EXPECT_EQ(host.history[0].Text, Cp("Марк 2:1"));
  EXPECT_EQ(host.history[0].Index, 12);

  // Not understood: nothing moves.
  const int moves = host.windows[0].Moves;
  // A text that names no book returns false before any window moves or any box changes.
  EXPECT_FALSE(navigation.GoToReference("no such book"));
  EXPECT_EQ(host.windows[0].Moves, moves);
  EXPECT_EQ(Boxes(), std::make_tuple(3, 2, 1));
}

// Playback stops while the old verse is still current and restarts once GlVIndex points at the new
// one.
TEST_F(NavigationTest, TheAudioBibleStopsBeforeEveryMoveAndPlaysTheVerseAfterIt) {
  GlVIndex = 1;
  ASSERT_TRUE(navigation.GoToReference(Cp("Битие 2:2")));
  const std::string there = std::to_string(GlVIndex);
  EXPECT_EQ(host.audio, (std::vector<std::string>{"stop at 1", "play at " + there}));
  EXPECT_EQ(host.windows[0].Verse, 2);
  // A move that cannot be made stops and plays nothing new.
  host.audio.clear();
  // With the verse box empty there is no verse to go to, so only the stop happens.
  host.verse.text.clear();
  navigation.GoToCurrentVerse(true);
  EXPECT_EQ(host.audio, std::vector<std::string>{"stop at " + there});
}

// Genesis has two chapters and its chapter 2 has two verses, so 9:9 becomes 2:2. The boxes'
// maximums follow the chapter shown.
TEST_F(NavigationTest, NumbersBeyondTheBoxesAreClampedAndAnEmptyBoxMovesNothing) {
  ASSERT_TRUE(navigation.GoToReference(Cp("Битие 9:9")));
  EXPECT_EQ(Boxes(), std::make_tuple(0, 2, 2));
  EXPECT_EQ(host.chapter.max, 2);
  EXPECT_EQ(host.verse.max, 2);

  host.verse.text.clear();
  const int moves = host.windows[0].Moves;
  // Chapter 1 has three verses, so the verse maximum rises to 3, yet with the verse box empty the
  // window does not move.
  host.chapter.SetValue(1);
  EXPECT_EQ(host.verse.max, 3);  // the maximums follow; nothing else does
  EXPECT_EQ(host.windows[0].Moves, moves);
}

// SpinEdit2 steps the verse and SpinEdit1 the chapter, with Max going forward and Min going back.
// At a chapter's or book's end the step carries over, and at the version's first or last verse or
// book it stays put.
TEST_F(NavigationTest, StepsCrossChapterAndBookEndsAndStopAtTheVersionsEnds) {
  struct TStep {
    std::string from;
    void (TNavigation::*step)();
    std::tuple<int, int, int> to;
  };
  const TStep steps[] = {
      {Cp("Битие 1:3"), &TNavigation::SpinEdit2Max, {0, 2, 1}},  // next chapter
      {Cp("Битие 2:2"), &TNavigation::SpinEdit2Max, {1, 1, 1}},  // next book
      {Cp("Марк 2:2"), &TNavigation::SpinEdit2Max, {3, 2, 2}},   // the last verse stays
      {Cp("Изход 1:1"), &TNavigation::SpinEdit2Min, {0, 2, 2}},  // previous book's last verse
      {Cp("Битие 1:1"), &TNavigation::SpinEdit2Min, {0, 1, 1}},  // the first verse stays
      {Cp("Изход 1:2"), &TNavigation::SpinEdit1Min, {0, 2, 2}},  // previous book's last chapter
      {Cp("Битие 2:1"), &TNavigation::SpinEdit1Min, {0, 2, 1}},  // the first book: nothing
      {Cp("Битие 2:1"), &TNavigation::SpinEdit1Max, {1, 1, 1}},  // next book's first chapter
      {Cp("Марк 2:1"), &TNavigation::SpinEdit1Max, {3, 2, 1}},   // the last book: nothing
  };
  for (const TStep& s : steps) {
    ASSERT_TRUE(navigation.GoToReference(s.from)) << s.from;
    (navigation.*s.step)();
    EXPECT_EQ(Boxes(), s.to) << s.from;
    // The window's book number is BookOrder at the box index plus one, so for box index 1 it must
    // give Exodus's number, 2.
    EXPECT_EQ(host.windows[0].Book, bible->BookOrder[static_cast<size_t>(std::get<0>(s.to)) + 1])
        << s.from;
  }
}

TEST_F(NavigationTest, TypedDigitsWaitForEnter) {
  ASSERT_TRUE(navigation.GoToReference(Cp("Марк 1:1")));
  const int moves = host.windows[0].Moves;
  // A key other than Enter returns false and leaves the key to the box. The change it makes is no
  // move, and KeyTyped is false afterwards.
  EXPECT_FALSE(navigation.NumberBoxKeyDown(host.chapter, TBoxKey::Other));
  host.chapter.SetValue(2);  // the typed digit changes the box: no move
  EXPECT_EQ(host.windows[0].Moves, moves);
  EXPECT_FALSE(KeyTyped);
  // Enter returns true and moves to the chapter the box shows.
  EXPECT_TRUE(navigation.NumberBoxKeyDown(host.chapter, TBoxKey::Enter));
  EXPECT_EQ(host.windows[0].Chapter, 2);
  EXPECT_EQ(host.windows[0].Moves, moves + 1);

  // Page Down and Page Up set the box, which moves at once; the arrows step at once too.
  EXPECT_TRUE(navigation.NumberBoxKeyDown(host.verse, TBoxKey::PageDown));
  EXPECT_EQ(host.windows[0].Verse, 2);
  EXPECT_TRUE(navigation.NumberBoxKeyDown(host.verse, TBoxKey::PageUp));
  EXPECT_EQ(host.windows[0].Verse, 1);
  EXPECT_FALSE(navigation.NumberBoxKeyDown(host.verse, TBoxKey::Other));
  // Down returns false, and the box's following change moves the window at once.
  EXPECT_FALSE(navigation.NumberBoxKeyDown(host.verse, TBoxKey::Down));
  host.verse.SetValue(2);
  EXPECT_EQ(host.windows[0].Verse, 2);
}

// Windows are listed topmost first. Of versions 0, 2, 0 and 2, only the first window of each
// version moves, giving moves of 1, 1, 0 and 0. Version 2 must be opened so its windows have a
// bible.
TEST_F(NavigationTest, OnlyTheTopmostWindowOfEachVersionFollows) {
  ASSERT_NE(OpenedVersions().Open(2), nullptr);
  host.windows = {{0, 1, 1, 1, 0}, {2, 1, 1, 1, 0}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 0}};
  ASSERT_TRUE(navigation.GoToReference(Cp("Битие 2:2")));
  std::vector<int> moves;
  for (const TWindow& w : host.windows)
    moves.push_back(w.Moves);
  EXPECT_EQ(moves, (std::vector<int>{1, 1, 0, 0}));
}

TEST_F(NavigationTest, ABookmarkMovesForwardWithTheReaderOnly) {
  // The bookmarks belong to the version, and the menu mirrors them after the hidden entry.
  bible->Bookmarks = {Cp("Марк 1:1"), Cp("Битие 1:2")};
  host.bookmarkMenu = {"", Cp("Марк 1:1"), Cp("Битие 1:2")};
  ASSERT_TRUE(navigation.GoToReference(Cp("Битие 1:2")));
  // The reader stands on the second bookmark, so stepping to 1:3 moves that bookmark and renames
  // menu item 2.
  navigation.SpinEdit2Max();  // on to 1:3
  EXPECT_EQ(bible->Bookmarks, (std::vector<std::string>{Cp("Марк 1:1"), Cp("Битие 1:3")}));
  EXPECT_EQ(host.bookmarkMenu, (std::vector<std::string>{"", Cp("Марк 1:1"), Cp("Битие 1:3")}));
  navigation.SpinEdit2Min();  // back to 1:2: the bookmark stays at 1:3
  EXPECT_EQ(bible->Bookmarks[1], Cp("Битие 1:3"));
  ASSERT_TRUE(navigation.GoToReference(Cp("Битие 2:2")));  // a jump elsewhere: it stays too
  EXPECT_EQ(bible->Bookmarks[1], Cp("Битие 1:3"));
}

TEST_F(NavigationTest, StepsThroughTheHistoryRecordNothing) {
  ASSERT_TRUE(navigation.GoToReference(Cp("Битие 1:1")));
  ASSERT_TRUE(navigation.GoToReference(Cp("Изход 1:1")));
  ASSERT_TRUE(navigation.GoToReference(Cp("Марк 1:2")));
  // Three moves record two entries, because the first move goes unrecorded.
  ASSERT_EQ(host.history.size(), 2u);

  // After HistoryStep the next history choice records nothing. Index 6 is Exodus 1:1, the verse
  // after Genesis's 5.
  navigation.HistoryStep();
  navigation.HistoryBoxChange(6);
  EXPECT_EQ(host.windows[0].Book, 2);
  EXPECT_EQ(host.history.size(), 2u);
  // The next move is recorded again, and the verse being left goes back in at its arrival.
  navigation.HistoryBoxChange(1);
  ASSERT_EQ(host.history.size(), 4u);
  EXPECT_EQ(host.history[2].Text, Cp("Изход 1:1"));
  EXPECT_EQ(host.history[3].Text, Cp("Битие 1:1"));

  // The back button belongs to the host; Previous1Click only clicks it.
  navigation.Previous1Click();
  EXPECT_EQ(host.backClicks, 1);
}

// Going down from Genesis or Exodus lands on Matthew, and from Matthew on Mark. Going up from Mark
// lands on Matthew, and from Matthew or Exodus on Genesis. Every jump lands on 1:1.
TEST_F(NavigationTest, TheDoubleButtonsJumpBetweenTheTestaments) {
  struct TJump {
    std::string from;
    bool up;
    int to;
  };
  const TJump jumps[] = {
      {Cp("Битие 1:1"), false, 2}, {Cp("Изход 1:1"), false, 2}, {Cp("Матей 1:1"), false, 3},
      {Cp("Марк 1:1"), true, 2},   {Cp("Матей 1:1"), true, 0},  {Cp("Изход 1:1"), true, 0},
  };
  for (const TJump& j : jumps) {
    ASSERT_TRUE(navigation.GoToReference(j.from));
    navigation.DblButton3Click(j.up);
    EXPECT_EQ(Boxes(), std::make_tuple(j.to, 1, 1)) << j.from << (j.up ? " up" : " down");
  }
  // The chapter and verse buttons set the first or last number and move.
  ASSERT_TRUE(navigation.GoToReference(Cp("Марк 1:1")));
  // false picks the last number: Mark's last chapter, 2, then that chapter's last verse, 2. The
  // chapter button also focuses the chapter box.
  navigation.DblButton1Click(false);
  EXPECT_EQ(host.windows[0].Chapter, 2);
  EXPECT_TRUE(host.chapter.focused);
  navigation.DblButton2Click(false);
  EXPECT_EQ(host.windows[0].Verse, 2);
  // First1Click and First2Click set the first chapter and verse, and Last1Click and Last2Click set
  // the last ones.
  navigation.First1Click();
  navigation.First2Click();
  EXPECT_EQ(Boxes(), std::make_tuple(3, 1, 1));
  navigation.Last1Click();
  navigation.Last2Click();
  EXPECT_EQ(Boxes(), std::make_tuple(3, 2, 2));
}

TEST_F(NavigationTest, ARandomVerseLiesWithinTheVersion) {
  // The fixed seed makes the draws repeatable, and 300 of them reach all 13 verses. reached is
  // indexed by verse index 1 to 13, so slot 0 goes unused.
  std::mt19937 generator(7);
  std::vector<bool> reached(14);
  for (int k = 0; k < 300; ++k) {
    navigation.Random1Click(generator);
    ASSERT_GE(CurrentVerseIndex, 1);
    ASSERT_LE(CurrentVerseIndex, bible->VerseCount);
    reached[static_cast<size_t>(CurrentVerseIndex)] = true;
  }
  EXPECT_EQ(std::count(reached.begin() + 1, reached.end(), true), 13);
}

// With book index -1, the verse change moves within the active window's book, Exodus, and updates
// CurrentBook, but GlVIndex keeps its value.
TEST_F(NavigationTest, ABookBoxWithoutABookMovesInTheActiveWindowsBook) {
  ASSERT_TRUE(navigation.GoToReference(Cp("Изход 1:2")));
  const int standard = GlVIndex;
  host.windows[0].Book = 2;
  host.bookIndex = -1;
  host.verse.SetValue(1);
  EXPECT_EQ(CurrentBook, 2);
  EXPECT_EQ(host.windows[0].Verse, 1);
  EXPECT_EQ(GlVIndex, standard);  // the standard index stays

  // A blank after a book's beginning completes its name.
  std::string text = Cp("Ма");
  // Matthew and Mark both begin this way, and the completion is Matthew, the earlier of the two in
  // the box. A text that begins no book makes BookBoxBlank return false.
  EXPECT_TRUE(navigation.BookBoxBlank(text));
  EXPECT_EQ(text, Cp("Матей "));
  text = "x";
  EXPECT_FALSE(navigation.BookBoxBlank(text));
}

TEST_F(NavigationTest, WithoutABibleWindowNothingMoves) {
  // With no window, nothing moves: the boxes keep (0, 1, 1) from SetUp and CurrentVerseIndex stays
  // 0.
  host.windows.clear();
  EXPECT_FALSE(navigation.GoToReference(Cp("Изход 1:1")));
  navigation.GoToVerseIndex(3);
  navigation.GoToGlobalIndex(3);
  navigation.SpinEdit2Max();
  EXPECT_EQ(Boxes(), std::make_tuple(0, 1, 1));
  EXPECT_EQ(CurrentVerseIndex, 0);
}

}  // namespace
