// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The word panel: the search of the text typed or picked in the word box, the list of found verses
// (or of the current verse's cross references) under it, the status line that says what the list
// holds, and the copies of that list. This class is plain code: it reaches the main window's
// components through TWordPanelHost, so that tests run it without a screen.
//
// Texts are bytes in the active version's code page unless said otherwise.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BibleUnit.h"
#include "VerseList.h"
#include "WordSearch.h"

// What FoundVerses holds.
enum : int { FoundResults = 0, FoundCrossReferences = 1 };

// A piece of a copy composed in the hidden verse view: its text with the view's inline marks,
// in the code page of `Charset`, bold or not.
struct TCopyPiece {
  std::string Text;
  int Charset = 0;
  bool Bold = false;

  bool operator==(const TCopyPiece&) const = default;
};

class TWordPanelHost {
 public:
  virtual ~TWordPanelHost() = default;

  // The version of the active Bible window; null when none is open.
  virtual TBible* Active() const = 0;
  // The books a search looks in.
  virtual TBookFlags SearchRange() const = 0;

  // The word box: its text, writing it as the program does (its change notification and the
  // selection of a listed word follow, and with them the events below), whether a word of the
  // list is selected, and its search history.
  virtual std::string WordBoxText() const = 0;
  virtual void SetWordBoxText(const std::string& text) = 0;
  virtual bool WordSelected() const = 0;
  virtual void AddSearchHistory(const std::string& text, uint16_t firstVerse) = 0;

  // The found-verse list (ListBox2): emptied and filled with `lines`, in the colour and hint of
  // `foundKind`; selecting exactly row `row` (-1: none) and showing it; the selected rows; the
  // row with the focus (-1: none); the keyboard focus.
  virtual void ShowList(const std::vector<std::string>& lines, int foundKind) = 0;
  virtual void SelectRow(int row) = 0;
  virtual std::vector<int> SelectedRows() const = 0;
  virtual int FocusedRow() const = 0;
  virtual std::string RowText(int row) const = 0;
  virtual void FocusList() = 0;
  // The status line (UTF-8).
  virtual void SetStatus(const std::string& text) = 0;
  // The list's pop-up command that copies the selected rows.
  virtual void EnableCopyMarked(bool enabled) = 0;

  // The cross-reference button.
  virtual bool CrossButtonVisible() const = 0;
  virtual bool CrossButtonDown() const = 0;

  // Every Bible window shows its chapter again where it stands, with the words now marked.
  virtual void RedrawBibleWindows() = 0;
  // Moves every version to a verse of the active version.
  virtual void GoToVerseIndex(int index) = 0;
  // The control panel shows the word page with the finder button down.
  virtual void ShowWordPage() = 0;
  // The clipboard's text in the word box's code page.
  virtual std::string ClipboardText() = 0;
  // A verse's text as the Bible windows show it (Strong's numbers and footnotes as they are set).
  virtual std::string VerseText(const TBible& bible, int index) const = 0;
  // The pieces are composed in the hidden verse view and the whole is copied to the clipboard.
  virtual void CopyPieces(const std::vector<TCopyPiece>& pieces) = 0;
};

// The compact references of `verses` of `bible`: for a new book "; " (a blank before the first)
// and the book's name (abbreviation), a blank, the chapter and ":"; for a new chapter ", ", the
// chapter and ":"; for the same chapter ","; then the verse.
std::string CompactReferences(const TBible& bible, const TVerseList& verses, bool abbreviated);

class TWordPanel {
 public:
  explicit TWordPanel(TWordPanelHost& host) : host_(host) {}

  // The parsed expression of the last search; null when its text gave none.
  std::unique_ptr<TSearchNode> SearchExpression;
  // The verses listed: version indexes of the active version; absent after a text that gave no
  // expression.
  TVerseList FoundVerses;
  int FoundKind = FoundResults;
  // The language (number) of the version the search text was typed for.
  int SearchTextLanguage = 0;
  // Set by every word search.
  bool SearchRan = false;

  // Searches `text` when it was typed for the active version's language, and lists what it finds.
  void RunWordSearch(const std::string& text);
  // RunWordSearch of the word box's text, when a version is active.
  void SearchBoxText();
  // Lists FoundVerses with `caption` (UTF-8) in the status line; the Bible windows show the words
  // now marked.
  void ShowFoundVerses(const std::string& caption);
  // The cross references of the current verse, while the cross-reference button shows and is
  // down.
  void ShowCrossReferences();
  // Goes to the first verse the search found; the list takes the focus.
  void GoToFirstFound();
  // Shows `word` in the word box (searching it) on the word page.
  void ShowWordInPanel(const std::string& word);
  // The list selects the current verse, when it holds it.
  void SelectCurrentFound();
  // Writes `text` into the word box as the program does and makes sure it is searched once.
  void SearchText(const std::string& text);
  // The list again, after a change of the options or fonts.
  void ShowFoundVersesAgain();
  // The active version changed: the list is emptied.
  void VersionChanged();

  // The copies of the list (Copy1, Copy2 and Copy3) and the pieces each composes.
  void CopyList();
  void CopyAll();
  void CopyMarked();
  std::vector<TCopyPiece> ListPieces() const;
  std::vector<TCopyPiece> RowPieces(const std::vector<int>& rows) const;

  // The events of the word box, the mode box and the list.
  // A key typed in the word box: true for Enter (which searches; the key is used up). Any other
  // key is translated through the active version's keyboard layout when the option asks it.
  bool WordBoxKey(char& c, bool enter, uint32_t activeLayout);
  void WordBoxChange();
  void WordBoxItemChange();
  void WordBoxClick();
  void WordBoxDblClick();
  void PasteClick();
  void ModeChange(int order);
  void ListClick();
  void ListDblClick();
  void CrossButtonClick();
  // The search range was accepted: the search runs again.
  void RangeChanged();

  // What the status line says before " | " (UTF-8).
  const std::string& Caption() const { return caption_; }

 private:
  // The active version's language number; -1 without one.
  int ActiveLanguage() const;
  std::vector<TCopyPiece> Heading() const;

  TWordPanelHost& host_;
  std::string caption_;
};
