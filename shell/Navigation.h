// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Navigation: every way of moving (a typed reference, stepping the toolbar boxes, the verse
// history, a bookmark, a random verse, a search result, a request of another program) ends in
// GoToCurrentVerse, which brings the topmost Bible window of every open version to the toolbar's
// position, keeps the current-verse values (ProgramValues.h), enters the move into the verse
// history and carries a bookmark along when the move goes on from a bookmarked verse.
//
// The toolbar shows the position in the numbering of the active version (ActiveBible); the other
// versions translate it through the standard index. This class is plain code: it reaches the
// main window's boxes and windows through TNavigationHost, so that tests run it without a screen.

#include <cstdint>
#include <random>
#include <string>

class TBible;

// One of the toolbar's number boxes (the chapter box SpinEdit1, the verse box SpinEdit2).
class TNumberBox {
 public:
  virtual ~TNumberBox() = default;
  // The box holds no text.
  virtual bool Empty() const = 0;
  virtual int Value() const = 0;
  virtual int MaxValue() const = 0;
  virtual void SetMaxValue(int value) = 0;
  // Sets the value without raising the box's change.
  virtual void FixValue(int value) = 0;
  // Sets the value as the user would: the box's change follows when the text changes.
  virtual void SetValue(int value) = 0;
  // The box's text as typed.
  virtual std::string Text() const = 0;
  virtual void SetFocus() = 0;
};

// What navigation needs of the main window. Texts are bytes in the active version's code page.
class TNavigationHost {
 public:
  virtual ~TNavigationHost() = default;

  // The Bible windows, topmost first: how many, the version of window i, its book (in its
  // version's numbering) and moving it: it takes the position (given in the active version's
  // numbering; a window of another version finds its own) and, with `scroll`, brings the current
  // verse into view.
  virtual int WindowCount() const = 0;
  virtual TBible* WindowBible(int i) const = 0;
  virtual void MoveWindow(int i, int book, int chapter, int verse, bool scroll) = 0;
  // The book of the active Bible window.
  virtual int ActiveWindowBook() const = 0;

  // The book box: its selected line (-1 none), selecting a line and showing its text without
  // raising the box's change, its text, and the focus.
  virtual int BookIndex() const = 0;
  virtual void ShowBook(int index) = 0;
  virtual std::string BookText() const = 0;
  virtual void FocusBookBox() = 0;

  virtual TNumberBox& ChapterBox() = 0;
  virtual TNumberBox& VerseBox() = 0;

  // The verse history: whether it has entries, adding an entry.
  virtual bool HistoryEmpty() const = 0;
  virtual void AddHistory(uint16_t verseIndex, const std::string& reference, double time) = 0;
  // Steps back or forward through the history (the toolbar buttons), when the step is possible.
  virtual void ClickBack() = 0;
  virtual void ClickForward() = 0;

  // The entry `item` (from 1) of the bookmark menu takes a new caption.
  virtual void SetBookmarkCaption(int item, const std::string& caption) = 0;

  // The companion windows while a move is made: the automatic minimising of the dictionary,
  // picture and notebook windows; after a change of the chapter or verse box, the audio position
  // box takes the focus when it is shown.
  virtual void MinimiseCompanions() = 0;
  virtual void FocusAudioPosition() = 0;
  // The notebook follows the current verse (its standard index) while it is shown.
  virtual void SwitchNote(int standardIndex) = 0;
  // The word panel at every move: its list selects the current verse, and shows the current
  // verse's cross references while the cross-reference button is down.
  virtual void SelectCurrentFound() {}
  virtual void ShowCrossReferences() {}

  // The audio Bible: stopped before every move, and asked to play the current verse after it
  // (which it does while the speech button is down).
  virtual void StopPlayback() = 0;
  virtual void PlayCurrentVerse() = 0;
};

// The keys of the chapter and verse boxes that navigation tells apart.
enum class TBoxKey { Enter, PageUp, PageDown, Up, Down, Other };

class TNavigation {
 public:
  explicit TNavigation(TNavigationHost& host) : host_(host) {}

  // Brings every open version to the toolbar's position; with `scroll` each moved window shows
  // the current verse. Nothing without a Bible window, and nothing but the boxes' maximums when
  // the chapter or verse box is empty.
  void GoToCurrentVerse(bool scroll);
  // Reads a reference (a book name with chapter and verse, or parts of it) in the active version,
  // the book box's book being the default; when understood, the boxes take it and all versions
  // go there. False (nothing changes) when not understood.
  bool GoToReference(const std::string& text);
  // The boxes take the reference as GoToReference reads it, and nothing moves yet (a
  // GoToCurrentVerse follows). False (nothing changes) when not understood.
  bool PlaceReference(const std::string& text);
  // Goes to a verse of the active version by its index; indexes below 1 do nothing.
  void GoToVerseIndex(int index);
  // Goes to a standard index: the active version's verse there.
  void GoToGlobalIndex(int standardIndex);

  // The events of the toolbar's boxes and buttons.
  void BookBoxChange();
  // A blank typed in the book box, whose text is `text`: true when the text names a book of the
  // active version; `text` then holds that book's name and a blank, and the blank is swallowed.
  bool BookBoxBlank(std::string& text) const;
  // A character typed in the book box, bytes of the active version's code page: translated
  // through the version's keyboard layout when the option "AutoKeybd" is on.
  void BookBoxKey(char& c, uint32_t activeLayout) const;
  void NumberBoxChange();
  // A key pressed in the chapter box (`box` is ChapterBox) or verse box; true when it is used up.
  bool NumberBoxKeyDown(TNumberBox& box, TBoxKey key);
  // Stepping the chapter box below 1 or above its maximum, the verse box likewise.
  void SpinEdit1Min();
  void SpinEdit1Max();
  void SpinEdit2Min();
  void SpinEdit2Max();
  // The double buttons: chapters (DblButton1), verses (DblButton2), books (DblButton3).
  void DblButton1Click(bool up);
  void DblButton2Click(bool up);
  void DblButton3Click(bool up);
  // The verse history chose the entry of verse `verseIndex`.
  void HistoryBoxChange(int verseIndex);
  // The history's back or forward button is stepping: the move it makes is not recorded.
  void HistoryStep();

  // The Go to menu.
  void Previous1Click();
  void Next1Click();
  void First2Click();
  void Last2Click();
  void Random1Click(std::mt19937& generator);
  void First1Click();
  void Last1Click();
  void GotoBookMark1Click(const std::string& caption);

 private:
  // The version whose numbering the boxes show; null when no Bible window is open.
  TBible* Active() const;
  void UpdateCurrentVerse();

  TNavigationHost& host_;
};
