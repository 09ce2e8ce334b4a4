#pragma once

// The window of one opened Bible version inside the main window. This form shows the current
// chapter as plain text; the verse text view with heads, colours and its pop-up commands replaces
// the plain text when the Bible window is built in full.

#include <QMdiSubWindow>

#include <string_view>
#include <vector>

class QPlainTextEdit;
class TBible;
class TMyIniFile;

class TBibleForm1 : public QMdiSubWindow {
  Q_OBJECT

 public:
  // A window for the version at the standard index `standardIndex`. The version's TBible comes from
  // the table of opened versions, which creates it on first use. When the version's data set is
  // not found, the message "BibleNotFound" is shown and the result is null. Errors of a malformed
  // data set pass to the caller.
  static TBibleForm1* CreateForVersion(int standardIndex, int versionNo);
  ~TBibleForm1() override;

  TBible* Bible = nullptr;  // not owned
  // The window's current verse in the version's numbering.
  int Book = 0;
  int Chapter = 0;
  int Verse = 0;

  QPlainTextEdit* BRichEdit1 = nullptr;
  // Where the verses of the chapter shown end, counted without line breaks: [0] where verse 1
  // begins, [i] where verse i ends.
  std::vector<int> VerseEnds;

  // Shows the chapter of (book, chapter, verse) with the verse in view. A chapter the version
  // lacks shows an empty text.
  void ShowChapter(int book, int chapter, int verse);
  // The caption: the version's name in the interface language.
  void ShowCaption();
  // The text shown, for tests and the window's own display.
  QString ViewText() const;

  // Writes "BibleHndl" = the version number into `section`.
  void SaveToSettings(TMyIniFile& ini, std::string_view section) const;

 signals:
  // The window has been closed by the user or the program; its owner frees it.
  void FormClose(TBibleForm1* form);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  explicit TBibleForm1(TBible* bible);
};
