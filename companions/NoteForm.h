// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The notebook window: a formatted note for every verse. While it is visible it shows the note of
// the main window's current verse, saving the note it leaves; two buttons move the main window to
// the previous and next verse with a note. One instance lives as long as the program; it stays on
// top. The notes file is TNoteStore (NoteStore.h); docs/notes.md has the decisions.

#include <QTextEdit>

#include <memory>

#include "MyCaptionForm.h"

class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class TNoteStore;

// What the notebook asks of the main window.
class TNoteFormHost {
 public:
  virtual ~TNoteFormHost() = default;
  // Moves the main window to the verse with standard index `index` as any move does; the main
  // window then switches the notebook to it (SwitchNote).
  virtual void GoToGlobalIndex(int index) = 0;
  // The notebook writes to the clipboard between these two calls: the program's own copy is no
  // reference for the clipboard watching to follow.
  virtual void PauseClipboardWatching() = 0;
  virtual void ResumeClipboardWatching() = 0;
};

// The editor: rich text that also takes RTF pasted from other programs.
class TNoteRichEdit : public QTextEdit {
 public:
  explicit TNoteRichEdit(QWidget* parent = nullptr);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  // A copy carries RTF too, for the word processors.
  QMimeData* createMimeDataFromSelection() const override;
};

class TNoteForm1 : public TMyCaptionForm1 {
  Q_OBJECT

 public:
  // FormCreate: the folder "Notes" of the user's data folder is made when missing (unless the
  // program runs from a disc) and its notes file opened.
  explicit TNoteForm1(QWidget* parent = nullptr);
  ~TNoteForm1() override;

  // Not owned; may stay null (tests without a main window).
  void SetHost(TNoteFormHost* host) { host_ = host; }

  // Shows the window (`restore`: a minimised one in its normal state), then the note of the
  // current verse (GlVIndex).
  void OpenNotebook(bool restore);
  // The main window's current verse is now `verse`: the note being edited is saved and that of
  // `verse` loaded. Nothing while the window is hidden.
  void SwitchNote(int verse);
  // Saves note `save` when the editor was modified, then loads note `load`. Nothing while the
  // window is hidden. A note that cannot be saved is reported and stays in the editor (modified,
  // still the note of `save`), so that nothing typed is lost. The same failure is reported once,
  // until the note changes or a save succeeds: every move tries the save again, and a burst of
  // moves would otherwise pile up boxes of one message.
  void SaveAndLoadNote(int save, int load);
  // After a move of the main window while automatic minimising is on: a visible notebook is
  // minimised unless the move came from its own buttons (SteppedHere, which is cleared).
  void MinimiseAfterMove();

  TNoteStore& NotesFile() { return *NotesFile_; }

  // The verse whose note the editor holds (standard index; 0 at start).
  int NoteVerse = 0;
  // The window itself moved the main window (its step buttons).
  bool SteppedHere = false;

  // Components.
  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;  // previous note
  QToolButton* ToolButton2 = nullptr;  // next note
  QToolButton* BoldButton = nullptr;
  QToolButton* ItalicButton = nullptr;
  QToolButton* UnderlineButton = nullptr;
  QToolButton* ColorButton = nullptr;
  QComboBox* FontSizeBox = nullptr;
  TNoteRichEdit* RichEdit1 = nullptr;
  // Under the toolbar while the notes cannot be changed: why (another program has them, read-only
  // media, a notes file that cannot be written). Hidden otherwise.
  QLabel* ReadOnlyLabel = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Undu1 = nullptr;
  QAction* Cut1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Paste1 = nullptr;
  QAction* SelectAll1 = nullptr;

  // The settings section of the window's placement.
  static constexpr const char* Section = "NoteBook";

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the window as its close button does: the note is saved.
  void reject() override;

 private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void CreateToolBar();
  void CreatePopupMenu();
  // Read-only notes: the editor takes no typing, and formatting, cutting and pasting are off.
  void SetEditable(bool editable);
  // The reason line in the interface language; hidden while the notes can be changed.
  void ShowReadOnlyReason();
  // The step buttons: `sender` is ToolButton1 (previous) or ToolButton2 (next).
  void ToolButton2Click(QToolButton* sender);
  void PopupMenu1Popup();
  void Undu1Click();
  void Cut1Click();
  void Copy1Click();
  void SelectAll1Click();
  // The formatting toolbar follows the character format at the cursor and sets it on the
  // selection (or on what is typed next).
  void ShowCharFormat(const QTextCharFormat& format);
  void MergeFormat(const QTextCharFormat& format);
  void ColorButtonClick();
  void FontSizeBoxChange();
  // The selection to the clipboard with the clipboard watching paused.
  void CopySelection();

  std::unique_ptr<TNoteStore> NotesFile_;
  TNoteFormHost* host_ = nullptr;
  // The text of the save failure last reported; empty once the note changed or was saved.
  QString reportedFailure_;
  bool placed_ = false;
};
