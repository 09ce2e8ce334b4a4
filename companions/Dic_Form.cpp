// SPDX-License-Identifier: GPL-2.0-or-later
#include "Dic_Form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "BibleComboBox.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "CaptUtils.h"
#include "EngineErrors.h"
#include "FileRoutines.h"
#include "HintSwitch.h"
#include "LargeListBox.h"
#include "LargeStringList.h"
#include "MessageBoxes.h"
#include "MessageDialogs.h"
#include "Named.h"
#include "OptionValues.h"
#include "ProgramFolders.h"
#include "QtText.h"
#include "Settings.h"

namespace {

// Builds and runs the dictionary window: a vertical toolbar, a splitter holding the word list box
// and the text view, and three pop-up menus, while the owned TDicState does the lookups. A lookup
// runs LookUpWord, then ChooseDictionary and SelectDictionary or LocateText, then
// LargeListBox1ChangeItemIndex, which reads the entry and calls ShowExplanation to refresh the
// text and the explanation and picture buttons. The history box records words before and after
// each lookup and on each explanation step. FormClose saves the history and the "DicForm"
// settings. host_ and pictureForm_ may be null, and every use checks them.
constexpr const char* Section = "DicForm";
// Width in pixels of the word-list panel when the settings hold no "PanelWidth".
constexpr int DesignedPanelWidth = 180;

// The two texts of the view while no word is shown; fixed, not taken from the language files.
std::string FoundText() {
  // The UTF-8 literal is converted because the view holds Windows-1251 text; ShowFixedText picks
  // this text when at least one dictionary exists and NotFoundText when none does.
  return Utf8ToCodePage("Посочете бутончето с книгата, за да изберете речник.",
                        TCodePage::Windows1251);
}

std::string NotFoundText() {
  return Utf8ToCodePage(
      "Не са намерени речници. Не се инсталирани такива и компакт диска с програмата не е сложен "
      "в дисковото устройство. Сложете компакт диска, затворете този прозорец и после отворете "
      "прозореца отново.",
      TCodePage::Windows1251);
}

// The toolbar's own images: a picture and a book.
QIcon PictureIcon() {
  // Each icon is drawn at run time into a transparent 16×16 pixmap; the half-pixel offsets put the
  // 1-pixel outlines on pixel centres so antialiasing keeps them sharp.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(200, 230, 255));
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 190, 40));
  p.drawEllipse(QRectF(9, 4.5, 3.5, 3.5));
  p.setBrush(QColor(60, 140, 60));
  p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(6.5, 6.5), QPointF(11, 13)}));
  return QIcon(pixmap);
}

QIcon BookIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 40, 20), 1));
  p.setBrush(QColor(150, 60, 40));
  p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
  p.setBrush(QColor(250, 245, 225));
  p.drawRect(QRectF(4.5, 12, 9, 2.5));
  p.setPen(QPen(QColor(240, 210, 120), 1));
  p.drawLine(QPointF(6, 5), QPointF(11, 5));
  p.drawLine(QPointF(6, 7.5), QPointF(11, 7.5));
  return QIcon(pixmap);
}

}  // namespace

// A null state is replaced, so state_ is never null afterwards and every method dereferences it
// without a check.
TDic_Form1::TDic_Form1(QWidget* parent, std::unique_ptr<TDicState> state)
    : TMyCaptionForm1(parent),
      state_(state ? std::move(state) : std::make_unique<TDicState>(DictionarySearchFolders)) {
  FormCreate();
}

// state_ is destroyed after this body but before the base QWidget deletes its child list box, so
// the box is detached here while the list still exists.
TDic_Form1::~TDic_Form1() {
  // The list box must not reach the word list while the state goes.
  LargeListBox1->SetList(nullptr);
}

void TDic_Form1::FormCreate() {
  setObjectName(QStringLiteral("Dic_Form1"));
  // Qt::Window makes this a top-level window even though it has a parent.
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  // Provisional title: FormShow replaces it on every show, and ShowExplanation and
  // OnDicPopupMenuClick replace it with a dictionary's title.
  setWindowTitle(QStringLiteral("Речник"));
  resize(620, 420);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The toolbar is added to the layout first so it sits at the left edge, and its buttons must
  // exist before SetBackButton and SetNextButton below.
  CreateToolBar();
  layout->addWidget(ToolBar1);

  Splitter1 = Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
  Panel1 = Named(new QWidget(Splitter1), "Panel1");
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  LargeListBox1 = Named(new TLargeListBox(Panel1), "LargeListBox1");
  LargeListBox1->setToolTip(QStringLiteral("Списък на думите"));
  panelLayout->addWidget(LargeListBox1);
  BibleRichEdit11 = Named(new TBibleRichEdit1(Splitter1), "BibleRichEdit11");
  BibleRichEdit11->SetAutoMark(true);
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(BibleRichEdit11);
  // With factors 0 and 1 the text view takes all extra width on a resize and the panel keeps its
  // width; non-collapsible panes can't be dragged to zero.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setChildrenCollapsible(false);
  layout->addWidget(Splitter1, 1);

  // The menus must exist before they are handed to the list box and the view.
  CreateMenus();
  LargeListBox1->SetPopupMenu(PopupMenu2);
  LargeListBox1->SetPopupMenu2(PopupMenu3);
  LargeListBox1->SetBackButton(ToolButton1);
  LargeListBox1->SetNextButton(ToolButton2);
  // Text changes go through LargeListBox1Change, which drops a text equal to the last one handled;
  // a new selected row goes straight to LargeListBox1ChangeItemIndex.
  connect(LargeListBox1, &TLargeListBox::OnChange, this, [this] { LargeListBox1Change(); });
  connect(LargeListBox1, &TLargeListBox::OnChangeItemIndex, this,
          &TDic_Form1::LargeListBox1ChangeItemIndex);

  BibleRichEdit11->PopupMenu = PopupMenu1;
  // The view calls these with a selected text: Enable0 is true for any non-empty text, Enable1
  // when some dictionary holds it, and Enable2 when the active version reads it as a reference.
  BibleRichEdit11->Enable0 = [this](const std::string& s) { return BibleRichEdit11Enable0(s); };
  BibleRichEdit11->Enable1 = [this](const std::string& s) { return BibleRichEdit11Enable1(s); };
  BibleRichEdit11->Enable2 = [this](const std::string& s) { return BibleRichEdit11Enable2(s); };

  // The picture list is loaded before PictureIndex is read, because that index points into it; it
  // is not checked here, and ShowPicture tests it with PictureIndexValid.
  state_->LoadPictureList();
  ReadFormPlacement(this, Section);
  state_->PictureIndex = Settings().ReadInteger(Section, "PicFile", 0);
  // Before the first show the splitter may be narrower than the width, so SetPanelWidth may only
  // store it; showEvent applies it again once the layout is active.
  panelWidth_ = Settings().ReadInteger(Section, "PanelWidth", DesignedPanelWidth);
  SetPanelWidth(panelWidth_);
  // The saved word history is loaded from the user's folder; FormClose writes it back.
  LargeListBox1->ComboBox->LoadFromFile(UserFile(DicHistoryFileName));
  // The history's own steps set its buttons; the others wait for a word.
  for (QToolButton* button : {ToolButton3, ToolButton4, ToolButton5, ToolButton6})
    button->setEnabled(false);
}

void TDic_Form1::CreateToolBar() {
  ToolBar1 = Named(new QToolBar(this), "ToolBar1");
  ToolBar1->setOrientation(Qt::Vertical);
  ToolBar1->setMovable(false);
  // Every button starts disabled; the list box, BuildDictionaryMenu and ShowExplanation enable
  // them later.
  auto button = [this](const char* name, const QIcon& icon, const char* hint) {
    auto* b = Named(new QToolButton(ToolBar1), name);
    b->setIcon(icon);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    b->setEnabled(false);
    ToolBar1->addWidget(b);
    return b;
  };
  const QStyle* s = style();
  // The list box enables and disables these two as it steps back and forward through the history.
  ToolButton1 = button("ToolButton1", s->standardIcon(QStyle::SP_ArrowBack), "Предишна дума");
  ToolButton2 = button("ToolButton2", s->standardIcon(QStyle::SP_ArrowForward), "Следваща дума");
  ToolBar1->addSeparator();
  // ToolButton5 and ToolButton4 both call ToolButton4Click, with false to step back and true to
  // step forward.
  ToolButton5 = button("ToolButton5", s->standardIcon(QStyle::SP_ArrowUp), "Назад");
  ToolButton4 = button("ToolButton4", s->standardIcon(QStyle::SP_ArrowDown), "Друго обяснение");
  ToolBar1->addSeparator();
  ToolButton3 = button("ToolButton3", PictureIcon(), "Илюстрация");
  ToolButton6 = button("ToolButton6", BookIcon(), "Смяна на речника");
  // InstantPopup opens the menu on any press; BuildDictionaryMenu attaches DicMenu only when there
  // are two or more dictionaries.
  ToolButton6->setPopupMode(QToolButton::InstantPopup);
  DicMenu = Named(new QMenu(this), "DicMenu");

  connect(ToolButton4, &QToolButton::clicked, this, [this] { ToolButton4Click(true); });
  connect(ToolButton5, &QToolButton::clicked, this, [this] { ToolButton4Click(false); });
  connect(ToolButton3, &QToolButton::clicked, this, &TDic_Form1::ToolButton8Click);
}

void TDic_Form1::CreateMenus() {
  // Each action is parented to its menu, so Qt deletes it with the menu.
  auto item = [](QMenu* menu, const char* name, const char* caption) {
    auto* action = new QAction(QString::fromUtf8(caption), menu);
    action->setObjectName(QLatin1String(name));
    menu->addAction(action);
    return action;
  };
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  Copy1 = item(PopupMenu1, "Copy1", "Копирай");
  Dictionary1 = item(PopupMenu1, "Dictionary1", "Речник");
  Bible1 = item(PopupMenu1, "Bible1", "Библия");
  Concordance1 = item(PopupMenu1, "Concordance1", "Конкорданс");
  SelectAll1 = item(PopupMenu1, "SelectAll1", "Маркирай всичко");
  connect(Copy1, &QAction::triggered, this, &TDic_Form1::Copy1Click);
  connect(Dictionary1, &QAction::triggered, this, &TDic_Form1::Dictionary1Click);
  connect(Bible1, &QAction::triggered, this, &TDic_Form1::Bible1Click);
  connect(Concordance1, &QAction::triggered, this, &TDic_Form1::Concordance1Click);
  connect(SelectAll1, &QAction::triggered, this, &TDic_Form1::SelectAll1Click);

  // The history's menu: the items are told apart by their places (order by text, by time, a
  // separator, clear, count), as every history box's menu is.
  PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
  ByText1 = item(PopupMenu2, "ByText1", "По азбучен ред");
  ByTime1 = item(PopupMenu2, "ByTime1", "По време");
  // These only get their check marks in PopupMenu2Popup, each time the menu opens.
  ByText1->setCheckable(true);
  ByTime1->setCheckable(true);
  N1 = PopupMenu2->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  Delete1 = item(PopupMenu2, "Delete1", "Изтриване");
  Count1 = item(PopupMenu2, "Count1", "Брой");
  connect(PopupMenu2, &QMenu::aboutToShow, this, &TDic_Form1::PopupMenu2Popup);

  PopupMenu3 = Named(new QMenu(this), "PopupMenu3");
  BibleWSearch1 = item(PopupMenu3, "BibleWSearch1", "Търси в Библията");
  connect(BibleWSearch1, &QAction::triggered, this, &TDic_Form1::BibleWSearch1Click);
}

void TDic_Form1::SetPictureForm(TPictureForm1* form) {
  pictureForm_ = form;
  // Registering as host sends the picture window's back, forward and click requests to
  // PictureBack, PictureForward and PictureClicked.
  if (pictureForm_ != nullptr) pictureForm_->SetHost(this);
}

// The width is always stored but applied only when the splitter is wider than it; the text pane
// gets the rest less the handle, e.g. total 620, width 180, handle 5 gives {180, 435}.
void TDic_Form1::SetPanelWidth(int width) {
  panelWidth_ = width;
  const int total = Splitter1->width();
  if (total > width) Splitter1->setSizes({width, total - width - Splitter1->handleWidth()});
}

// --- Showing and closing ---

void TDic_Form1::showEvent(QShowEvent* event) {
  TMyCaptionForm1::showEvent(event);
  // A window brought back by the window system is not shown anew.
  if (event->spontaneous()) return;
  // On the first real show the layout is activated so the splitter has its final width before the
  // stored panel width is applied.
  if (!shown_) {
    shown_ = true;
    layout()->activate();
    SetPanelWidth(panelWidth_);
  }
  // FormShow runs on every show not caused by the window system, so a dictionary that has appeared
  // since is found.
  FormShow();
}

void TDic_Form1::FormShow() {
  BuildDictionaryList();
  setWindowTitle(ProgramText(MessageText("Dictionary")));
  SetHintsShown(this, GetOption(OptShowHint));
}

void TDic_Form1::closeEvent(QCloseEvent* event) {
  FormClose();
  TMyCaptionForm1::closeEvent(event);
}

void TDic_Form1::FormClose() {
  // When running from the CD nothing is written: neither the history nor the settings.
  if (RunningFromCd()) return;
  const std::string history = UserFile(DicHistoryFileName);
  // An emptied history still overwrites an existing file, while an empty history never creates a
  // new one.
  if (LargeListBox1->ComboBox->Count() > 0 || RegularFileExists(history))
    LargeListBox1->ComboBox->SaveToFile(history);
  try {
    TMyIniFile& ini = Settings();
    WriteFormPlacement(this, Section);
    // A panel never on screen has no width of its own yet.
    ini.WriteInteger(Section, "PanelWidth", shown_ ? Panel1->width() : panelWidth_);
    ini.WriteString(Section, "Text", LargeListBox1->Text());
    // ShowDictionaryWindow reads "CurrentWord" back.
    ini.WriteInteger(Section, "CurrentWord", state_->ExplanationNo);
    ini.WriteInteger(Section, "PicFile", state_->PictureIndex);
  } catch (const EWriteError&) {
    // The settings file is the main window's too, which tells of the failure when it closes.
  }
}

// --- The dictionaries ---

void TDic_Form1::BuildDictionaryList() {
  // When the state reports false, the menu and view stay as they are; otherwise the menu is
  // rebuilt and the view is reset to the fixed text, which drops any shown entry.
  if (!state_->BuildDictionaryList()) return;
  BuildDictionaryMenu();
  ShowFixedText();
}

void TDic_Form1::BuildDictionaryMenu() {
  DicMenu->clear();
  const int count = static_cast<int>(state_->DictionaryList().size());
  // With one dictionary or none there is nothing to choose, so the button is disabled and the menu
  // detached.
  const bool menu = count >= 2;
  if (menu) {
    for (int i = 0; i < count; ++i) {
      QAction* action = DicMenu->addAction(TitleText(i));
      action->setCheckable(true);
      action->setChecked(i == state_->CurrentDictionary());
      // The index is captured by value; the menu is cleared and rebuilt in the state's order, so
      // action k always stands for dictionary k.
      connect(action, &QAction::triggered, this, [this, i] { OnDicPopupMenuClick(i); });
    }
  }
  ToolButton6->setMenu(menu ? DicMenu : nullptr);
  ToolButton6->setEnabled(menu);
}

QString TDic_Form1::TitleText(int i) const {
  const std::string title = state_->Title(i);
  const std::string text = MessageText(title);
  // A dictionary the language files do not name keeps its own title.
  return ProgramText(text.empty() ? title : text);
}

void TDic_Form1::ShowFixedText() {
  BibleRichEdit11->Clear();
  // The fixed text has an empty head and only a body.
  BibleRichEdit11->AddHeadAndBody("",
                                  state_->DictionaryList().empty() ? NotFoundText() : FoundText());
  BibleRichEdit11->Paint();
}

bool TDic_Form1::FindWordInDictionaries(std::string_view word) {
  // The list is rebuilt first, so a dictionary that has appeared since the last show is searched
  // too.
  BuildDictionaryList();
  return state_->FindWordInDictionaries(word);
}

void TDic_Form1::SelectDictionary(int i) {
  // The list box lets go of the old list first; choosing the same place in the new list then
  // counts as a change of the selected word, so that the new dictionary's entry is shown.
  LargeListBox1->SetList(nullptr);
  state_->SelectDictionary(i);
  // The view's word characters follow the chosen dictionary's letter set, so automatic marking
  // picks out words in that alphabet.
  BibleRichEdit11->Doc().WordChars = state_->CurrentLetterSet();
  const QList<QAction*> items = DicMenu->actions();
  // The check marks are set by position, which matches the order BuildDictionaryMenu used.
  for (int k = 0; k < items.size(); ++k)
    items[k]->setChecked(k == state_->CurrentDictionary());
  LargeListBox1->SetList(state_->WordList());
}

void TDic_Form1::OnDicPopupMenuClick(int i) {
  setWindowTitle(TitleText(i));
  SelectDictionary(i);
  // The word stays shown when the chosen dictionary has it too.
  if (LargeListBox1->ItemIndex() >= 0) return;
  // The chosen dictionary has no row for the word, so the entry is cleared, the view blanked and
  // the picture and explanation buttons disabled; the dictionary button keeps its state.
  state_->ClearWordEntry();
  BibleRichEdit11->Clear();
  BibleRichEdit11->Paint();
  for (QToolButton* button : {ToolButton3, ToolButton4, ToolButton5})
    button->setEnabled(false);
}

void TDic_Form1::ApplyLanguage(const std::string& folder) {
  ApplyFormTexts(this, folder);
  // The picture window shows the dictionary's pictures and takes its texts with it.
  if (pictureForm_ != nullptr) ApplyFormTexts(pictureForm_, folder);
  const QList<QAction*> items = DicMenu->actions();
  for (int k = 0; k < items.size(); ++k)
    items[k]->setText(TitleText(k));
}

// --- Words and explanations ---

void TDic_Form1::ExplainWord(std::string_view word) {
  // The window is restored, shown and raised so the answer is visible even when minimised or
  // hidden behind another window.
  if (isMinimized()) showNormal();
  show();
  raise();
  LookUpAndRemember(word);
}

void TDic_Form1::LookUpAndRemember(std::string_view word) {
  // The word left and the word reached both enter the history.
  RememberWord();
  LookUpWord(word);
  BibleRichEdit11->Paint();
  RememberWord();
}

void TDic_Form1::LookUpWord(std::string_view word) {
  BuildDictionaryList();
  const int choice = state_->ChooseDictionary(word);
  // Cleared here so that the check at the end can tell whether the selection handler ran during
  // this lookup.
  showingWord_ = false;
  // The word replaces the text as it stands (the box would append it to a text ending in a blank
  // or "/"), and the rows follow it in the list chosen.
  if (LargeListBox1->Text() != word) LargeListBox1->ComboBox->SetTextSilently(word);
  if (choice >= 0)
    SelectDictionary(choice);
  else
    LargeListBox1->LocateText();
  // The same place as before raises no change: what is shown must still be this word's.
  if (!showingWord_) LargeListBox1ChangeItemIndex();
}

void TDic_Form1::LargeListBox1Change() {
  const std::string text = LargeListBox1->Text();
  // A text equal to the last one handled is ignored, so repeated change signals for the same text
  // cause a single lookup.
  if (text == state_->LastWordText) return;
  state_->LastWordText = text;
  LookUpWord(text);
}

void TDic_Form1::LargeListBox1ChangeItemIndex() {
  showingWord_ = true;
  // showingWord_ is set even without a dictionary, so LookUpWord does not call this handler a
  // second time.
  if (state_->CurrentDictionary() < 0) return;
  state_->ReadWordEntry(LargeListBox1->ItemIndex());
  const THistoryList& history = LargeListBox1->ComboBox->History();
  const int e = history.IndexOfText(LargeListBox1->Text());
  // A word already in the history reopens at the explanation number stored with it; a word not yet
  // in it starts at 1.
  state_->TakeExplanationNo(e >= 0 ? history.Entry(e).Number : 1);
  ShowExplanation();
}

std::optional<TFontSpec> TDic_Form1::DisplayFont() const {
  const TBible* bible = host_ != nullptr ? host_->ActiveBible() : nullptr;
  if (bible == nullptr) return std::nullopt;
  // The articles are Windows-1251 whatever the version's language.
  TFontSpec font = bible->Font;
  font.Charset = RUSSIAN_CHARSET;
  return font;
}

void TDic_Form1::ShowExplanation() {
  setWindowTitle(TitleText(state_->CurrentDictionary()));
  BibleRichEdit11->Clear();
  // Without an entry the view stays blank, but the buttons below are still refreshed.
  if (state_->WordEntry()) {
    // With no Bible window open the view keeps its previous font.
    if (const std::optional<TFontSpec> font = DisplayFont()) BibleRichEdit11->Doc().Font = *font;
    BibleRichEdit11->AddHeadAndBody("", state_->Explanation());
    BibleRichEdit11->Paint();
  }
  ToolButton4->setEnabled(state_->HasNextExplanation());
  ToolButton5->setEnabled(state_->HasPreviousExplanation());
  // The picture button depends on the text in the box, not on the entry read.
  ToolButton3->setEnabled(state_->HasPicture(LargeListBox1->Text()));
}

const std::string& TDic_Form1::ViewText() const {
  return BibleRichEdit11->ViewText();
}

void TDic_Form1::ToolButton4Click(bool forward) {
  state_->StepExplanation(forward);
  ShowExplanation();
  // The word keeps its place in time and only takes the number now shown. A word typed or
  // picked in the list was never recorded: it is recorded now, not at the time of another word.
  const std::string text = LargeListBox1->Text();
  const THistoryList& history = LargeListBox1->ComboBox->History();
  const int e = history.IndexOfText(text);
  lookupTime_ = e >= 0 ? history.Entry(e).Time : DateTimeNow();
  LargeListBox1->ComboBox->Add(static_cast<uint16_t>(state_->ExplanationNo), text, lookupTime_);
}

void TDic_Form1::RememberWord() {
  const std::string text = LargeListBox1->Text();
  // An empty box records nothing, so the first RememberWord of a lookup from an empty window has
  // no effect.
  if (text.empty()) return;
  lookupTime_ = DateTimeNow();
  LargeListBox1->ComboBox->Add(static_cast<uint16_t>(state_->ExplanationNo), text, lookupTime_);
}

void TDic_Form1::ShowDictionaryWindow() {
  const TMyIniFile& ini = Settings();
  // Without a stored width the panel's present width is kept: its real width once shown, the
  // stored one before.
  SetPanelWidth(ini.ReadInteger(Section, "PanelWidth", shown_ ? Panel1->width() : panelWidth_));
  const int stored = ini.ReadInteger(Section, "CurrentWord", state_->ExplanationNo);
  if (isMinimized()) showNormal();
  show();
  raise();
  // With an entry, the stored number is applied and shown at once; without one it is only stored,
  // to be used when an entry is read.
  if (state_->WordEntry()) {
    state_->TakeExplanationNo(stored);
    ShowExplanation();
  } else {
    state_->ExplanationNo = stored;
  }
}

void TDic_Form1::UpdateDictionaryFont() {
  const std::optional<TFontSpec> font = DisplayFont();
  if (!font) return;
  BibleRichEdit11->Doc().Font = *font;
  // The list box takes the same font so its words look like the text.
  LargeListBox1->setFont(QFontFromSpec(*font));
  // Rows of another height: the word stays in view.
  LargeListBox1->LocateText();
  if (state_->WordEntry()) ShowExplanation();
}

void TDic_Form1::MinimizeWindows() {
  // Only visible windows are minimised, so a hidden window is not brought up minimised.
  if (isVisible()) showMinimized();
  if (pictureForm_ != nullptr && pictureForm_->isVisible()) pictureForm_->showMinimized();
}

// --- Pictures ---

void TDic_Form1::ToolButton8Click() {
  ShowWordPicture(LargeListBox1->Text());
}

void TDic_Form1::ShowWordPicture(std::string_view word) {
  // If this leaves the index outside the list, ShowPicture reports "PictureNotFound".
  state_->NextPictureOf(word);
  ShowPicture();
}

void TDic_Form1::ShowPicture() {
  // Validity is checked before the picture window, so a missing picture is reported even when no
  // picture window is set.
  if (!state_->PictureIndexValid()) {
    ShowMessageText(MessageText("PictureNotFound"));
    return;
  }
  if (pictureForm_ == nullptr) return;
  const TPictureLine& line = state_->PictureList().Line(state_->PictureIndex);
  // The arrow buttons are refreshed for every picture shown, so they disable at either end of the
  // list.
  pictureForm_->ToolButton1->setEnabled(state_->CanStepPictureBack());
  pictureForm_->ToolButton2->setEnabled(state_->CanStepPictureForward());
  // A file that fails to load is reported, but the word is still set and the window still shown.
  if (!pictureForm_->LoadPicture(Utf8Text(state_->PictureFile())))
    ShowMessageBox(QStringLiteral("Error opening ") + ProgramText(line.Value));
  pictureForm_->SetWord(line.Name);
  if (pictureForm_->isMinimized()) pictureForm_->showNormal();
  pictureForm_->show();
  pictureForm_->raise();
}

void TDic_Form1::PictureBack() {
  if (!state_->CanStepPictureBack()) return;
  // CanStepPictureBack keeps the index inside the list.
  --state_->PictureIndex;
  ShowPicture();
}

void TDic_Form1::PictureForward() {
  if (!state_->CanStepPictureForward()) return;
  ++state_->PictureIndex;
  ShowPicture();
}

void TDic_Form1::PictureClicked(const std::string& word) {
  // A word clicked in the picture window is looked up and recorded like any other window's
  // request.
  ExplainWord(word);
}

// --- Pop-up commands ---

void TDic_Form1::PopupMenu2Popup() {
  // The marks follow the box's sort mode each time the menu opens; any other mode leaves both
  // unchecked.
  const TSorted mode = LargeListBox1->ComboBox->Sorted();
  ByText1->setChecked(mode == TSorted::byText);
  ByTime1->setChecked(mode == TSorted::byTime);
}

void TDic_Form1::Copy1Click() {
  BibleRichEdit11->CopyToClipboard();
}

void TDic_Form1::Dictionary1Click() {
  // The selected text is looked up, with the words before and after it recorded in the history.
  LookUpAndRemember(BibleRichEdit11->SelText());
}

void TDic_Form1::Bible1Click() {
  if (host_ != nullptr) host_->PokeSetBook(BibleRichEdit11->SelText());
  // A maximised window is restored so that the main window's new place can be seen.
  if (isMaximized()) showNormal();
}

void TDic_Form1::Concordance1Click() {
  if (host_ != nullptr) host_->ShowWordInPanel(BibleRichEdit11->SelText());
  if (isMaximized()) showMinimized();
}

void TDic_Form1::SelectAll1Click() {
  BibleRichEdit11->SelectAll();
}

void TDic_Form1::BibleWSearch1Click() {
  // This searches the word in the list box, not the selection in the view.
  if (host_ != nullptr) host_->ShowWordInPanel(LargeListBox1->Text());
}

bool TDic_Form1::BibleRichEdit11Enable0(const std::string& s) {
  return !s.empty();
}

bool TDic_Form1::BibleRichEdit11Enable1(const std::string& s) {
  // FindWordInDictionaries rebuilds the dictionary list on every call.
  return FindWordInDictionaries(s);
}

bool TDic_Form1::BibleRichEdit11Enable2(const std::string& s) {
  const TBible* bible = host_ != nullptr ? host_->ActiveBible() : nullptr;
  if (bible == nullptr || s.empty()) return false;
  try {
    // The view's text is Windows-1251; the version reads references in its own code page.
    const std::string text = FromQString(ProgramText(s), bible->Language.CodePage());
    return bible->ParseReference(text, 1).Found;
  } catch (const std::exception&) {
    return false;  // a damaged abbreviation entry reads nothing
  }
}
