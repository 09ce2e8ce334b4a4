// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's menus and actions, and the states with and without an open Bible window.

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "AudioBar.h"
#include "BibleUnit.h"
#include "BookmarkMenu.h"
#include "CaptUtils.h"
#include "DblButton.h"
#include "Help.h"
#include "LogoForm.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "MySpin.h"
#include "Navigation.h"
#include "NewVersion.h"
#include "ODComboBox.h"
#include "OwnerDrawnMenu.h"
#include "ProductInfo.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "RangeForm.h"
#include "ShellOpen.h"
#include "VersionTable.h"
#include "WordPanel.h"

namespace {

// Creates an action whose owner is its Qt parent, so the owner deletes it. The object name is the
// name the action goes by among its owner's children.
QAction* NamedAction(QObject* owner, const char* name, const QString& caption) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(QLatin1String(name));
  return action;
}

// The new action is owned by the menu and appended at its end, so the order of the calls is the
// order of the menu's entries.
QAction* Item(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = NamedAction(menu, name, caption);
  menu->addAction(action);
  return action;
}

// addSeparator returns the separator's own action. Naming it lets later code find it, and the N1
// and N3 separators are shown and hidden by the state methods below.
QAction* Separator(QMenu* menu, const char* name) {
  QAction* action = menu->addSeparator();
  action->setObjectName(QLatin1String(name));
  return action;
}

// The menu and its menuAction get the same name. Callers hide a submenu through its menuAction, as
// View1 is. The menu is not placed anywhere here, so each caller adds it with addMenu.
QMenu* SubMenu(QWidget* parent, const char* name, const QString& caption) {
  auto* menu = new QMenu(caption, parent);
  menu->setObjectName(QLatin1String(name));
  menu->menuAction()->setObjectName(QLatin1String(name));
  return menu;
}

}  // namespace

// Makes OpenActionCount hidden, checkable actions named AOVer0, AOVer1 and so on. Only those below
// VersionCount get a caption and a handler. The lambda captures i by value, so each action opens
// its own version. BuildOpenMenus later shows and places those same actions.
void TOrvella2Form1::CreateActions() {
  for (int i = 0; i < OpenActionCount; ++i) {
    const std::string name = "AOVer" + std::to_string(i);
    QAction* action = NamedAction(this, name.c_str(), QString());
    action->setCheckable(true);
    action->setVisible(false);
    if (i < VersionCount) {
      action->setText(ProgramText(MessageText(VersionInfo(i).Directory)));
      connect(action, &QAction::triggered, this, [this, i] { AOVer0Execute(i); });
    }
    AOVer[static_cast<size_t>(i)] = action;
  }
  // The edit actions carry their standard shortcuts and are owned by the window. This method adds
  // them to no widget and connects no handler to them.
  EditCopy1 = NamedAction(this, "EditCopy1", QStringLiteral("&Copy"));
  EditCopy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  EditCut1 = NamedAction(this, "EditCut1", QStringLiteral("Cu&t"));
  EditCut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  EditPaste1 = NamedAction(this, "EditPaste1", QStringLiteral("&Paste"));
  EditPaste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  SpeakAction = NamedAction(this, "SpeakAction", QString());
  SpeakAction->setShortcut(QKeySequence(Qt::Key_F2));
  // GoBook has no caption and stands in no menu. It is added to the window itself so that Ctrl+B
  // reaches it anywhere in the window. NavigationEvent keeps the spin boxes from taking that key.
  GoBook = NamedAction(this, "GoBook", QString());
  GoBook->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  addAction(GoBook);
  connect(GoBook, &QAction::triggered, this, &TOrvella2Form1::GoBookExecute);
}

// Builds the menu bar in this order: Open, Goto, View, Range, Options, Window, Help. Some commands
// are connected elsewhere (Logo1, CheckNew1, SpeakAction, the navigation items).
// CreateImportCommand inserts its action before N3, so N3 must exist before it runs.
void TOrvella2Form1::CreateMenus() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  File1 = SubMenu(this, "File1", QStringLiteral("Open"));
  // Bible1 stays empty until BuildOpenMenus fills it with the version actions.
  Bible1 = SubMenu(File1, "Bible1", QStringLiteral("Bible"));
  File1->addMenu(Bible1);
  N3 = Separator(File1, "N3");
  // N3 stays hidden until BuildOpenMenus shows it along with the versions above it.
  N3->setVisible(false);
  ViewWindow1 = Item(File1, "ViewWindow1", QStringLiteral("OnTopWindow"));
  connect(ViewWindow1, &QAction::triggered, this, &TOrvella2Form1::ViewWindow1Click);
  Dictionary1 = Item(File1, "Dictionary1", QStringLiteral("Dictionary"));
  NoteBook1 = Item(File1, "NoteBook1", QStringLiteral("NoteBook"));
  connect(NoteBook1, &QAction::triggered, this, &TOrvella2Form1::NoteBook1Click);
  Picture1 = Item(File1, "Picture1", QStringLiteral("Picture"));
  N1 = Separator(File1, "N1");
  Exit1 = Item(File1, "Exit1", QStringLiteral("Exit"));
  connect(Dictionary1, &QAction::triggered, this, &TOrvella2Form1::Dictionary1Click);
  connect(Picture1, &QAction::triggered, this, &TOrvella2Form1::Picture1Click);
  connect(Exit1, &QAction::triggered, this, &TOrvella2Form1::Exit1Click);
  MainMenu1->addMenu(File1);

  Goto1 = SubMenu(this, "Goto1", QStringLiteral("Goto"));
  Previous1 = Item(Goto1, "Previous1", QStringLiteral("предишния отварян стих"));
  Next1 = Item(Goto1, "Next1", QStringLiteral("следващия отварян стих"));
  First2 = Item(Goto1, "First2", QStringLiteral("първия стих на главата"));
  Last2 = Item(Goto1, "Last2", QStringLiteral("последния стих на главата"));
  Random1 = Item(Goto1, "Random1", QStringLiteral("случайно избран стих"));
  First1 = Item(Goto1, "First1", QStringLiteral("първата глава на книгата"));
  Last1 = Item(Goto1, "Last1", QStringLiteral("последната глава от книгата"));
  BookMark2 = SubMenu(Goto1, "BookMark2", QStringLiteral("отбелязаното място"));
  // The bookmarks of the active version follow a hidden first entry.
  GotoBookMark1 = Item(BookMark2, "GotoBookMark1", QString());
  GotoBookMark1->setVisible(false);
  // The style's parent becomes BookMark2, so it is deleted with that menu. setStyle does not take
  // ownership of a style.
  auto* bookmarkStyle = new TBookmarkMenuStyle(this);
  bookmarkStyle->setParent(BookMark2);
  BookMark2->setStyle(bookmarkStyle);
  Goto1->addMenu(BookMark2);
  // TBookmarkMenu works on BookMark2 and hands the chosen caption to navigation_. The lambda reads
  // navigation_ only at click time, so CreateNavigation has to have run before the first click,
  // not before this line.
  bookmarks_ = std::make_unique<TBookmarkMenu>(
      *BookMark2, [this](const std::string& caption) { navigation_->GotoBookMark1Click(caption); });
  MainMenu1->addMenu(Goto1);

  View1 = SubMenu(this, "View1", QStringLiteral("View"));
  MainMenu1->addMenu(View1);
  // The View menu is on the bar but hidden.
  View1->menuAction()->setVisible(false);

  // Range and Options are plain actions on the bar itself, not submenus, and the bar owns them.
  Range1 = NamedAction(MainMenu1, "Range1", QStringLiteral("Range"));
  MainMenu1->addAction(Range1);
  connect(Range1, &QAction::triggered, this, &TOrvella2Form1::Range1Click);
  Options1 = NamedAction(MainMenu1, "Options1", QStringLiteral("Options"));
  MainMenu1->addAction(Options1);
  connect(Options1, &QAction::triggered, this, &TOrvella2Form1::Options1Click);

  Windows1 = SubMenu(this, "Windows1", QStringLiteral("Window"));
  Tile2 = Item(Windows1, "Tile2", QStringLiteral("Нареди хоризонтално"));
  Tile3 = Item(Windows1, "Tile3", QStringLiteral("Нареди вертикално"));
  N4 = Separator(Windows1, "N4");
  CloseAll1 = Item(Windows1, "CloseAll1", QStringLiteral("Затвори всички"));
  connect(Tile2, &QAction::triggered, this, &TOrvella2Form1::Tile2Click);
  connect(Tile3, &QAction::triggered, this, &TOrvella2Form1::Tile3Click);
  connect(CloseAll1, &QAction::triggered, this, &TOrvella2Form1::CloseAll1Click);
  MainMenu1->addMenu(Windows1);

  Help1 = SubMenu(this, "Help1", QStringLiteral("Help"));
  ThisProgram1 = Item(Help1, "ThisProgram1", QStringLiteral("за програмата"));
  ThisBible1 = Item(Help1, "ThisBible1", QStringLiteral("за Библията"));
  N5 = Separator(Help1, "N5");
  WebSite1 = Item(Help1, "WebSite1", QStringLiteral("Страница в Internet"));
  EMail1 = Item(Help1, "EMail1", QStringLiteral("Контакт с автора"));
  CheckNew1 = Item(Help1, "CheckNew1", QStringLiteral("CheckNew"));
  N6 = Separator(Help1, "N6");
  Logo1 = Item(Help1, "Logo1", QStringLiteral("Сигнал"));
  connect(ThisProgram1, &QAction::triggered, this, &TOrvella2Form1::ThisProgram1Click);
  connect(ThisBible1, &QAction::triggered, this, &TOrvella2Form1::ThisBible1Click);
  connect(WebSite1, &QAction::triggered, this, &TOrvella2Form1::WebSite1Click);
  connect(EMail1, &QAction::triggered, this, &TOrvella2Form1::EMail1Click);
  // CheckNew1 (the new-version command) and Logo1 (the splash and about window) are connected
  // with the update check (CreateUpdateCheck); SpeakAction (F2) by the audio bar.
  MainMenu1->addMenu(Help1);
}

// The same action objects go into both Bible1 and PopupMenu6. A version's check state and caption
// are therefore shared by the two menus. Only the first VersionCount actions are shown.
void TOrvella2Form1::BuildOpenMenus() {
  for (int i = 0; i < VersionCount; ++i) {
    QAction* action = AOVer[static_cast<size_t>(i)];
    action->setVisible(true);
    Bible1->addAction(action);
    PopupMenu6->addAction(action);
  }
  // N1 follows the Dictionary command's visibility.
  N1->setVisible(Dictionary1->isVisible());
  N3->setVisible(true);
}

// BookMark2 is left out of this list because it keeps the style set in CreateMenus.
void TOrvella2Form1::OwnerDrawMenus() {
  // The bookmark entries of BookMark2 keep their own look.
  for (QWidget* menu :
       std::initializer_list<QWidget*>{MainMenu1, File1, Bible1, Goto1, View1, Windows1, Help1,
                                       PopupMenu6, PopupMenu4, PopupMenu5, PopupMenu2, PopupMenu3})
    SetOwnerDrawn(menu);
}

// Enables the navigation controls and shows the commands that need a Bible window. Unlike
// ShowNoVersionState, it shows N1 whatever the Dictionary command's visibility. It does not touch
// ToolButton3, ToolButton4 or ToolButton6.
void TOrvella2Form1::ShowVersionState() {
  ShowFinderPanel(true);
  for (QWidget* w : std::initializer_list<QWidget*>{
           static_cast<QWidget*>(BookBox), static_cast<QWidget*>(SpinEdit1),
           static_cast<QWidget*>(SpinEdit2), DblButton1, DblButton2, DblButton3})
    w->setEnabled(true);
  audioBar_->SetAvailable(true);
  ViewWindow1->setVisible(true);
  NoteBook1->setVisible(true);
  N1->setVisible(true);
  for (QAction* a : {Options1, Range1, Goto1->menuAction(), Windows1->menuAction(), ThisBible1})
    a->setVisible(true);
}

// The counterpart of ShowVersionState. It also disables the back, forward and ToolButton6 buttons
// and hides Panel1.
void TOrvella2Form1::ShowNoVersionState() {
  for (QWidget* w : std::initializer_list<QWidget*>{
           static_cast<QWidget*>(BookBox), static_cast<QWidget*>(SpinEdit1),
           static_cast<QWidget*>(SpinEdit2), DblButton1, DblButton2, DblButton3,
           static_cast<QWidget*>(ToolButton3), static_cast<QWidget*>(ToolButton4),
           static_cast<QWidget*>(ToolButton6)})
    w->setEnabled(false);
  audioBar_->SetAvailable(false);
  Panel1->setVisible(false);
  for (QAction* a : {Options1, Range1, Goto1->menuAction(), Windows1->menuAction(), ThisBible1,
                     ViewWindow1, NoteBook1})
    a->setVisible(false);
  N1->setVisible(Dictionary1->isVisible());
}

void TOrvella2Form1::ThisProgram1Click() {
  ShowHelpTopic(THelpTopic::Main);
}

void TOrvella2Form1::ThisBible1Click() {
  // Does nothing when no Bible is active.
  if (const TBible* bible = ActiveBible()) ShowVersionHelp(bible->VersionNo);
}

void TOrvella2Form1::WebSite1Click() {
  ShellOpen(Utf8Text(ProductInfo().WebSiteAddress));
}

void TOrvella2Form1::EMail1Click() {
  // Builds a mailto: link from the contact address and hands it to the system.
  ShellOpen(QStringLiteral("mailto:") + Utf8Text(ContactMailAddress()));
}

void TOrvella2Form1::Range1Click() {
  // The item shows only while a Bible window is open.
  const TBible* bible = ActiveBible();
  // RangeForm1 comes from SetCompanions and may be absent. Without it the command does nothing.
  if (bible == nullptr || companions_.RangeForm1 == nullptr) return;
  // EditRange works on searchRange_ and SearchRangeType. When it returns false, the word panel is
  // not refreshed.
  if (!companions_.RangeForm1->EditRange(*bible, searchRange_, SearchRangeType)) return;
  // The word panel recomputes for the new range. Errors are shown to the user rather than passed
  // to the caller.
  ShowingErrors([this] { wordPanel_->RangeChanged(); });
}

void TOrvella2Form1::GoBookExecute() {
  BookBox->setFocus();
}

// Must run after CreateMenus, since it connects Logo1 and CheckNew1. The checker is created before
// CheckNew1 is connected, so CheckNew1Click always finds versionChecker_ set.
void TOrvella2Form1::CreateUpdateCheck() {
  versionChecker_ = std::make_unique<TCheckForNewVersion>(ProductInfo().DownloadFileAddress);
  connect(Logo1, &QAction::triggered, this, &TOrvella2Form1::Logo1Click);
  connect(CheckNew1, &QAction::triggered, this, &TOrvella2Form1::CheckNew1Click);
}

void TOrvella2Form1::Logo1Click() {
  // Shows the logo window modally, and only if it has been supplied.
  if (companions_.LogoForm1 != nullptr) companions_.LogoForm1->exec();
}

void TOrvella2Form1::CheckNew1Click() {
  ::CheckNew1Click(*versionChecker_, ProductInfo().DownloadPageAddress);
}
