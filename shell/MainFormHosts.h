// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the main window lends its Bible windows (TBibleFormHost) and navigation
// (TNavigationHost): thin adapters over its components, owned by the main window.

#include <memory>

#include "BibleForm.h"
#include "Navigation.h"

class TMySpinEdit;
class TOrvella2Form1;

// Forwards each Bible-window request to the main window's boxes, actions and companion windows; it
// keeps only a reference, so the main window must outlive it.
class TBibleWindowHost : public TBibleFormHost {
 public:
  explicit TBibleWindowHost(TOrvella2Form1& form) : form_(form) {}

  int VerseBoxValue() const override;
  void SetVerseBox(int verse) override;
  // When the book's position is above zero, the chapter box's maximum becomes the book's chapter
  // count and, for an in-range chapter, the verse box's maximum becomes that chapter's size:
  // chapter 3 of a book sized {31, 25, 24} caps verses at 24. Both values are fixed either way.
  void ShowPosition(const TBible& bible, int book, int chapter, int verse) override;
  void ShowBook(int position) override;
  bool StrongNumbersShown() const override;
  void ApplyFormTexts(QWidget* form) override;
  // Version numbers outside 0 to OpenActionCount - 1 are ignored.
  void CheckVersionAction(int versionNo, bool checked) override;
  // Compares TBible objects by identity: a window showing the same version through another TBible
  // object does not count.
  bool OtherWindowShows(const TBible& bible, const TBibleForm1& form) const override;
  bool IsActiveChild(const TBibleForm1& form) const override;
  bool IsActiveBibleForm(const TBibleForm1& form) const override;
  TSkyletFeed& SkyletFeed() override;
  // Saves the histories of the version still active (unless running from CD) before loading the
  // new version's, so the histories follow the switch. The new word list is given to the box
  // before the old one is released.
  void TakeVersion(TBible& bible, int position, const std::string& reference) override;
  void BookmarksChanged(const TBible& bible) override;
  void SetActiveBibleForm(TBibleForm1* form) override;
  void GoToReference(const std::string& text) override;
  // The dictionary calls return false or do nothing while no dictionary window exists.
  bool DictionaryHolds(const std::string& word) override;
  void ExplainWord(const std::string& word) override;
  bool HasPicture(const std::string& word) const override;
  void ShowWordPicture(const std::string& word) override;
  void ShowWordInPanel(const std::string& word) override;
  void BibleFormClosed(TBibleForm1* form) override;

 private:
  TOrvella2Form1& form_;
};

// A toolbar spin box as navigation sees it.
class TSpinEditBox : public TNumberBox {
 public:
  explicit TSpinEditBox(TMySpinEdit& spin) : spin_(spin) {}

  bool Empty() const override;
  int Value() const override;
  int MaxValue() const override;
  void SetMaxValue(int value) override;
  void FixValue(int value) override;
  void SetValue(int value) override;
  std::string Text() const override;
  void SetFocus() override;

 private:
  // Not owned: the spin box must outlive this adapter.
  TMySpinEdit& spin_;
};

class TNavigationBoxes : public TNavigationHost {
 public:
  explicit TNavigationBoxes(TOrvella2Form1& form);

  int WindowCount() const override;
  TBible* WindowBible(int i) const override;
  void MoveWindow(int i, int book, int chapter, int verse, bool scroll) override;
  int ActiveWindowBook() const override;
  int BookIndex() const override;
  void ShowBook(int index) override;
  std::string BookText() const override;
  void FocusBookBox() override;
  // Both boxes are members, so the returned references live as long as this host.
  TNumberBox& ChapterBox() override { return chapter_; }
  TNumberBox& VerseBox() override { return verse_; }
  bool HistoryEmpty() const override;
  void AddHistory(uint16_t verseIndex, const std::string& reference, double time) override;
  void ClickBack() override;
  void ClickForward() override;
  void SetBookmarkCaption(int item, const std::string& caption) override;
  void MinimiseCompanions() override;
  void SwitchNote(int standardIndex) override;
  void SelectCurrentFound() override;
  void ShowCrossReferences() override;
  void FocusAudioPosition() override;
  void StopPlayback() override;
  void PlayCurrentVerse() override;

 private:
  TOrvella2Form1& form_;
  TSpinEditBox chapter_;
  TSpinEditBox verse_;
};
