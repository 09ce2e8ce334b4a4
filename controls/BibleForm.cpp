// SPDX-License-Identifier: GPL-2.0-or-later
#include "BibleForm.h"

#include <QCloseEvent>
#include <QMenu>

#include <algorithm>

#include "BibleFormText.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "MessageDialogs.h"
#include "MessageList.h"
#include "MyCaptionForm.h"
#include "MyIniFile.h"
#include "Named.h"
#include "OptionValues.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"
#include "SkyletFeed.h"

namespace {

// Greek headings are drawn in the Cyrillic character set: the program's own texts are.
constexpr int GreekHeadingCharset = RUSSIAN_CHARSET;

// Adds a menu action under an object name, sets whether it starts enabled, and returns it so the
// caller can keep it as a member.
QAction* Item(QMenu* menu, const char* name, const QString& caption, bool enabled) {
  QAction* action = Named(menu->addAction(caption), name);
  action->setEnabled(enabled);
  return action;
}

}  // namespace

// Returns null without creating a window when the table of opened versions cannot open
// `versionNo`, after showing "BibleNotFound".
TBibleForm1* TBibleForm1::CreateForVersion(TBibleFormHost& host, int standardIndex, int versionNo) {
  TBible* bible = OpenedVersions().Open(versionNo);
  if (bible == nullptr) {
    ShowMessageText(MessageText("BibleNotFound"));
    return nullptr;
  }
  auto* form = new TBibleForm1(host, bible);
  const TVerseRef standard = SplitStandardIndex(standardIndex);
  form->Book = standard.Book;
  form->Chapter = standard.Chapter;
  form->Verse = standard.Verse;
  // Rewrites book, chapter and verse in place, from the standard numbering into the version's own.
  bible->ToVersionVerse(form->Book, form->Chapter, form->Verse);
  form->BRichEdit1->Doc().MarkFound = true;
  form->ShowCaption();
  form->BRichEdit1->HelpContext = bible->Info().HelpContext;
  // Every window shows its chapter from the start; a second window of a version, which the moves
  // of the toolbar do not reach, would otherwise stay empty.
  form->ShowChapter(form->Book, form->Chapter, form->Verse);
  return form;
}

TBibleForm1::TBibleForm1(TBibleFormHost& host, TBible* bible)
    : Bible(bible), CaptionActive(new TCaptionActive(this)), host_(host) {
  // FormCreate builds the editor, the menu and the word characters; it needs `Bible` set, which
  // the initializer list does first.
  FormCreate();
}

TBibleForm1::~TBibleForm1() = default;

void TBibleForm1::FormCreate() {
  setObjectName(QStringLiteral("BibleForm1"));
  // Closing does not delete the window; the host frees it in BibleFormClosed, which closeEvent
  // calls last.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // A caption with the close button only: the windows are tiled by the main window.
  setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setBackgroundRole(QPalette::Window);

  BRichEdit1 = Named(new TBibleRichEdit1(this), "BRichEdit1");
  BRichEdit1->SetAutoMark(true);
  // The editor asks these predicates about the selected text: Enable0 tests for any text, Enable1
  // for a dictionary entry, Enable2 for a reference the version can parse, and Enable3 reuses
  // Enable0's test.
  BRichEdit1->Enable0 = [this](const std::string& s) { return BRichEdit1Enable0(s); };
  BRichEdit1->Enable1 = [this](const std::string& s) { return BRichEdit1Enable1(s); };
  BRichEdit1->Enable2 = [this](const std::string& s) { return BRichEdit1Enable2(s); };
  BRichEdit1->Enable3 = BRichEdit1->Enable0;
  // A double click shows the selected word in the word panel; Find1Click does nothing when no text
  // is selected.
  connect(BRichEdit1, &TBibleRichEdit1::OnDblClick, this, &TBibleForm1::Find1Click);
  connect(BRichEdit1, &TBibleRichEdit1::OnMouseDown, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint, bool doubleClick) {
            // Only the double-click flag of the press is used; the button, the modifiers and the
            // point are dropped.
            BRichEdit1MouseDown(doubleClick);
          });
  setWidget(BRichEdit1);

  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  // The first four items start disabled.
  Copy1 = Item(PopupMenu1, "Copy1", QStringLiteral("Copy"), false);
  Translate1 = Item(PopupMenu1, "Translate1", QStringLiteral("Dictionary"), false);
  Navigate1 = Item(PopupMenu1, "Navigate1", QStringLiteral("Bible"), false);
  Find1 = Item(PopupMenu1, "Find1", QStringLiteral("Concordans"), false);
  Picture1 = Item(PopupMenu1, "Picture1", QStringLiteral("Picture"), true);
  N1 = Named(PopupMenu1->addSeparator(), "N1");
  ActivateVerse1 = Item(PopupMenu1, "ActivateVerse1", QStringLiteral("Активирай стиха"), true);
  SelektVerse1 = Item(PopupMenu1, "SelektVerse1", QStringLiteral("Маркирай стиха"), true);
  SelectAll1 = Item(PopupMenu1, "SelectAll1", QStringLiteral("Маркирай всичко"), true);
  N2 = Named(PopupMenu1->addSeparator(), "N2");
  AddBookmark1 = Item(PopupMenu1, "AddBookmark1", QStringLiteral("Отбележи мястото"), true);
  DeleteBookmark1 =
      Item(PopupMenu1, "DeleteBookmark1", QStringLiteral("Махни отбелязването"), true);
  // ShowEmptyChapter removes this menu and BRichEdit1MouseDown sets it again, so a window without
  // a chapter, or one that is not active, gets no pop-up menu.
  BRichEdit1->PopupMenu = PopupMenu1;
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TBibleForm1::PopupMenu1Popup);
  connect(Copy1, &QAction::triggered, this, &TBibleForm1::Copy1Click);
  connect(Translate1, &QAction::triggered, this, &TBibleForm1::Translate1Click);
  connect(Navigate1, &QAction::triggered, this, &TBibleForm1::Navigate1Click);
  connect(Find1, &QAction::triggered, this, &TBibleForm1::Find1Click);
  connect(Picture1, &QAction::triggered, this, &TBibleForm1::Picture1Click);
  connect(ActivateVerse1, &QAction::triggered, this, &TBibleForm1::ActivateVerse1Click);
  connect(SelektVerse1, &QAction::triggered, this, &TBibleForm1::SelektVerse1Click);
  connect(SelectAll1, &QAction::triggered, this, &TBibleForm1::SelectAll1Click);
  connect(AddBookmark1, &QAction::triggered, this, &TBibleForm1::AddBookmark1Click);
  connect(DeleteBookmark1, &QAction::triggered, this, &TBibleForm1::DeleteBookmark1Click);

  hide();
  host_.ApplyFormTexts(this);
  // The version's letters make up words for selection; digits join them only for the KJVSN folder,
  // and only when the version has Strong's numbers.
  TBibleRichText::TByteSet wordChars = Bible->Language.Letters();
  // Strong's numbers select like words.
  if (Bible->HasStrongNumbers() && Bible->Info().Directory == "KJVSN\\")
    for (char digit = '0'; digit <= '9'; ++digit)
      wordChars.set(static_cast<uint8_t>(digit));
  BRichEdit1->Doc().WordChars = wordChars;
  // closeEvent unchecks this entry again, unless another window still shows the version.
  host_.CheckVersionAction(Bible->VersionNo, true);
}

void TBibleForm1::ShowCaption() {
  const TVersionInfo& info = Bible->Info();
  std::string name = MessageText(info.Directory);
  // Falls back to the version's folder name when the interface language has no text under the
  // directory's key.
  if (name.empty()) name = VersionFolder(Bible->VersionNo);
  setWindowTitle(QStringLiteral(" ") + ProgramText(name));
}

// --- Showing a chapter ---

void TBibleForm1::ShowEmptyChapter() {
  BRichEdit1->Clear(true);
  BRichEdit1->Paint();
  // With VerseEnds empty, VerseAt, CurrentVerseText and SelektVerse1Click find no verse.
  BRichEdit1->PopupMenu = nullptr;
  VerseEnds.clear();
  bodyStarts_.clear();
  // The viewer shows no chapter either, rather than one the window has left.
  SendTextToSkylet();
  SendPositionToSkylet(Verse);
}

void TBibleForm1::ShowChapter(int book, int chapter, int verse) {
  // A window of another version than the active one finds its own place of the current verse.
  if (ActiveBible != Bible) {
    // GlVIndex is the standard index of the current verse; it replaces the arguments before they
    // are mapped into this version's numbering.
    const TVerseRef standard = SplitStandardIndex(GlVIndex);
    book = standard.Book;
    chapter = standard.Chapter;
    verse = standard.Verse;
    Bible->ToVersionVerse(book, chapter, verse);
  }
  Book = book;
  Chapter = chapter;
  Verse = verse;
  const int position = Bible->PositionOf(book);
  // PositionOf gives 0 for a book the version lacks.
  if (position == 0) {
    ShowEmptyChapter();
    return;
  }
  const TBook& b = Bible->Books[static_cast<size_t>(book)];
  // Accepts chapters 1 to the book's chapter count only.
  if (chapter < 1 || static_cast<size_t>(chapter) > b.ChapterSizes.size()) {
    ShowEmptyChapter();
    return;
  }

  // `g` is the version-wide index of verse 1; the loop adds one per verse, so a chapter's verses
  // are taken as consecutive.
  int g = Bible->VerseIndex(position, chapter, 1);
  const int n = b.ChapterSizes[static_cast<size_t>(chapter - 1)];
  const bool paragraphs = Bible->Info().ParagraphLayout;
  TBibleRichText& doc = BRichEdit1->Doc();
  BRichEdit1->Clear(false);
  doc.Font = Bible->Font;
  const int bodySet = Bible->Language.Charset();
  // Only the heads switch to the Cyrillic set for Greek; verse bodies keep the language's own
  // character set.
  const int headSet = Bible->Language.LanguageNo() == LangGreek ? GreekHeadingCharset : bodySet;
  // The title line and the chapter line have heads but no body, so VerseEnds[0] counts their
  // characters.
  BRichEdit1->AddHeadAndBody(b.Title + "\r\n", "", bodySet, bodySet);
  BRichEdit1->AddHeadAndBody(Bible->ChapterWord(book) + std::to_string(chapter) + "\r\n", "",
                             headSet, bodySet);

  // The view's text only grows here: its positions are counted as it grows.
  size_t counted = 0;
  int positions = 0;
  // Each call scans only the bytes added since the previous call; line breaks are not positions.
  // Example: a ViewText of "Gen\r\n" gives 3.
  const auto charCount = [&] {
    for (; counted < doc.ViewText.size(); ++counted)
      if (doc.ViewText[counted] != '\r' && doc.ViewText[counted] != '\n') ++positions;
    return positions;
  };
  // There are n + 1 slots: slot 0 holds the end of the two heading lines and slot k the end of
  // verse k.
  VerseEnds.assign(static_cast<size_t>(n) + 1, 0);
  bodyStarts_.assign(static_cast<size_t>(n) + 1, 0);
  VerseEnds[0] = charCount();
  TVerseTextFilter filter;
  filter.StrongNumbers = Bible->HasStrongNumbers();
  filter.StrongShown = host_.StrongNumbersShown();
  filter.GreekCodes = Bible->Info().Directory == "Gr\\";
  filter.Footnotes = GetOption(OptShowFootnotes);
  const TVerseHeadOptions options = CurrentVerseHeadOptions();
  TVerseReader reader = Bible->VerseReader();
  for (int k = 1; k <= n; ++k, ++g) {
    std::string text = reader.VerseText(g);
    const auto slot = static_cast<size_t>(k);
    if (text.empty()) {
      // An empty verse takes no positions: its end and its body start both equal the end of the
      // verse before.
      VerseEnds[slot] = VerseEnds[slot - 1];
      bodyStarts_[slot] = VerseEnds[slot];
      continue;
    }
    FilterVerseText(text, filter);
    const std::string head = VerseHead(text, b, chapter, k, paragraphs, options);
    if (k == verse) {
      // CurStart and CurEnd are byte offsets into ViewText, line breaks included, unlike the
      // positions in VerseEnds.
      doc.CurVerse = verse;
      doc.CurStart = static_cast<int>(doc.ViewText.size());
    }
    // The colour is set before each verse is added, so only the current verse gets
    // CurrentVerseColor and every other verse gets 0.
    doc.Font.Color = k == verse ? CurrentVerseColor : 0;
    BRichEdit1->AddHeadAndBody(head, text, headSet, bodySet);
    if (k == verse) doc.CurEnd = static_cast<int>(doc.ViewText.size());
    // A head holds no marks: its characters are its positions, line breaks aside.
    bodyStarts_[slot] =
        VerseEnds[slot - 1] + static_cast<int>(std::count_if(head.begin(), head.end(), [](char c) {
          return c != '\r' && c != '\n';
        }));
    VerseEnds[slot] = charCount();
  }
  // The viewer gets the whole chapter only after the loop, when VerseEnds is complete.
  SendTextToSkylet();
  SendPositionToSkylet(verse);
}

// --- Positions and texts ---

int TBibleForm1::VerseAt(int position) const {
  return ::VerseAt(VerseEnds, position);
}

std::string TBibleForm1::CurrentVerseText() const {
  // Reads the host's verse box rather than the window's own Verse, and returns empty outside 1..n.
  const int v = host_.VerseBoxValue();
  if (v < 1 || static_cast<size_t>(v) >= VerseEnds.size()) return {};
  const auto slot = static_cast<size_t>(v);
  return TextAtPositions(BRichEdit1->ViewText(), bodyStarts_[slot], VerseEnds[slot]);
}

void TBibleForm1::SaveToSettings(TMyIniFile& ini, std::string_view section) const {
  // Only the version number is written.
  ini.WriteInteger(section, "BibleHndl", Bible->VersionNo);
}

// --- Activation ---

void TBibleForm1::FormActivate() {
  // While windows are being restored, an activation that came with a double click waits;
  // BRichEdit1MouseDown completes it on the next single press.
  if (RestoringWindows) {
    ActivationDeferred = DoubleClicked;
    RestoringWindows = false;
    return;
  }
  host_.ShowPosition(*Bible, Book, Chapter, Verse);
  // This comparison must see the version that was active before; ActiveBible takes this window's
  // version only afterwards.
  if (Bible != ActiveBible) host_.TakeVersion(*Bible, Bible->PositionOf(Book), CurrentReference());
  CurrentBook = Book;
  host_.ShowBook(Bible->PositionOf(Book));
  // The window is the host's active Bible window before the sends below, so FeedsSkylet lets them
  // through.
  host_.SetActiveBibleForm(this);
  ActiveBible = Bible;
  // Skylet follows the window that has just become the active one.
  SendTextToSkylet();
  SendPositionToSkylet(Verse);
}

void TBibleForm1::FormDeactivate() {
  // A zero selection length removes the selection.
  BRichEdit1->SetSelLength(0);
  BRichEdit1->Paint();
}

void TBibleForm1::BRichEdit1MouseDown(bool doubleClick) {
  DoubleClicked = doubleClick;
  RestoringWindows = doubleClick;
  // A single press after a deferred activation runs the activation now.
  if (!doubleClick && ActivationDeferred) {
    ActivationDeferred = false;
    FormActivate();
  }
  // Pressing in an inactive window only activates it.
  BRichEdit1->PopupMenu = host_.IsActiveChild(*this) ? PopupMenu1 : nullptr;
  RestoringWindows = false;
}

// --- Pop-up menu ---

bool TBibleForm1::BRichEdit1Enable0(const std::string& s) const {
  return !s.empty();
}

bool TBibleForm1::BRichEdit1Enable1(const std::string& s) const {
  // The selection is converted to Windows-1251 before the dictionaries are asked.
  return !s.empty() && host_.DictionaryHolds(DictionaryText(s));
}

std::string TBibleForm1::DictionaryText(const std::string& s) const {
  // Decodes the bytes in the version's code page, then encodes them in Windows-1251.
  return FromQString(ToQString(s, Bible->Language.CodePage()), TCodePage::Windows1251);
}

bool TBibleForm1::BRichEdit1Enable2(const std::string& s) const {
  if (s.empty()) return false;
  const int position = Bible->PositionOf(Book);
  // The selection is parsed relative to the window's current book; the item applies only when that
  // gives a found reference with a position of at least 1.
  const TParsedReference reference = Bible->ParseReference(s, position);
  return reference.Found && reference.Position >= 1;
}

void TBibleForm1::PopupMenu1Popup() {
  const bool bookmarked = FindBookmark() >= 1;
  // Exactly one of the two bookmark items is visible, depending on whether the current verse is
  // bookmarked.
  DeleteBookmark1->setVisible(bookmarked);
  AddBookmark1->setVisible(!bookmarked);
  Picture1->setVisible(host_.HasPicture(DictionaryText(BRichEdit1->SelText())));
}

void TBibleForm1::Copy1Click() {
  BRichEdit1->CopyToClipboard();
}

void TBibleForm1::Translate1Click() {
  host_.ExplainWord(DictionaryText(BRichEdit1->SelText()));
}

void TBibleForm1::Navigate1Click() {
  host_.GoToReference(BRichEdit1->SelText());
}

void TBibleForm1::Find1Click() {
  const std::string word = BRichEdit1->SelText();
  if (!word.empty()) host_.ShowWordInPanel(word);
}

void TBibleForm1::Picture1Click() {
  host_.ShowWordPicture(DictionaryText(BRichEdit1->SelText()));
}

void TBibleForm1::ActivateVerse1Click() {
  // Setting the verse box acts as if the user set it, so the windows follow.
  host_.SetVerseBox(VerseAt(BRichEdit1->Doc().SelStart));
}

void TBibleForm1::SelektVerse1Click() {
  TBibleRichText& doc = BRichEdit1->Doc();
  // With no selection start, the window's current verse is selected. Example: with VerseEnds {10,
  // 25, 40}, verse 2 gives a start of 25 and a length of 15, head included.
  const int n = doc.SelStart != 0 ? VerseAt(doc.SelStart) : Verse;
  if (n < 1 || static_cast<size_t>(n) >= VerseEnds.size()) return;
  const auto slot = static_cast<size_t>(n);
  doc.SelStart = VerseEnds[slot - 1];
  BRichEdit1->SetSelLength(VerseEnds[slot] - VerseEnds[slot - 1]);
  BRichEdit1->Paint();
}

void TBibleForm1::SelectAll1Click() {
  BRichEdit1->SelectAll();
}

// --- Bookmarks ---

std::string TBibleForm1::CurrentReference() const {
  const int position = Bible->PositionOf(Book);
  return Bible->ReferenceText(Bible->VerseIndex(position, Chapter, Verse), false);
}

int TBibleForm1::FindBookmark() const {
  // A book the version lacks has no reference, so it has no bookmark either.
  if (Bible->PositionOf(Book) == 0) return -1;
  const std::string reference = CurrentReference();
  const std::vector<std::string>& bookmarks = Bible->Bookmarks;
  for (size_t i = 0; i < bookmarks.size(); ++i)
    if (bookmarks[i] == reference) return static_cast<int>(i) + 1;
  return -1;
}

void TBibleForm1::AddBookmark1Click() {
  const std::string reference = CurrentReference();
  if (reference.empty()) return;
  Bible->Bookmarks.push_back(reference);
  // Only the active version's bookmarks fill the bookmark menu, so other versions do not tell the
  // host.
  if (Bible == ActiveBible) host_.BookmarksChanged(*Bible);
}

void TBibleForm1::DeleteBookmark1Click() {
  const int i = FindBookmark();
  if (i < 1) return;
  // Converts the 1-based result of FindBookmark back to a vector index.
  Bible->Bookmarks.erase(Bible->Bookmarks.begin() + (i - 1));
  if (Bible == ActiveBible) host_.BookmarksChanged(*Bible);
}

// --- The on-top viewer ---

bool TBibleForm1::FeedsSkylet() {
  // Requires both an open conversation with Skylet and this being the host's active Bible window.
  return host_.SkyletFeed().IsSkylet() && host_.IsActiveBibleForm(*this);
}

void TBibleForm1::SendTextToSkylet() {
  if (!FeedsSkylet()) return;
  const TBibleRichText& doc = BRichEdit1->Doc();
  const TLanguage& language = Bible->Language;
  TSkyletChapter chapter;
  chapter.Letters = ToQString(language.Alphabet(), language.CodePage());
  chapter.Caption = windowTitle();
  chapter.FontName = Utf8Text(doc.Font.Name);
  chapter.FontSize = doc.Font.Size;
  chapter.Charset = language.Charset();
  // Skylet reads the text in the code page of the character set sent with it, so every byte
  // comes back as the view holds it and the offsets of the positions stay those of ViewText.
  chapter.Text = ToQString(doc.ViewText, CharsetCodePage(chapter.Charset));
  host_.SkyletFeed().SendText(chapter);
}

void TBibleForm1::SendPositionToSkylet(int verse) {
  if (!FeedsSkylet()) return;
  // The positions sent are derived from the view text and the verse ends of the current chapter.
  const TSkyletPositions positions = SkyletPositions(BRichEdit1->Doc().ViewText, VerseEnds, verse);
  host_.SkyletFeed().SendPosition(positions.First, positions.Second);
}

// --- Closing ---

void TBibleForm1::closeEvent(QCloseEvent* event) {
  // The base handler decides first; an ignored close, or a second close event, changes nothing.
  QMdiSubWindow::closeEvent(event);
  if (!event->isAccepted() || closed_) return;
  closed_ = true;
  if (!host_.OtherWindowShows(*Bible, *this)) host_.CheckVersionAction(Bible->VersionNo, false);
  // The host frees the window here, so this call must stay last.
  host_.BibleFormClosed(this);
}
