// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The window of one opened Bible version inside the main window (an MDI child). It shows one
// chapter at a time in its verse text view: a title line, a chapter line and every verse after a
// head (book, chapter and verse number as the options ask), the current verse in
// CurrentVerseColor. Its pop-up menu copies, goes to a selected reference, activates or selects a
// verse and adds or removes a bookmark of the current verse. The window that becomes active asks
// the main window to show its position and, for another version, to take that version over.
//
// Several windows may show one version; they share the version's TBible from the table of opened
// versions. The window reaches the main window only through TBibleFormHost. The plain part (text
// filter, heads, positions) is in BibleFormText.h.

#include <QMdiSubWindow>

#include <string>
#include <string_view>
#include <vector>

class QMenu;
class TBible;
class TBibleRichEdit1;
class TCaptionActive;
class TMyIniFile;
class TSkyletFeed;

class TBibleForm1;

// The files of a version's folder that keep the verse history and the word box's search history.
inline constexpr const char* VerseHistoryFileName = "VerseHistory.txt";
inline constexpr const char* SearchHistoryFileName = "Search_List.txt";

// What a Bible window needs of the main window. The main window outlives its Bible windows.
class TBibleFormHost {
 public:
  virtual ~TBibleFormHost() = default;

  // The toolbar's position: the number in the verse box; the verse box set as the user sets it
  // (the windows follow); the chapter and verse boxes showing a window's position (book `book`
  // of `bible`, whose chapter and verse counts become the boxes' maximums), without raising their
  // change; the book box selecting the book at `position` (from 1) without raising its change.
  virtual int VerseBoxValue() const = 0;
  virtual void SetVerseBox(int verse) = 0;
  virtual void ShowPosition(const TBible& bible, int book, int chapter, int verse) = 0;
  virtual void ShowBook(int position) = 0;
  // The Strong's-numbers button is down.
  virtual bool StrongNumbersShown() const = 0;

  // Applies the current interface language's captions and hints to a form.
  virtual void ApplyFormTexts(QWidget* form) = 0;
  // The version's entry of the Open menu is checked (a window of it is open) or not.
  virtual void CheckVersionAction(int versionNo, bool checked) = 0;
  // Whether another open Bible window than `form` shows `bible`.
  virtual bool OtherWindowShows(const TBible& bible, const TBibleForm1& form) const = 0;
  // Whether `form` is the active window of the main window's window area.
  virtual bool IsActiveChild(const TBibleForm1& form) const = 0;
  // Whether `form` is the main window's active Bible window, the one the toolbar follows. Unlike
  // the window area's active window it stays while another program has the keyboard.
  virtual bool IsActiveBibleForm(const TBibleForm1& form) const = 0;
  // The conversation with the on-top viewer Skylet, which the active Bible window feeds.
  virtual TSkyletFeed& SkyletFeed() = 0;

  // Activation of a window whose version is not the active one: the main window takes the
  // version over. The histories of the version that was active go into its folder (DefaultDir,
  // VerseHistoryFileName and SearchHistoryFileName); the main window's own controls take the
  // version's font; the book box its books, the one at `position` (from 1) selected; the word box
  // its word list (a new list) and search history; the found verses are emptied, the
  // cross-reference button shows exactly when the version has cross references; the verse history
  // takes the version's, showing `reference`; the bookmark menu its bookmarks.
  virtual void TakeVersion(TBible& bible, int position, const std::string& reference) = 0;
  // The active version's bookmarks changed: the bookmark menu shows them anew.
  virtual void BookmarksChanged(const TBible& bible) = 0;
  // The main window's active Bible window from now on.
  virtual void SetActiveBibleForm(TBibleForm1* form) = 0;

  // The pop-up command: go to a typed reference (bytes in the active version's code page).
  virtual void GoToReference(const std::string& text) = 0;
  // The dictionaries, for a word in the dictionaries' code page (Windows-1251): whether one holds
  // it, its explanation shown, whether the picture list has it, its next picture shown.
  virtual bool DictionaryHolds(const std::string& word) = 0;
  virtual void ExplainWord(const std::string& word) = 0;
  virtual bool HasPicture(const std::string& word) const = 0;
  virtual void ShowWordPicture(const std::string& word) = 0;
  // The word panel shows a word (bytes in the active version's code page) in the word list and
  // lists the verses it is found in.
  virtual void ShowWordInPanel(const std::string& word) = 0;

  // The window closed: the main window frees it and tiles the others.
  virtual void BibleFormClosed(TBibleForm1* form) = 0;
};

class TBibleForm1 : public QMdiSubWindow {
  Q_OBJECT

 public:
  // A window for version `versionNo` at the standard index `standardIndex`, its chapter shown.
  // The version's TBible comes from the table of opened versions, which creates it on first use.
  // When the version's data set is not found, the message "BibleNotFound" is shown and the result
  // is null. Errors of a malformed data set pass to the caller. The caller adds the window to its
  // window area and owns it from then on.
  static TBibleForm1* CreateForVersion(TBibleFormHost& host, int standardIndex, int versionNo);
  ~TBibleForm1() override;

  TBible* Bible = nullptr;  // not owned
  // The window's current verse in the version's numbering.
  int Book = 0;
  int Chapter = 0;
  int Verse = 0;
  // View positions of the shown chapter: [0] before verse 1, [k] after verse k.
  std::vector<int> VerseEnds;
  // The last press on the text was a double click.
  bool DoubleClicked = false;
  // An activation that came with a double click waits for the next single press on the text.
  bool ActivationDeferred = false;

  // Whether the caption was last drawn as active. Owned by the window.
  TCaptionActive* const CaptionActive;

  // Components.
  TBibleRichEdit1* BRichEdit1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Translate1 = nullptr;
  QAction* Navigate1 = nullptr;
  QAction* Find1 = nullptr;
  QAction* Picture1 = nullptr;
  QAction* N1 = nullptr;
  QAction* ActivateVerse1 = nullptr;
  QAction* SelektVerse1 = nullptr;
  QAction* SelectAll1 = nullptr;
  QAction* N2 = nullptr;
  QAction* AddBookmark1 = nullptr;
  QAction* DeleteBookmark1 = nullptr;

  // Shows the chapter of (book, chapter, verse), given in the numbering of the active version;
  // a window of another version finds its own position from GlVIndex. The position becomes the
  // window's current verse. A chapter the version lacks shows an empty text without pop-up menu.
  // The caller scrolls the current verse into view (BRichEdit1->ScrollToCurrent).
  void ShowChapter(int book, int chapter, int verse);
  // The caption: a blank and the version's name in the interface language (its folder name when
  // the language has none).
  void ShowCaption();

  // The verse of the shown chapter that view position `position` lies in (BibleFormText.h).
  int VerseAt(int position) const;
  // The text of the verse in the verse box, as shown (filtered, without its head and line
  // breaks); empty when the chapter does not have that verse.
  std::string CurrentVerseText() const;
  // Writes "BibleHndl" = the version number into `section`.
  void SaveToSettings(TMyIniFile& ini, std::string_view section) const;

  // The window becomes the active one: the main window's boxes take its position and, when its
  // version was not the active one, its version's books, histories, word list and bookmarks.
  void FormActivate();
  // Another window became active: the selection goes.
  void FormDeactivate();

  // The index of the current verse among the version's Bookmarks (from 1), -1 when it has none.
  int FindBookmark() const;

  // Feeding the on-top viewer Skylet while its conversation is open and this is the active Bible
  // window: the chapter as shown (letters, caption, font, text), and the place of verse `verse`
  // (docs/skylet.md).
  void SendTextToSkylet();
  void SendPositionToSkylet(int verse);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TBibleForm1(TBibleFormHost& host, TBible* bible);
  void FormCreate();
  std::string CurrentReference() const;
  void ShowEmptyChapter();
  bool FeedsSkylet();

  // Handlers.
  void PopupMenu1Popup();
  void BRichEdit1MouseDown(bool doubleClick);
  bool BRichEdit1Enable0(const std::string& s) const;
  bool BRichEdit1Enable1(const std::string& s) const;
  // Selected text (the version's code page) as the dictionaries read it.
  std::string DictionaryText(const std::string& s) const;
  bool BRichEdit1Enable2(const std::string& s) const;
  void Copy1Click();
  void Translate1Click();
  void Navigate1Click();
  void Find1Click();
  void Picture1Click();
  void ActivateVerse1Click();
  void SelektVerse1Click();
  void SelectAll1Click();
  void AddBookmark1Click();
  void DeleteBookmark1Click();

  TBibleFormHost& host_;
  std::vector<int> bodyStarts_;  // view position where the text of verse k begins, [k]
  bool closed_ = false;
};
