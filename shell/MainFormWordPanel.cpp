// SPDX-License-Identifier: GPL-2.0-or-later
// The word panel in the main window: what the panel's logic (WordPanel.h) reaches of the
// window's components, the events of the word box, the mode box, the paste and cross-reference
// buttons and the found-verse list, the copies composed in the hidden verse view, and the IPC
// item "Concordance".

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "BibleForm.h"
#include "BibleFormText.h"
#include "BibleRichEdit.h"
#include "ClipboardWatching.h"
#include "Dic_Form.h"
#include "HistoryList.h"
#include "KeyboardLayout.h"
#include "LargeListBox.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "MessageList.h"
#include "Named.h"
#include "Navigation.h"
#include "OptionValues.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "StatusLine.h"
#include "WordPanel.h"

namespace {

// A right press on the found verses opens their menu and leaves the selection alone: the list's
// own handling would select the verse under the mouse and, by the click rule, move there.
class TRightPressFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Installed on the found list's viewport, so it sees the list's mouse events first. A
  // right-button press or double click is swallowed. Every other event goes on to the list,
  // including the separate context-menu event that opens PopupMenu2.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The second press of a double click arrives as MouseButtonDblClick, not as a press, so both
    // types are checked; otherwise a quick second right click would still select.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
      return true;
    return QObject::eventFilter(watched, event);
  }
};

// The action is parented to the menu, so the menu deletes it; the caller connects the returned
// action.
QAction* MenuItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = Named(new QAction(caption, menu), name);
  menu->addAction(action);
  return action;
}

}  // namespace

// Adapter through which TWordPanel reaches the main window's widgets and members. It holds only a
// reference to the form, which keeps it in wordPanelHost_. It converts between the widgets'
// QString text and the byte strings of the active version's code page.
class TMainWordPanelHost : public TWordPanelHost {
 public:
  explicit TMainWordPanelHost(TOrvella2Form1& form) : form_(form) {}

  // After the last Bible window closes, no version counts as active, whatever ActiveBible still
  // holds; the Copy4 handler then copies nothing.
  TBible* Active() const override { return form_.BibleWindows().empty() ? nullptr : ActiveBible; }
  // Index b is the book number, and element 0 is copied too; the loop runs to MaxBookNo, so
  // TBookFlags has to hold at least MaxBookNo + 1 flags.
  TBookFlags SearchRange() const override {
    TBookFlags flags;
    for (size_t b = 0; b < form_.searchRange_.size(); ++b)
      flags[b] = form_.searchRange_[b];
    return flags;
  }
  std::string WordBoxText() const override { return form_.LargeListBox1->Text(); }
  void SetWordBoxText(const std::string& text) override { form_.LargeListBox1->SetText(text); }
  bool WordSelected() const override { return form_.LargeListBox1->ItemIndex() >= 0; }
  void AddSearchHistory(const std::string& text, uint16_t firstVerse) override {
    form_.LargeListBox1->ComboBox->Add(firstVerse, text, DateTimeNow());
  }
  void ShowList(const std::vector<std::string>& lines, int foundKind) override;
  void SelectRow(int row) override;
  std::vector<int> SelectedRows() const override;
  int FocusedRow() const override { return form_.ListBox2->currentRow(); }
  // A row outside the list gives an empty string.
  std::string RowText(int row) const override {
    const QListWidgetItem* item = form_.ListBox2->item(row);
    return item != nullptr ? FromQString(item->text(), CodePage()) : std::string();
  }
  void FocusList() override { form_.ListBox2->setFocus(Qt::OtherFocusReason); }
  void SetStatus(const std::string& text) override { form_.Label1->SetText(Utf8Text(text)); }
  void EnableCopyMarked(bool enabled) override { form_.Copy3->setEnabled(enabled); }
  // The button is hidden for versions without cross references; the window itself may not be
  // on the screen yet.
  bool CrossButtonVisible() const override { return !form_.ToolButton15->isHidden(); }
  bool CrossButtonDown() const override { return form_.ToolButton15->isChecked(); }
  void RedrawBibleWindows() override;
  void GoToVerseIndex(int index) override { form_.navigation_->GoToVerseIndex(index); }
  void ShowWordPage() override;
  std::string ClipboardText() override {
    return FromQString(QGuiApplication::clipboard()->text(), CodePage());
  }
  std::string VerseText(const TBible& bible, int index) const override;
  void CopyPieces(const std::vector<TCopyPiece>& pieces) override;

 private:
  // The word box and the list hold the active version's text.
  TCodePage CodePage() const { return form_.LargeListBox1->ComboBox->CodePage(); }

  TOrvella2Form1& form_;
};

// Signals are blocked so that clearing and refilling emit no itemSelectionChanged, which would run
// ListClick and move to a verse. Cross references get a fixed background colour of their own and
// the hint ListHint2; other kinds get the application's base colour and ListHint1.
void TMainWordPanelHost::ShowList(const std::vector<std::string>& lines, int foundKind) {
  QListWidget* list = form_.ListBox2;
  const QSignalBlocker blocker(list);
  list->clear();
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, foundKind == FoundCrossReferences
                                       ? QColor(233, 255, 230)
                                       : QGuiApplication::palette().color(QPalette::Base));
  list->setPalette(palette);
  list->setToolTip(
      ProgramText(MessageText(foundKind == FoundCrossReferences ? "ListHint2" : "ListHint1")));
  QStringList items;
  items.reserve(static_cast<qsizetype>(lines.size()));
  const TCodePage codePage = CodePage();
  for (const std::string& line : lines)
    items.push_back(ToQString(line, codePage));
  list->addItems(items);
}

// With signals blocked, ListClick does not run for this selection. A row outside the list, such as
// -1, leaves nothing selected.
void TMainWordPanelHost::SelectRow(int row) {
  QListWidget* list = form_.ListBox2;
  // Only the user's selections are the list's clicks.
  const QSignalBlocker blocker(list);
  list->clearSelection();
  if (row < 0 || row >= list->count()) return;
  list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  list->scrollToItem(list->item(row));
}

// selectedIndexes has no guaranteed order, so the rows are sorted: rows selected as 5, 2, 9 come
// back as 2, 5, 9.
std::vector<int> TMainWordPanelHost::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : form_.ListBox2->selectionModel()->selectedIndexes())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Each window redraws its current place and keeps its scroll position: the position is read before
// ShowChapter replaces the text and set again after Layout has measured the new text.
void TMainWordPanelHost::RedrawBibleWindows() {
  for (TBibleForm1* window : form_.BibleWindows()) {
    const int top = window->BRichEdit1->ScrollPos();
    window->ShowChapter(window->Book, window->Chapter, window->Verse);
    window->BRichEdit1->Layout();
    window->BRichEdit1->SetScrollPos(top);
  }
}

// Tab 0 is the word page. setChecked does not emit clicked, so ToolButton12Click does not run and
// ShowFinderPanel is called here. Passing wasDown retiles the Bible windows only when the button
// was up before. With no Bible window open, the panel stays hidden.
void TMainWordPanelHost::ShowWordPage() {
  form_.PageControl1->setCurrentIndex(0);
  const bool wasDown = form_.ToolButton12->isChecked();
  form_.ToolButton12->setChecked(true);
  form_.ShowFinderPanel(wasDown);
}

// The raw verse is filtered as the Bible windows show it. Strong numbers follow ToolButton2,
// footnotes follow the footnote option, and GreekCodes depends on the version's directory.
std::string TMainWordPanelHost::VerseText(const TBible& bible, int index) const {
  std::string text = bible.VerseText(index);
  TVerseTextFilter filter;
  filter.StrongNumbers = bible.HasStrongNumbers();
  filter.StrongShown = form_.ToolButton2->isChecked();
  filter.GreekCodes = bible.Info().Directory == "Gr\\";
  filter.Footnotes = GetOption(OptShowFootnotes);
  FilterVerseText(text, filter);
  // A paragraph mark opens the verse in the Bible windows; a copied line has none.
  if (!text.empty() && static_cast<unsigned char>(text[0]) == 0xB6) text.erase(0, 1);
  return text;
}

// The view is cleared and given the active version's font when there is one. Each piece is added
// in that font with its own charset and weight. The view is then painted, selected and copied, so
// pieces of different languages keep their charsets in one copy.
void TMainWordPanelHost::CopyPieces(const std::vector<TCopyPiece>& pieces) {
  TBibleRichEdit1& view = *form_.RichEdit1;
  view.Clear();
  TBibleRichText& doc = view.Doc();
  if (const TBible* bible = Active()) doc.Font = bible->Font;
  for (const TCopyPiece& piece : pieces) {
    // Reset for every piece, so one piece's charset or bold never carries into the next.
    doc.DrawFont = doc.Font;
    doc.DrawFont.Charset = piece.Charset;
    doc.DrawFont.Style = piece.Bold ? fsBold : 0;
    view.AddText(piece.Text);
  }
  view.Paint();
  view.SelectAll();
  view.CopyToClipboard();
}

// --- The window's side ---

void TOrvella2Form1::CreateWordPanel() {
  // The host comes first because TWordPanel takes a reference to it. The handlers below capture
  // the panel by reference, so both objects have to live as long as these connections.
  wordPanelHost_ = std::make_unique<TMainWordPanelHost>(*this);
  wordPanel_ = std::make_unique<TWordPanel>(*wordPanelHost_);
  TWordPanel& panel = *wordPanel_;

  // Never shown; CopyPieces composes copies in it.
  RichEdit1 = Named(new TBibleRichEdit1(this), "RichEdit1");
  RichEdit1->hide();

  PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
  // The found list's menu; Copy3 follows EnableCopyMarked.
  Copy1 = MenuItem(PopupMenu2, "Copy1", QStringLiteral("Копирай списъка"));
  Copy2 = MenuItem(PopupMenu2, "Copy2", QStringLiteral("Копирай всички стихове"));
  Copy3 = MenuItem(PopupMenu2, "Copy3", QStringLiteral("Копирай маркираните стихове"));
  // With a custom policy a scroll area reports the position in viewport coordinates, hence the
  // mapping from the viewport. The filter is parented to ListBox2 and is deleted with it.
  ListBox2->setContextMenuPolicy(Qt::CustomContextMenu);
  ListBox2->viewport()->installEventFilter(new TRightPressFilter(ListBox2));
  connect(ListBox2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu2->popup(ListBox2->viewport()->mapToGlobal(pos)); });
  connect(Copy1, &QAction::triggered, this, [&panel] { ShowingErrors([&] { panel.CopyList(); }); });
  connect(Copy2, &QAction::triggered, this, [&panel] { ShowingErrors([&] { panel.CopyAll(); }); });
  connect(Copy3, &QAction::triggered, this,
          [&panel] { ShowingErrors([&] { panel.CopyMarked(); }); });

  PopupMenu3 = Named(new QMenu(this), "PopupMenu3");
  Dictionary2 = MenuItem(PopupMenu3, "Dictionary2", QStringLiteral("Речник"));
  Copy4 = MenuItem(PopupMenu3, "Copy4", QStringLiteral("Копирай"));
  LargeListBox1->SetPopupMenu2(PopupMenu3);
  // Checked each time the menu opens. Dictionary2 is enabled only when a list word is selected,
  // the dictionary window exists and it finds the word, which is passed in Windows-1251, not in
  // the box's code page.
  connect(PopupMenu3, &QMenu::aboutToShow, this, [this] {
    TDic_Form1* dictionary = companions_.Dic_Form1;
    const std::string word = FromQString(WordBoxText(), TCodePage::Windows1251);
    Dictionary2->setEnabled(LargeListBox1->ItemIndex() >= 0 && dictionary != nullptr &&
                            dictionary->FindWordInDictionaries(word));
  });
  connect(Dictionary2, &QAction::triggered, this, [this] {
    if (companions_.Dic_Form1 != nullptr)
      companions_.Dic_Form1->ExplainWord(FromQString(WordBoxText(), TCodePage::Windows1251));
  });
  connect(Copy4, &QAction::triggered, this, [this] {
    // The word box holds the active version's text.
    const TBible* bible = wordPanelHost_->Active();
    if (bible != nullptr)
      wordPanelHost_->CopyPieces({{LargeListBox1->Text(), bible->Language.Charset(), false}});
  });

  // A typed character reaches WordBoxKey as one byte of the box's code page. It counts only if it
  // is printable, encodes to a single byte and decodes back to itself; otherwise it is passed as
  // '\0'. Enter is recognised separately as '\r'.
  connect(LargeListBox1, &TLargeListBox::OnKeyPress, this, [this, &panel](QObject*, QChar& key) {
    const bool enter = key == QLatin1Char('\r');
    // Only a character of the box's code page can stand for a key of the version's layout.
    const TCodePage codePage = LargeListBox1->ComboBox->CodePage();
    const std::string bytes = FromQString(QString(key), codePage);
    const bool oneByte = key.isPrint() && bytes.size() == 1 && ToQString(bytes, codePage) == key;
    char c = oneByte ? bytes[0] : '\0';
    bool used = false;
    ShowingErrors([&] { used = panel.WordBoxKey(c, enter, ActiveKeyboardLayout()); });
    // A key the panel used becomes QChar(0). Otherwise the key becomes c, as it stands after
    // WordBoxKey, decoded again. A decoding that is not exactly one character leaves the key as
    // typed.
    if (used) {
      key = QChar(0);
    } else if (oneByte) {
      const QString translated = ToQString(std::string(1, c), codePage);
      if (translated.size() == 1) key = translated[0];
    }
  });
  connect(LargeListBox1, &TLargeListBox::OnChange, this, [&panel] { panel.WordBoxChange(); });
  connect(LargeListBox1, &TLargeListBox::OnChangeItemIndex, this,
          [&panel] { ShowingErrors([&] { panel.WordBoxItemChange(); }); });
  connect(LargeListBox1, &TLargeListBox::OnClick, this,
          [&panel] { ShowingErrors([&] { panel.WordBoxClick(); }); });
  connect(LargeListBox1, &TLargeListBox::OnDblClick, this, [&panel] { panel.WordBoxDblClick(); });
  connect(Button1, &QPushButton::clicked, this,
          [&panel] { ShowingErrors([&] { panel.PasteClick(); }); });
  // currentIndexChanged sends -1 when the box is emptied, taken as mode 0. ApplyCreateValues sets
  // the stored order with signals blocked, so reading the settings runs no ModeChange.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this,
          [&panel](int index) { ShowingErrors([&] { panel.ModeChange(std::max(index, 0)); }); });
  // Only the user's selections get here, since ShowList and SelectRow block the list's signals.
  connect(ListBox2, &QListWidget::itemSelectionChanged, this, [&panel] { panel.ListClick(); });
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, [&panel] { panel.ListDblClick(); });
  connect(ToolButton15, &QToolButton::clicked, this,
          [&panel] { ShowingErrors([&] { panel.CrossButtonClick(); }); });
}

// With the auto-minimise option on, a visible dictionary window is minimised first. The text is
// converted into the word box's code page and searched. The clipboard host is brought to the
// front, then the first found verse is shown.
void TOrvella2Form1::ConcordancePoked(const std::string& text) {
  // The text arrives in the server's code page, Windows-1251.
  if (GetOption(OptAutoMin) && companions_.Dic_Form1 != nullptr &&
      companions_.Dic_Form1->isVisible())
    companions_.Dic_Form1->showMinimized();
  const std::string boxText = FromQString(ProgramText(text), LargeListBox1->ComboBox->CodePage());
  ShowingErrors([&] { wordPanel_->SearchText(boxText); });
  clipboardHost_->BringToFront();
  wordPanel_->GoToFirstFound();
}

// The same conversion as ConcordancePoked, without minimising the dictionary or moving to a verse.
void TOrvella2Form1::ShowWordInPanel(std::string_view word) {
  // The dictionary's words are Windows-1251; the word box holds the version's code page.
  const std::string boxText = FromQString(ProgramText(word), LargeListBox1->ComboBox->CodePage());
  ShowingErrors([&] { wordPanel_->ShowWordInPanel(boxText); });
}

// Does nothing before CreateWordPanel has made the panel.
void TOrvella2Form1::ShowFoundVersesAgain() {
  if (wordPanel_ != nullptr) ShowingErrors([this] { wordPanel_->ShowFoundVersesAgain(); });
}
