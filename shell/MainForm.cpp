// SPDX-License-Identifier: GPL-2.0-or-later
#include "MainForm.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "Application.h"
#include "Audio.h"
#include "AudioBar.h"
#include "BibleComboBox.h"
#include "BibleForm.h"
#include "BibleUnit.h"
#include "BookNames.h"
#include "BookmarkMenu.h"
#include "ClipboardWatch.h"
#include "ClipboardWatching.h"
#include "DblButton.h"
#include "Dic_Form.h"
#include "IpcEndpoint.h"
#include "LargeListBox.h"
#include "LargeStringList.h"
#include "LinkOutline.h"
#include "LinkPage.h"
#include "LogoForm.h"
#include "MainFormHosts.h"
#include "MessageBoxes.h"
#include "MessageList.h"
#include "MyCaptionForm.h"
#include "MySpin.h"
#include "Navigation.h"
#include "NewVersion.h"
#include "NoteForm.h"
#include "ODComboBox.h"
#include "PictureForm.h"
#include "ProductInfo.h"
#include "ProgramFolders.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"
#include "StandardStructure.h"
#include "WaitingMove.h"
#include "WordPanel.h"

TOrvella2Form1::TOrvella2Form1(QWidget* parent)
    : QMainWindow(parent), CaptionActive(new TCaptionActive(this)) {
  LoadStandardStructure();
  // Typed references find their books through it.
  LoadAbbreviations(ProgramDir() + AbbreviationsFileName);
  searchRange_ = FullSearchRange();
  FormCreate();
  CreateClipboardWatch();
}

TOrvella2Form1::~TOrvella2Form1() {
  // No call from another program, nor a clipboard change, may reach a window half gone.
  ipc_.reset();
  clipboardWatch_.reset();
  MDIClient->removeEventFilter(this);
  audioBar_.reset();
  versionChecker_.reset();
  // Navigation goes before the components that call it.
  for (QObject* sender :
       std::initializer_list<QObject*>{MDIClient, BookBox, SpinEdit1, SpinEdit2, HistoryBox})
    disconnect(sender, nullptr, this, nullptr);
  for (TMySpinEdit* spin : {SpinEdit1, SpinEdit2}) {
    spin->removeEventFilter(this);
    spin->OnMin = nullptr;
    spin->OnMax = nullptr;
  }
  HistoryBox->SetBackButton(nullptr);
  HistoryBox->SetNextButton(nullptr);
  // The Bible windows and the word list point at the opened versions: they go first.
  for (TBibleForm1* form : findChildren<TBibleForm1*>())
    delete form;
  LargeListBox1->SetList(nullptr);
  wordList_.reset();
  OpenedVersions().CloseAll();
}

TMainWindowDesign TOrvella2Form1::Design() {
  return TMainWindowDesign{};
}

void TOrvella2Form1::FormCreate() {
  setObjectName(QStringLiteral("Orvella2Form1"));
  setWindowTitle(ApplicationTitle());
  const TMainWindowDesign design = Design();
  resize(design.Width, design.Height);

  CreateActions();
  CreateMenus();
  CreateImportCommand();
  CreateToolBar();
  CreateControlPanel();
  CreateFrame();
  CreateNavigation();
  CreateWordPanel();
  OwnerDrawMenus();
  CreateUpdateCheck();
  ShowNoVersionState();
  connect(MDIClient, &QMdiArea::subWindowActivated, this, &TOrvella2Form1::MDIClientActivated);

  // The Skylet command shows once a Bible window is open.
  ViewWindow1->setVisible(false);

  ReadPlacement();
  values_ = DefaultMainWindowValues(design);
  ReadCreateValues(Settings(), design, StandardBooks()[StandardBookCount].LastVerse, values_);
  ApplyCreateValues();

  linkPage_->Load(UserFile(LinkTreeFileName));

  CreateSkyletClient();
  CreateDdeServer();
}

void TOrvella2Form1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The saved place was brought within the screen without the frame, which is known now.
  KeepFrameWithinScreens(this);
  FormShow();
}

void TOrvella2Form1::FormShow() {
  if (TApplication* app = TApplication::Instance())
    app->SetHelpFile(ChooseHelpFile(Utf8Text(ProgramDir())));

  ReadShowValues(Settings(), values_);
  audioBar_->SetAuthoringMode(values_.AudioFix);

  if (companions_.Options != nullptr) {
    companions_.Options->LoadOptions();
    if (companions_.Options->PanelAlign() == PanelAlignRight) SetPanelMirrored(true);
  }
  // Told once the language is known: the settings are the defaults, and the close cannot save.
  if (Settings().TooLarge())
    ShowMessageBox(ProgramText(MessageText("SettingsTooLarge")) + u' ' +
                   Utf8Text(Settings().FileName()) + u'.');
  // Every step that may ask or tell the user something runs a dialog's loop, in which the program
  // may be told to end; the start goes no further then.
  if (closed_) return;
  // Another program has the user's files: this one writes nothing, and says so once, in the
  // interface language the options just chose.
  if (UserFilesInUse()) {
    ShowMessageBox(ProgramText(MessageText("UserFilesInUse")) + QStringLiteral("\n\n") +
                   Utf8Text(UserDataDir()));
    if (closed_) return;
  }

  // The toolbar's buttons are as high as the book box, the toolbar's strip two pixels higher.
  SetToolBarHeight(BookBox->height(), 2);

  if (!RunningFromCd() && companions_.LogoForm1 != nullptr && companions_.Options != nullptr &&
      companions_.Options->GetOption(OptShowAbout))
    companions_.LogoForm1->show();

  BuildOpenMenus();

  if (!RunningFromCd()) {
    RestoreBibleWindows();
    if (closed_) return;
    TileBibleWindows();
  }
  if (TBibleForm1* active = ActiveBibleForm()) active->FormActivate();

  wordPanel_->SearchTextLanguage = values_.SearchTextLang;
  // The text was typed for a version of that language; the box holds text in its version's code
  // page.
  LargeListBox1->SetClearText(
      FromQString(ToQString(values_.SearchText, LanguageCodePage(values_.SearchTextLang)),
                  LargeListBox1->ComboBox->CodePage()));
  {
    // The rows show the place of the text; the search runs once, below.
    const QSignalBlocker blocker(LargeListBox1);
    LargeListBox1->LocateText();
  }
  // The last search is run again.
  ShowingErrors([this] { wordPanel_->SearchBoxText(); });

  // The first move: not recorded in the verse history.
  navigation_->GoToCurrentVerse(true);

  if (companions_.LogoForm1 != nullptr && companions_.LogoForm1->isVisible()) {
    companions_.LogoForm1->raise();
    companions_.LogoForm1->activateWindow();
  }
  linkPage_->FitToolBar();
  // The question waits for the event loop, so that the windows are on the screen behind it.
  if (companions_.Options != nullptr && companions_.Options->GetOption(OptNewVCheck))
    QTimer::singleShot(
        0, this, [this] { OfferNewVersion(*versionChecker_, ProductInfo().DownloadPageAddress); });

  ReopenDictionaryWindows();
  // Skylet was open at the last close.
  if (values_.IsSkylet) ViewWindow1Click();
  if (values_.IsNoteBookOpened && companions_.NoteForm1 != nullptr)
    companions_.NoteForm1->OpenNotebook(false);

  if (SpinEdit2->isEnabled() && SpinEdit2->isVisible()) SpinEdit2->setFocus();
  RestoringWindows = false;
  started_ = true;
}

void TOrvella2Form1::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  event->accept();
  emit Closed();
}

void TOrvella2Form1::FormClose() {
  audioBar_->StopPlayback();
  // A close before the start ended (a signal during one of its questions) writes nothing, the
  // companion windows' state included: what the settings hold was never read into the windows.
  if (RunningFromCd() || !started_) return;
  // Marks set by ear in the last chapter would otherwise be lost.
  audioBar_->SaveModifiedMarks();
  try {
    SaveState();
  } catch (...) {
    // The saving stops at the write that failed; the window still closes, or an unwritable
    // settings file would keep the user from ever leaving the program.
    ShowStandardError(std::current_exception());
  }
  if (companions_.Dic_Form1 != nullptr) companions_.Dic_Form1->close();
  if (companions_.PictureForm1 != nullptr) companions_.PictureForm1->close();
  if (companions_.NoteForm1 != nullptr) companions_.NoteForm1->close();
  linkPage_->Save(UserFile(LinkTreeFileName));
}

void TOrvella2Form1::Exit1Click() {
  close();
}

QString TOrvella2Form1::WordBoxText() const {
  return LargeListBox1->ComboBox->DisplayText();
}
