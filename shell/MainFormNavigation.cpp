// SPDX-License-Identifier: GPL-2.0-or-later
// Navigation's view of the main window (the toolbar boxes, the verse history, the bookmark menu,
// the Bible windows) and the events of those components, handed to TNavigation.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "Audio.h"
#include "AudioBar.h"
#include "BibleComboBox.h"
#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "BookmarkMenu.h"
#include "DblButton.h"
#include "Dic_Form.h"
#include "KeyboardLayout.h"
#include "MainForm.h"
#include "MainFormHosts.h"
#include "MessageBoxes.h"
#include "MySpin.h"
#include "NoteForm.h"
#include "ODComboBox.h"
#include "Orvella40.h"
#include "PictureForm.h"
#include "PokedNumber.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "WaitingMove.h"
#include "WordPanel.h"

namespace {

TBoxKey BoxKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return TBoxKey::Enter;
    case Qt::Key_PageUp:
      return TBoxKey::PageUp;
    case Qt::Key_PageDown:
      return TBoxKey::PageDown;
    case Qt::Key_Up:
      return TBoxKey::Up;
    case Qt::Key_Down:
      return TBoxKey::Down;
    default:
      return TBoxKey::Other;
  }
}

}  // namespace

// --- The spin boxes ---

bool TSpinEditBox::Empty() const {
  return spin_.Edit()->text().isEmpty();
}

int TSpinEditBox::Value() const {
  return spin_.Value();
}

int TSpinEditBox::MaxValue() const {
  return spin_.MaxValue();
}

void TSpinEditBox::SetMaxValue(int value) {
  spin_.SetMaxValue(value);
}

void TSpinEditBox::FixValue(int value) {
  spin_.FixValue(value);
}

void TSpinEditBox::SetValue(int value) {
  spin_.SetValue(value);
}

std::string TSpinEditBox::Text() const {
  return FromQString(spin_.Edit()->text(), TCodePage::Windows1251);
}

void TSpinEditBox::SetFocus() {
  spin_.setFocus(Qt::OtherFocusReason);
}

// --- Navigation's host ---

TNavigationBoxes::TNavigationBoxes(TOrvella2Form1& form)
    : form_(form), chapter_(*form.SpinEdit1), verse_(*form.SpinEdit2) {}

int TNavigationBoxes::WindowCount() const {
  return static_cast<int>(form_.BibleWindows().size());
}

TBible* TNavigationBoxes::WindowBible(int i) const {
  return form_.BibleWindows().at(static_cast<size_t>(i))->Bible;
}

void TNavigationBoxes::MoveWindow(int i, int book, int chapter, int verse, bool scroll) {
  TBibleForm1* window = form_.BibleWindows().at(static_cast<size_t>(i));
  window->ShowChapter(book, chapter, verse);
  if (scroll) window->BRichEdit1->ScrollToCurrent();
}

int TNavigationBoxes::ActiveWindowBook() const {
  const TBibleForm1* window = form_.ActiveBibleForm();
  return window != nullptr ? window->Book : 0;
}

int TNavigationBoxes::BookIndex() const {
  return form_.BookBox->ItemIndex();
}

void TNavigationBoxes::ShowBook(int index) {
  const QSignalBlocker blocker(form_.BookBox);
  form_.BookBox->SetItemIndex(index);
}

std::string TNavigationBoxes::BookText() const {
  return form_.BookBox->Text();
}

void TNavigationBoxes::FocusBookBox() {
  form_.BookBox->setFocus(Qt::OtherFocusReason);
}

bool TNavigationBoxes::HistoryEmpty() const {
  return form_.HistoryBox->Count() == 0;
}

void TNavigationBoxes::AddHistory(uint16_t verseIndex, const std::string& reference, double time) {
  form_.HistoryBox->Add(verseIndex, reference, time);
}

void TNavigationBoxes::ClickBack() {
  if (form_.ToolButton3->isEnabled()) form_.ToolButton3->click();
}

void TNavigationBoxes::ClickForward() {
  if (form_.ToolButton4->isEnabled()) form_.ToolButton4->click();
}

void TNavigationBoxes::SetBookmarkCaption(int item, const std::string& caption) {
  if (ActiveBible != nullptr) form_.bookmarks_->SetCaption(item, caption, *ActiveBible);
}

void TNavigationBoxes::MinimiseCompanions() {
  const TCompanionWindows& c = form_.companions_;
  for (QWidget* window : std::initializer_list<QWidget*>{c.Dic_Form1, c.PictureForm1})
    if (window != nullptr && window->isVisible()) window->showMinimized();
  // The notebook stays when the move came from its own buttons.
  if (c.NoteForm1 != nullptr) c.NoteForm1->MinimiseAfterMove();
}

void TNavigationBoxes::SwitchNote(int standardIndex) {
  if (form_.companions_.NoteForm1 != nullptr)
    form_.companions_.NoteForm1->SwitchNote(standardIndex);
}

void TNavigationBoxes::SelectCurrentFound() {
  form_.wordPanel_->SelectCurrentFound();
}

void TNavigationBoxes::ShowCrossReferences() {
  // A cross-reference file gone missing is told; the move itself is made.
  ShowingErrors([this] { form_.wordPanel_->ShowCrossReferences(); });
}

void TNavigationBoxes::FocusAudioPosition() {
  form_.audioBar_->FocusPosition();
}

void TNavigationBoxes::StopPlayback() {
  form_.audioBar_->StopPlayback();
}

void TNavigationBoxes::PlayCurrentVerse() {
  form_.audioBar_->PlayCurrentVerse();
}

// --- The events ---

void TOrvella2Form1::CreateNavigation() {
  bibleHost_ = std::make_unique<TBibleWindowHost>(*this);
  navigationBoxes_ = std::make_unique<TNavigationBoxes>(*this);
  navigation_ = std::make_unique<TNavigation>(*navigationBoxes_);
  TNavigation& nav = *navigation_;

  connect(BookBox, &TODComboBox::OnChange, this, [&nav] { nav.BookBoxChange(); });
  connect(BookBox, &TODComboBox::OnKeyPress, this, [this, &nav](QObject*, QChar& key) {
    if (key == QLatin1Char('\r')) {
      key = QChar(0);
      nav.GoToReference(BookBox->Text());
    } else if (key == QLatin1Char(' ')) {
      std::string text = BookBox->Text();
      if (!nav.BookBoxBlank(text)) return;
      key = QChar(0);
      BookBox->SetText(text);
      BookBox->Edit->end(false);
    } else if (key.isPrint()) {
      // Only a character of the box's code page can stand for a key of the version's layout.
      const TCodePage codePage = BookBox->CodePage();
      const std::string bytes = FromQString(QString(key), codePage);
      if (bytes.size() != 1 || ToQString(bytes, codePage) != QString(key)) return;
      char c = bytes[0];
      nav.BookBoxKey(c, ActiveKeyboardLayout());
      const QString translated = ToQString(std::string(1, c), codePage);
      if (translated.size() == 1) key = translated[0];
    }
  });

  for (TMySpinEdit* spin : {SpinEdit1, SpinEdit2}) {
    connect(spin, &TMySpinEdit::OnChange, this, [&nav] { nav.NumberBoxChange(); });
    spin->installEventFilter(this);
  }
  SpinEdit1->OnMin = [&nav] { nav.SpinEdit1Min(); };
  SpinEdit1->OnMax = [&nav] { nav.SpinEdit1Max(); };
  SpinEdit2->OnMin = [&nav] { nav.SpinEdit2Min(); };
  SpinEdit2->OnMax = [&nav] { nav.SpinEdit2Max(); };
  connect(DblButton1, &TDblButton::OnUpClick, this, [&nav] { nav.DblButton1Click(true); });
  connect(DblButton1, &TDblButton::OnDnClick, this, [&nav] { nav.DblButton1Click(false); });
  connect(DblButton2, &TDblButton::OnUpClick, this, [&nav] { nav.DblButton2Click(true); });
  connect(DblButton2, &TDblButton::OnDnClick, this, [&nav] { nav.DblButton2Click(false); });
  connect(DblButton3, &TDblButton::OnUpClick, this, [&nav] { nav.DblButton3Click(true); });
  connect(DblButton3, &TDblButton::OnDnClick, this, [&nav] { nav.DblButton3Click(false); });

  // The history box takes over the back and forward buttons; their own handler marks the move
  // as one through the history before the box reports it.
  HistoryBox->SetBackButton(ToolButton3, [&nav] { nav.HistoryStep(); });
  HistoryBox->SetNextButton(ToolButton4, [&nav] { nav.HistoryStep(); });
  connect(HistoryBox, &TODComboBox::OnChange, this, [this, &nav] {
    // Only a chosen entry moves; typing in the box chooses none.
    const int index = HistoryBox->ItemIndex();
    if (index < 0 || index >= HistoryBox->Count()) return;
    const THistoryEntry& entry = HistoryBox->History().Entry(index);
    if (HistoryBox->Text() == entry.Text) nav.HistoryBoxChange(entry.Number);
  });

  connect(Previous1, &QAction::triggered, this, [&nav] { nav.Previous1Click(); });
  connect(Next1, &QAction::triggered, this, [&nav] { nav.Next1Click(); });
  connect(First2, &QAction::triggered, this, [&nav] { nav.First2Click(); });
  connect(Last2, &QAction::triggered, this, [&nav] { nav.Last2Click(); });
  connect(Random1, &QAction::triggered, this, [&nav] { nav.Random1Click(RandomGenerator()); });
  connect(First1, &QAction::triggered, this, [&nav] { nav.First1Click(); });
  connect(Last1, &QAction::triggered, this, [&nav] { nav.Last1Click(); });
}

void TOrvella2Form1::CreatePokedMove() {
  // Every poke is answered at once; the windows follow the boxes when the program is free, once
  // for a burst of pokes and never inside a message that is open (WaitingMove.h).
  pokedMove_ = std::make_unique<TWaitingMove>(TWaitingMove::THooks{
      [this](std::function<void()> run) {
        QMetaObject::invokeMethod(this, std::move(run), Qt::QueuedConnection);
      },
      [this](std::function<void()> run) { QTimer::singleShot(100, this, std::move(run)); },
      [] { return QApplication::activeModalWidget() != nullptr; },
      [this] {
        ShowingErrors([this] { navigation_->GoToCurrentVerse(true); });
        if (pokedNumberMove_) navigationBoxes_->FocusAudioPosition();
        pokedNumberMove_ = false;
        ShowVerseItem();
      }});
}

void TOrvella2Form1::ShowVerseItem() {
  // The text of the current verse as the active Bible window shows it; without a Bible window the
  // item keeps what it had.
  if (const TBibleForm1* form = ActiveBibleForm())
    ipc_->ShowVerse(form->CurrentVerseText(), form->Bible->Language.CodePage());
}

void TOrvella2Form1::SetBookPoked(const std::string& data) {
  // The reference arrives in the program's own code page, which is also the one the abbreviation
  // table reads.
  {
    const QSignalBlocker blocker(BookBox);
    BookBox->SetText(FromQString(ProgramText(data), BookBox->CodePage()));
  }
  if (navigation_->PlaceReference(data)) pokedMove_->Ask();
  // Without a move to wait for, the item shows the current verse at once.
  if (!pokedMove_->Waiting()) ShowVerseItem();
}

void TOrvella2Form1::SetChapterPoked(const std::string& data) {
  PokeNumber(*SpinEdit1, data);
}

void TOrvella2Form1::SetVersePoked(const std::string& data) {
  PokeNumber(*SpinEdit2, data);
  if (!pokedMove_->Waiting()) ShowVerseItem();
}

void TOrvella2Form1::PokeNumber(TMySpinEdit& spin, const std::string& data) {
  // A change of the box's text moves (unless the user is typing in the box); the boxes clamp when
  // the move comes.
  const std::string digits = PokedNumber(data);
  if (spin.Edit()->text() == QString::fromStdString(digits)) return;
  spin.FixValue(std::stoi(digits));
  if (KeyTyped) {
    KeyTyped = false;
    return;
  }
  pokedNumberMove_ = true;
  pokedMove_->Ask();
}

bool TOrvella2Form1::NavigationEvent(QObject* watched, QEvent* event) {
  auto* spin = qobject_cast<TMySpinEdit*>(watched);
  if (spin == nullptr || (spin != SpinEdit1 && spin != SpinEdit2)) return false;
  TNumberBox& box =
      spin == SpinEdit1 ? navigationBoxes_->ChapterBox() : navigationBoxes_->VerseBox();
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // The edit would take Ctrl+B for itself (a cursor movement on some platforms); it is the
      // way to the book box.
      if (static_cast<QKeyEvent*>(event)->keyCombination() == GoBook->shortcut()[0]) {
        event->ignore();
        return true;
      }
      return false;
    case QEvent::KeyPress:
      return navigation_->NumberBoxKeyDown(box, BoxKey(static_cast<QKeyEvent*>(event)->key()));
    case QEvent::KeyRelease:
      // The verse box passes its keys on to the active Bible window's text (Ctrl+C copies it).
      if (spin == SpinEdit2) {
        if (TBibleForm1* form = ActiveBibleForm()) {
          const auto* key = static_cast<QKeyEvent*>(event);
          QKeyEvent copy(QEvent::KeyRelease, key->key(), key->modifiers(), key->text(),
                         key->isAutoRepeat(), static_cast<ushort>(key->count()));
          QCoreApplication::sendEvent(form->BRichEdit1, &copy);
        }
      }
      return false;
    case QEvent::FocusIn:
      // The caret goes to the end of the text, after the box's own handling of the focus.
      QTimer::singleShot(0, spin, [spin] { spin->Edit()->end(false); });
      return false;
    default:
      return false;
  }
}
