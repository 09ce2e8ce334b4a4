// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The dictionary window: explains words from the dictionaries found in the "Dictionaries" folders
// of the data folders and of the installation folder ("SetupPath"). It chooses by itself the
// dictionary that knows a word, lets the user switch dictionaries from a menu, steps through a
// word's explanations, keeps a history of looked-up words with the explanation shown, and shows
// the pictures of words in the picture window. One instance lives as long as the program; it
// stays on top. The logic lives in TDicState (DicState.h); docs/dictionary.md has the decisions.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "DicState.h"
#include "MyCaptionForm.h"
#include "PictureForm.h"

class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class TBible;
class TBibleRichEdit1;
class TLargeListBox;
class TPictureForm1;

// What the dictionary window asks of the main window. Texts are Windows-1251.
class TDicFormHost {
 public:
  virtual ~TDicFormHost() = default;
  // The version of the active Bible window, or null when none is open.
  virtual TBible* ActiveBible() const = 0;
  // Moves to the reference `text` exactly as the "SetBook" item of the IPC server does when a
  // client pokes it.
  virtual void PokeSetBook(std::string_view text) = 0;
  // Shows `word` in the word list and concordance of the main window's control panel.
  virtual void ShowWordInPanel(std::string_view word) = 0;
};

// The history of looked-up words, one of the files the user writes (UserFile).
inline constexpr const char* DicHistoryFileName = "DicHistory.txt";

class TDic_Form1 : public TMyCaptionForm1, public TPictureFormHost {
  Q_OBJECT

 public:
  // Loads the picture list, the window's placement and picture number ("DicForm") and the word
  // history (FormCreate); settings must exist. `state` defaults to one over the program's
  // folders (DictionarySearchFolders).
  explicit TDic_Form1(QWidget* parent = nullptr, std::unique_ptr<TDicState> state = nullptr);
  ~TDic_Form1() override;

  // Not owned; either may stay null (tests).
  void SetHost(TDicFormHost* host) { host_ = host; }
  void SetPictureForm(TPictureForm1* form);

  TDicState& State() { return *state_; }

  // --- What the other windows call ---

  // Records the word shown in the history, shows the window, looks `word` up and records it.
  void ExplainWord(std::string_view word);
  // Whether some dictionary holds `word` (the candidate dictionary follows it).
  bool FindWordInDictionaries(std::string_view word);
  // The window as the menu shows it: the panel's width and the explanation number from the
  // settings, the explanation shown again, a minimised window restored.
  void ShowDictionaryWindow();
  // The next picture of `word`, then ShowPicture.
  void ShowWordPicture(std::string_view word);
  // Shows picture PictureIndex in the picture window; "PictureNotFound" when it lies outside the
  // list, "Error opening " and the file when it cannot be read.
  void ShowPicture();
  // The display font of the active Bible window's version (Cyrillic) for the words and the text.
  void UpdateDictionaryFont();
  // Minimises the dictionary and the picture window when they are visible (after a move, while
  // automatic minimising is on).
  void MinimizeWindows();
  // The texts of an interface language folder for this window and the picture window, and the
  // dictionaries' names in the menu.
  void ApplyLanguage(const std::string& folder);
  // Whether some line of the picture list names `word` (case ignored).
  bool HasPicture(std::string_view word) const { return state_->HasPicture(word); }

  // --- Inner steps, public for the tests ---

  void BuildDictionaryList();
  void SelectDictionary(int i);
  void LookUpWord(std::string_view word);
  void RememberWord();
  // Records the word shown in the history, looks `word` up and records it.
  void LookUpAndRemember(std::string_view word);
  void ShowExplanation();
  // The shown explanation's text as the view holds it (Windows-1251).
  const std::string& ViewText() const;

  // Components.
  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;  // previous word
  QToolButton* ToolButton2 = nullptr;  // next word
  QToolButton* ToolButton5 = nullptr;  // previous explanation
  QToolButton* ToolButton4 = nullptr;  // next explanation
  QToolButton* ToolButton3 = nullptr;  // picture
  QToolButton* ToolButton6 = nullptr;  // dictionary menu
  QMenu* DicMenu = nullptr;            // one item per dictionary, with two or more
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel1 = nullptr;
  TLargeListBox* LargeListBox1 = nullptr;
  TBibleRichEdit1* BibleRichEdit11 = nullptr;
  QMenu* PopupMenu1 = nullptr;  // the text
  QAction* Copy1 = nullptr;
  QAction* Dictionary1 = nullptr;
  QAction* Bible1 = nullptr;
  QAction* Concordance1 = nullptr;
  QAction* SelectAll1 = nullptr;
  QMenu* PopupMenu2 = nullptr;  // the word history
  QAction* ByText1 = nullptr;
  QAction* ByTime1 = nullptr;
  QAction* N1 = nullptr;
  QAction* Delete1 = nullptr;
  QAction* Count1 = nullptr;
  QMenu* PopupMenu3 = nullptr;  // the words
  QAction* BibleWSearch1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The picture window's requests.
  void PictureBack() override;
  void PictureForward() override;
  void PictureClicked(const std::string& word) override;

  void FormCreate();
  void FormShow();
  void FormClose();
  void CreateToolBar();
  void CreateMenus();
  void LargeListBox1Change();
  void LargeListBox1ChangeItemIndex();
  void ToolButton4Click(bool forward);
  void ToolButton8Click();
  void OnDicPopupMenuClick(int i);
  void PopupMenu2Popup();
  void Copy1Click();
  void Dictionary1Click();
  void Bible1Click();
  void Concordance1Click();
  void SelectAll1Click();
  void BibleWSearch1Click();
  bool BibleRichEdit11Enable0(const std::string& s);
  bool BibleRichEdit11Enable1(const std::string& s);
  bool BibleRichEdit11Enable2(const std::string& s);

  // The dictionary menu, one item per dictionary, when there are two or more.
  void BuildDictionaryMenu();
  // A dictionary's title through the interface language (the title itself when it has none).
  QString TitleText(int i) const;
  void ShowFixedText();
  // The display font of the active Bible window's version, in the Cyrillic character set; none
  // while no Bible window is open.
  std::optional<TFontSpec> DisplayFont() const;
  void SetPanelWidth(int width);

  std::unique_ptr<TDicState> state_;
  TDicFormHost* host_ = nullptr;
  TPictureForm1* pictureForm_ = nullptr;
  double lookupTime_ = 0;  // when the current word was last recorded in the history
  int panelWidth_ = 0;     // as read, until the window has been on screen
  bool shown_ = false;
  bool showingWord_ = false;  // the selected word was shown during the present look-up
};
