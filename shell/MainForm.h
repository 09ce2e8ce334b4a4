// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The main window: the frame of the Bible windows, with the toolbar that holds the current
// position, the control panel (word list and found verses, link tree, verse history) and the
// menus. It reads its state from the settings when it is created and first shown, reopens the
// Bible windows of the last run and writes everything back when it closes.
//
// The window is a frame that owns one object per concern; docs/main-window.md maps them. The
// class is split by concern: MainForm.cpp (construction, creation, showing, closing),
// MainFormControls.cpp (toolbar and control panel), MainFormMenus.cpp (menus, actions, the
// states with and without an open version, the update check), MainFormWindows.cpp (opening,
// closing, restoring and tiling Bible windows), MainFormPersistence.cpp (the settings keys),
// MainFormOptions.cpp (what the options act on, and the interface language), MainFormFonts.cpp (the
// version's font on the window's controls), MainFormBoxes.cpp (what the Bible windows ask of it),
// MainFormNavigation.cpp (the navigation's boxes, the events of the toolbar and the navigation
// items of the IPC server), MainFormDictionary.cpp (the dictionary and picture windows),
// MainFormNotes.cpp (what the notebook asks),
// MainFormClipboard.cpp (clipboard watching), MainFormImport.cpp (the import dialog),
// MainFormDde.cpp (the IPC server and the conversation with Skylet) and MainFormWordPanel.cpp (the
// word panel's components).

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Dic_Form.h"
#include "FontSpec.h"
#include "IpcEndpoint.h"
#include "MainSettings.h"
#include "NoteForm.h"
#include "OptionsForm.h"
#include "VerseList.h"

class QComboBox;
class QListWidget;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QMenuBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;

class TAudioBible;
class TBible;
class TBibleComboBox;
class TBibleFormHost;
class TBibleWindowHost;
class TBookmarkMenu;
class TNavigation;
class TNavigationBoxes;
class TWaitingMove;
class TCaptionActive;
class TConcList;
class TBibleForm1;
class TBibleRichEdit1;
class TCheckForNewVersion;
class TClipboardWatch;
class TClipboardWatching;
class TClipboardWatchingHost;
class TMainClipboardHost;
class TCDDriveForm1;
class TDblButton;
class TTabSheet;
class TDic_Form1;
class TLargeListBox;
class TLinkForm1;
class TLinkPage;
class TListMessageForm1;
class TLogoForm1;
class TAudioBar;
class TMsgForm1;
class TMySpinEdit;
class TNoteForm1;
class TODComboBox;
class TPictureForm1;
class TRangeForm1;
class TImportForm1;
class TSkyletClient;
class TStatusLine;
class TWordPanel;
class TWordPanelHost;

// The windows created after the main window; the program start hands them over. Not owned.
struct TCompanionWindows {
  TOptions* Options = nullptr;
  TLogoForm1* LogoForm1 = nullptr;
  TRangeForm1* RangeForm1 = nullptr;
  TListMessageForm1* ListMessageForm1 = nullptr;
  TDic_Form1* Dic_Form1 = nullptr;
  TPictureForm1* PictureForm1 = nullptr;
  TNoteForm1* NoteForm1 = nullptr;
  TLinkForm1* LinkForm1 = nullptr;
  TCDDriveForm1* CDDriveForm1 = nullptr;
  TMsgForm1* MsgForm1 = nullptr;
};

class TOrvella2Form1 : public QMainWindow,
                       public TOptionsHost,
                       public TDicFormHost,
                       public TNoteFormHost,
                       private TIpcItems {
  Q_OBJECT

 public:
  // Loads the standard structure and the abbreviation table from the program folder
  // (EFatalFileNotFound when either is missing; the program start shows the message and ends),
  // puts every book in the search range, creates the form (FormCreate) and clears the search
  // state. Settings must exist.
  explicit TOrvella2Form1(QWidget* parent = nullptr);
  // Frees the Bible windows, then every opened version.
  ~TOrvella2Form1() override;

  // Hands over the companion windows; the options dialog acts on this window from then on, and
  // the audio Bible plays through the splash window's player.
  void SetCompanions(const TCompanionWindows& companions);

  // Opens a Bible window of the version at the current verse (GlVIndex). A version whose data set
  // is not found shows "BibleNotFound" and opens nothing.
  void OpenVersion(int versionNo);
  // Reopens the windows of the last close, the last topmost window on top.
  void RestoreBibleWindows();
  // Arranges the Bible windows one under another (TileMode 0) or side by side (1).
  void TileBibleWindows();
  // The control panel shows exactly while the finder button is down and a Bible window is open.
  void ShowFinderPanel(bool noRetile);
  // The toolbar's boxes, the word box, the found verses and the status line take the active
  // version's font (MainFont becomes it); the toolbar and the status line take their heights from
  // it; the control panel keeps its width; the dictionary takes the font too.
  void ApplyVersionFont();

  // The open Bible windows, topmost first.
  std::vector<TBibleForm1*> BibleWindows() const;
  // The active Bible window (the one activated last that is still open, else the topmost) and
  // its version; null when no Bible window is open.
  TBibleForm1* ActiveBibleForm() const;
  TBible* ActiveBible() const override;

  // Navigation: the current verse and every way of moving.
  TNavigation& Navigation() { return *navigation_; }
  // What the Bible windows reach of this window.
  TBibleFormHost& BibleFormHost();
  // The word panel: searches, the found verses and their copies (WordPanel.h).
  TWordPanel& WordPanel() { return *wordPanel_; }

  // What the options act on.
  void SetClipboardButton(bool down) override;
  void SetFootnotesButton(bool down) override;
  void SetAutoMinButton(bool down) override;
  void SetPanelMirrored(bool mirrored) override;
  bool PanelMirrored() const { return panelMirrored_; }
  void RedisplayText() override;
  void ShowFoundVersesAgain() override;
  void ShowHints(bool show) override;
  void FontsChanged() override;
  // Applies the texts of an interface language folder to every window, in a fixed order.
  void ApplyLanguage(const std::string& folder) override;

  // What the notebook asks (MainFormNotes.cpp), and the audio Bible at the end of a verse: a move
  // like any other (the audio Bible stops before it and plays the verse after it).
  void GoToGlobalIndex(int index) override;
  void PauseClipboardWatching() override;
  void ResumeClipboardWatching() override;

  // What the dictionary window asks (MainFormDictionary.cpp); texts are Windows-1251.
  void PokeSetBook(std::string_view text) override;
  void ShowWordInPanel(std::string_view word) override;

  // The word box's text, as the word panel's search box shows it.
  QString WordBoxText() const;

  // The window has closed (its state saved when the start had finished loading it).
  bool IsClosed() const { return closed_; }

  // The designed sizes that the size keys default to.
  static TMainWindowDesign Design();

  // How the Bible windows were last tiled: 0 one under another, 1 side by side.
  int TileMode() const { return tileMode_; }
  // The font all versions share unless DifferentFonts.
  const TFontSpec& MainFont() const { return mainFont_; }
  // The books that searches cover (the Range dialog's choice).
  const TSearchRange& SearchRange() const { return searchRange_; }
  // The audio Bible, while the splash window whose player it uses is handed over; else null.
  TAudioBible* AudioBible() const;
  // The update check, started when the window is created.
  TCheckForNewVersion& VersionChecker() const { return *versionChecker_; }

 signals:
  // The main window has closed; the program's message loop ends.
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Handlers.
  void FormCreate();
  void FormShow();
  void FormClose();
  void AOVer0Execute(int versionNo);
  void Exit1Click();
  void Tile2Click();
  void Tile3Click();
  void CloseAll1Click();
  void ThisProgram1Click();
  void ThisBible1Click();
  void WebSite1Click();
  void EMail1Click();
  void ToolButton12Click();
  void BitBtn1Click();
  void GoBookExecute();
  void Options1Click();
  void Range1Click();
  void ToolButton19Click();
  void ToolButton11Click();
  void ToolButton8Click();
  void ToolButton2Click();
  void BibleFormClose(TBibleForm1* form);
  void Dictionary1Click();
  void Picture1Click();
  // The dictionary and the picture window as they were at the last close.
  void ReopenDictionaryWindows();
  void MDIClientActivated(QMdiSubWindow* window);
  void Splitter1Moved();
  void Splitter2Moved();
  void Logo1Click();
  void CheckNew1Click();
  void NoteBook1Click();
  // The word panel's events, menus and copies (MainFormWordPanel.cpp).
  void CreateWordPanel();
  void ViewWindow1Click();
  void SkyletOpened();
  void ImportBible1Click();
  // Closes the version's windows and frees its data (its histories written first), so that an
  // import can replace its folder; false when a window of it stays open.
  bool FreeVersion(int versionNo);

  // Building the form.
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateControlPanel();
  void CreateFrame();
  void CreateDdeServer();
  void CreateSkyletClient();
  // Clipboard watching from here to the window's end (MainFormClipboard.cpp).
  void CreateClipboardWatch();
  // The Open menu's import command.
  void CreateImportCommand();
  // The Open menu and the toolbar's Open drop-down, one entry per version.
  void BuildOpenMenus();
  // The update check and the Help menu's splash and new-version commands.
  void CreateUpdateCheck();
  // The menu bar, its menus and the pop-up menus draw their entries themselves.
  void OwnerDrawMenus();
  // The toolbar's buttons as high as `buttonHeight`, its strip `extra` pixels higher.
  void SetToolBarHeight(int buttonHeight, int extra);
  // The control panel gets `width`, the window area the rest.
  void SetPanelWidth(int width);
  // The version whose font the main window's controls take: that of the window the area holds
  // active (the one being activated), else the active version.
  TBible* FontBible() const;

  // The states with and without an open Bible window.
  void ShowVersionState();
  void ShowNoVersionState();

  // Navigation's boxes and the events of the toolbar, the verse history and the Go to menu
  // (MainFormNavigation.cpp).
  void CreateNavigation();
  // The IPC items (IpcEndpoint.h). The navigation items' pokes set the toolbar's boxes; the
  // windows follow through pokedMove_.
  void SetBookPoked(const std::string& data) override;
  void SetChapterPoked(const std::string& data) override;
  void SetVersePoked(const std::string& data) override;
  void CloseOnTopPoked(const std::string& data) override;
  void ExplanePoked(const std::string& word) override;
  void ConcordancePoked(const std::string& text) override;
  void CreatePokedMove();
  void PokeNumber(TMySpinEdit& spin, const std::string& data);
  // The "SetVerse" item's text follows the current verse.
  void ShowVerseItem();
  bool NavigationEvent(QObject* watched, QEvent* event);
  // The histories into the version's folder (DefaultDir).
  void SaveHistories(const TBible& bible);
  void CreateHistoryMenus();

  // Whether the window was last shown active. Owned by the window.
  TCaptionActive* const CaptionActive;

  // Components: the menus.
  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QMenu* Bible1 = nullptr;
  QAction* N3 = nullptr;
  QAction* ViewWindow1 = nullptr;
  QAction* ImportBible1 = nullptr;  // "Import a Bible…" (MainFormImport.cpp)
  QAction* Dictionary1 = nullptr;
  QAction* NoteBook1 = nullptr;
  QAction* Picture1 = nullptr;
  QAction* N1 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Goto1 = nullptr;
  QAction* Previous1 = nullptr;
  QAction* Next1 = nullptr;
  QAction* First2 = nullptr;
  QAction* Last2 = nullptr;
  QAction* Random1 = nullptr;
  QAction* First1 = nullptr;
  QAction* Last1 = nullptr;
  QMenu* BookMark2 = nullptr;
  QAction* GotoBookMark1 = nullptr;  // the hidden first entry; the bookmarks follow it
  QMenu* View1 = nullptr;
  QAction* Range1 = nullptr;
  QAction* Options1 = nullptr;
  QMenu* Windows1 = nullptr;
  QAction* Tile2 = nullptr;
  QAction* Tile3 = nullptr;
  QAction* N4 = nullptr;
  QAction* CloseAll1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* ThisProgram1 = nullptr;
  QAction* ThisBible1 = nullptr;
  QAction* N5 = nullptr;
  QAction* WebSite1 = nullptr;
  QAction* EMail1 = nullptr;
  QAction* CheckNew1 = nullptr;
  QAction* N6 = nullptr;
  QAction* Logo1 = nullptr;

  // The action list: AOVer0 to AOVer17 (the first twelve stand for the versions 0 to 11, the rest
  // are never shown), the edit actions, SpeakAction (F2) and GoBook (Ctrl+B).
  static constexpr int OpenActionCount = 18;
  std::array<QAction*, OpenActionCount> AOVer{};
  QAction* EditCopy1 = nullptr;
  QAction* EditCut1 = nullptr;
  QAction* EditPaste1 = nullptr;
  QAction* SpeakAction = nullptr;
  QAction* GoBook = nullptr;

  // The toolbar, left to right.
  QToolBar* ToolBar1 = nullptr;
  QWidget* ToolBarStrip = nullptr;     // holds the toolbar's components
  QToolButton* ToolButton1 = nullptr;  // Open, with the drop-down PopupMenu6
  QMenu* PopupMenu6 = nullptr;
  TODComboBox* BookBox = nullptr;
  TDblButton* DblButton3 = nullptr;  // books
  TMySpinEdit* SpinEdit1 = nullptr;  // chapter
  TDblButton* DblButton1 = nullptr;  // chapters
  TMySpinEdit* SpinEdit2 = nullptr;  // verse
  TDblButton* DblButton2 = nullptr;  // verses
  static constexpr int DoubleButtonWidth = 17;
  QToolButton* ToolButton3 = nullptr;   // back
  QToolButton* ToolButton4 = nullptr;   // forward
  QToolButton* ToolButton6 = nullptr;   // copy
  QToolButton* ToolButton12 = nullptr;  // finder panel
  QToolButton* ToolButton11 = nullptr;  // footnotes
  QToolButton* ToolButton2 = nullptr;   // Strong's numbers
  QToolButton* ToolButton15 = nullptr;  // cross references
  QToolButton* ToolButton19 = nullptr;  // clipboard watching
  QToolButton* ToolButton8 = nullptr;   // automatic minimising

  // The frame: the control panel and the Bible windows' area with the splitter between them, and
  // the status panel below.
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel1 = nullptr;  // the control panel
  QMdiArea* MDIClient = nullptr;
  QWidget* Panel3 = nullptr;      // the status panel
  TStatusLine* Label1 = nullptr;  // the status line
  // The hidden verse view in which the copies of the word panel are composed.
  TBibleRichEdit1* RichEdit1 = nullptr;

  // The control panel.
  QToolButton* BitBtn1 = nullptr;  // closes the panel
  QTabWidget* PageControl1 = nullptr;
  TTabSheet* TabSheet1 = nullptr;  // words
  QComboBox* ComboBox2 = nullptr;
  QPushButton* Button1 = nullptr;
  QSplitter* Splitter2 = nullptr;
  TLargeListBox* LargeListBox1 = nullptr;  // the word box over the active version's word list
  QMenu* PopupMenu5 = nullptr;             // the word box's search history
  QAction* ByText3 = nullptr;
  QAction* ByTime3 = nullptr;
  QAction* N8 = nullptr;
  QAction* Delete3 = nullptr;
  QAction* Count3 = nullptr;
  QMenu* PopupMenu3 = nullptr;  // the word list's rows
  QAction* Dictionary2 = nullptr;
  QAction* Copy4 = nullptr;
  QListWidget* ListBox2 = nullptr;  // the found verses
  QMenu* PopupMenu2 = nullptr;      // the found verses' copies
  QAction* Copy1 = nullptr;
  QAction* Copy2 = nullptr;
  QAction* Copy3 = nullptr;
  TTabSheet* TabSheet2 = nullptr;        // links
  TBibleComboBox* HistoryBox = nullptr;  // the verse history
  QMenu* PopupMenu4 = nullptr;
  QAction* ByText2 = nullptr;
  QAction* ByTime2 = nullptr;
  QAction* ByIndex2 = nullptr;
  QAction* N7 = nullptr;
  QAction* Delete2 = nullptr;
  QAction* Count2 = nullptr;

  // The IPC server and its items.
  std::unique_ptr<TIpcEndpoint> ipc_;
  // Orvella's side of the conversation with Skylet, the on-top viewer (DdeClientConv1 inside).
  TSkyletClient* Skylet = nullptr;
  // The import dialog, made on first use.
  TImportForm1* ImportForm1 = nullptr;

  // State kept by the main window.
  TSearchRange searchRange_;
  int tileMode_ = 0;
  TFontSpec mainFont_;  // the font all versions share unless DifferentFonts

  // The update check, started when the window is created (empty address: none).
  std::unique_ptr<TCheckForNewVersion> versionChecker_;
  // The speech button, the audio position field and the audio Bible (AudioBar.h). Navigation
  // calls its StopPlayback before every move and PlayCurrentVerse after it.
  std::unique_ptr<TAudioBar> audioBar_;
  // The link page of the control panel (LinkPage.h).
  std::unique_ptr<TLinkPage> linkPage_;

  // Settings.
  void ReadPlacement();
  void WritePlacement();
  void ApplyCreateValues();
  TMainWindowValues CloseValues() const;
  void SaveState();

  friend class TBibleWindowHost;
  friend class TNavigationBoxes;
  friend class TMainWordPanelHost;

  TCompanionWindows companions_;
  std::unique_ptr<TBibleWindowHost> bibleHost_;
  std::unique_ptr<TBookmarkMenu> bookmarks_;
  std::unique_ptr<TNavigationBoxes> navigationBoxes_;
  std::unique_ptr<TNavigation> navigation_;
  // The move that the navigation items' pokes ask for; it takes the audio position box's focus
  // when a chapter or verse number asked for it.
  std::unique_ptr<TWaitingMove> pokedMove_;
  bool pokedNumberMove_ = false;
  std::unique_ptr<TWordPanelHost> wordPanelHost_;
  std::unique_ptr<TWordPanel> wordPanel_;
  // The Bible window that ran its activation last, and the one the window area activated last.
  QPointer<TBibleForm1> activeForm_;
  QPointer<TBibleForm1> lastActivated_;
  std::unique_ptr<TConcList> wordList_;  // LargeListBox1's list
  TMainWindowValues values_;             // as read; the sizes follow the splitters
  bool panelMirrored_ = false;
  bool shown_ = false;
  // The first showing has loaded the whole state (windows reopened, options read): from then on a
  // close saves it. A close before that (a request to end while a question of the start was open)
  // must not write over state that was never read.
  bool started_ = false;
  bool closed_ = false;

  // Clipboard watching; the watch goes first, before what it calls.
  friend class TMainClipboardHost;
  std::unique_ptr<TClipboardWatchingHost> clipboardHost_;
  std::unique_ptr<TClipboardWatching> clipboardWatching_;
  std::unique_ptr<TClipboardWatch> clipboardWatch_;
};
