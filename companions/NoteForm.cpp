// SPDX-License-Identifier: GPL-2.0-or-later
#include "NoteForm.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "EngineErrors.h"
#include "MessageBoxes.h"
#include "MessageList.h"
#include "Named.h"
#include "NoteDocument.h"
#include "NoteStore.h"
#include "ProgramFolders.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"

namespace {

// The clipboard formats of rich text: the registered name of other desktops' programs first.
const QStringList& RtfFormats() {
  // On paste the first of these the clipboard holds is used. On copy, the RTF goes out under the
  // first name only.
  static const QStringList formats = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                      QStringLiteral("Rich Text Format")};
  return formats;
}

// Sizes offered by the size box, in points.
constexpr int FontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48};

// The editor hands its copy keys to the window, which pauses the clipboard watching around them.
class TCopyKeys : public QObject {
 public:
  TCopyKeys(QObject* parent, std::function<void(bool cut)> copy)
      : QObject(parent), copy_(std::move(copy)) {}

 protected:
  // ShortcutOverride is accepted but not swallowed, so the editor keeps the key rather than a
  // shortcut such as the Cut and Copy actions' Ctrl+X and Ctrl+C. The following KeyPress calls
  // copy_ and returns true, so the editor's own copy never runs.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool copy = key->matches(QKeySequence::Copy);
      const bool cut = key->matches(QKeySequence::Cut);
      if (copy || cut) {
        if (event->type() == QEvent::KeyPress) copy_(cut);
        event->accept();
        return event->type() == QEvent::KeyPress;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(bool cut)> copy_;
};

}  // namespace

// --- The editor ---

TNoteRichEdit::TNoteRichEdit(QWidget* parent) : QTextEdit(parent) {}

bool TNoteRichEdit::canInsertFromMimeData(const QMimeData* source) const {
  for (const QString& format : RtfFormats())
    if (source->hasFormat(format)) return true;
  return QTextEdit::canInsertFromMimeData(source);
}

// A read-only editor takes no paste. RTF is read into a scratch document and inserted at the
// cursor as a fragment. Without an RTF format, the editor's own paste handles the data.
void TNoteRichEdit::insertFromMimeData(const QMimeData* source) {
  if (isReadOnly()) return;
  for (const QString& format : RtfFormats()) {
    if (!source->hasFormat(format)) continue;
    const QByteArray rtf = source->data(format);
    QTextDocument pasted;
    LoadNoteRtf(pasted, std::string_view(rtf.constData(), static_cast<size_t>(rtf.size())));
    textCursor().insertFragment(QTextDocumentFragment(&pasted));
    ensureCursorVisible();
    return;
  }
  QTextEdit::insertFromMimeData(source);
}

// The base data (plain text and others) is kept and RTF is added. The scratch document takes the
// editor's default font so that SaveNoteRtf resolves fonts as the editor shows them.
QMimeData* TNoteRichEdit::createMimeDataFromSelection() const {
  QMimeData* data = QTextEdit::createMimeDataFromSelection();
  QTextDocument selected;
  selected.setDefaultFont(document()->defaultFont());
  QTextCursor(&selected).insertFragment(textCursor().selection());
  data->setData(RtfFormats().front(), QByteArray::fromStdString(SaveNoteRtf(selected)));
  return data;
}

// --- Creation, showing, closing ---

TNoteForm1::TNoteForm1(QWidget* parent) : TMyCaptionForm1(parent) {
  FormCreate();
}

TNoteForm1::~TNoteForm1() = default;

void TNoteForm1::FormCreate() {
  setObjectName(QStringLiteral("NoteForm1"));
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Бележник"));
  resize(420, 320);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateToolBar();
  layout->addWidget(ToolBar1);
  ReadOnlyLabel = Named(new QLabel(this), "ReadOnlyLabel");
  ReadOnlyLabel->setWordWrap(true);
  ReadOnlyLabel->setContentsMargins(4, 2, 4, 2);
  // Reached by Tab and read by screen readers, as the editor is.
  ReadOnlyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  ReadOnlyLabel->setFocusPolicy(Qt::TabFocus);
  ReadOnlyLabel->hide();
  layout->addWidget(ReadOnlyLabel);
  RichEdit1 = Named(new TNoteRichEdit(this), "RichEdit1");
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setAcceptRichText(true);
  layout->addWidget(RichEdit1, 1);
  CreatePopupMenu();
  // The filter's parent is the form, so the form owns it.
  RichEdit1->installEventFilter(new TCopyKeys(this, [this](bool cut) {
    if (cut)
      Cut1Click();
    else
      Copy1Click();
  }));
  connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this, &TNoteForm1::ShowCharFormat);
  // A note that changed may fail otherwise, or the user may want to hear of it again.
  connect(RichEdit1->document(), &QTextDocument::contentsChanged, this,
          [this] { reportedFailure_.clear(); });

  SteppedHere = false;
  const std::string folder = UserFile("Notes/");
  // Nothing is created when running from CD. CreateFolderFor is given a file path inside the
  // folder.
  if (!RunningFromCd() && !CreateFolderFor(folder + "N.ibf"))
    ShowErrorBox(
        QStringLiteral("I/O error: the folder %1 cannot be created").arg(Utf8Text(folder)));
  NotesFile_ = std::make_unique<TNoteStore>(folder, RunningFromCd());
  // Notes that cannot be written (read-only media, another program's, a file that cannot be
  // written) are shown, never changed: a change could only end in an error box.
  SetEditable(NotesFile_->Writable());
}

// Only the editor, the formatting controls, Cut and Paste follow the flag. Copy, Undo and
// SelectAll stay usable.
void TNoteForm1::SetEditable(bool editable) {
  RichEdit1->setReadOnly(!editable);
  for (QWidget* w : std::initializer_list<QWidget*>{BoldButton, ItalicButton, UnderlineButton,
                                                    ColorButton, FontSizeBox})
    w->setEnabled(editable);
  Cut1->setEnabled(editable);
  Paste1->setEnabled(editable);
}

void TNoteForm1::ShowReadOnlyReason() {
  // A note file in use is reported first, then read-only media, then a note file that cannot be
  // written. The label is hidden when none applies.
  const char* reason = UserFilesInUse()         ? "NotesInUse"
                       : RunningFromCd()        ? "NotesReadOnlyMedia"
                       : NotesFile_->Writable() ? nullptr
                                                : "NotesNotWritable";
  ReadOnlyLabel->setVisible(reason != nullptr);
  if (reason == nullptr) return;
  const QString text = ProgramText(MessageText(reason));
  ReadOnlyLabel->setText(text);
  ReadOnlyLabel->setAccessibleName(text);
}

void TNoteForm1::CreateToolBar() {
  ToolBar1 = Named(new QToolBar(this), "ToolBar1");
  ToolBar1->setIconSize(QSize(16, 16));
  auto button = [this](const char* name, const QString& text, const QString& hint) {
    auto* b = Named(new QToolButton(ToolBar1), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    ToolBar1->addWidget(b);
    return b;
  };
  ToolButton1 = button("ToolButton1", QStringLiteral("<<"), QStringLiteral("Previous note"));
  ToolButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  ToolButton2 = button("ToolButton2", QStringLiteral(">>"), QStringLiteral("Next note"));
  ToolButton2->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  // Both arrows share one handler, which tells them apart by the button passed in.
  for (QToolButton* b : {ToolButton1, ToolButton2})
    connect(b, &QToolButton::clicked, this, [this, b] { ToolButton2Click(b); });
  ToolBar1->addSeparator();

  BoldButton = button("BoldButton", QStringLiteral("B"), QStringLiteral("Bold"));
  ItalicButton = button("ItalicButton", QStringLiteral("I"), QStringLiteral("Italic"));
  UnderlineButton = button("UnderlineButton", QStringLiteral("U"), QStringLiteral("Underline"));
  QFont bold = BoldButton->font();
  bold.setBold(true);
  BoldButton->setFont(bold);
  QFont italic = ItalicButton->font();
  italic.setItalic(true);
  ItalicButton->setFont(italic);
  QFont underline = UnderlineButton->font();
  underline.setUnderline(true);
  UnderlineButton->setFont(underline);
  for (QToolButton* b : {BoldButton, ItalicButton, UnderlineButton})
    b->setCheckable(true);
  // These merges run only on the user's toggles, because ShowCharFormat blocks the buttons'
  // signals while it sets them.
  connect(BoldButton, &QToolButton::toggled, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeFormat(f);
  });
  connect(ItalicButton, &QToolButton::toggled, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    MergeFormat(f);
  });
  connect(UnderlineButton, &QToolButton::toggled, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    MergeFormat(f);
  });
  ColorButton = button("ColorButton", QStringLiteral("A"), QStringLiteral("Colour"));
  connect(ColorButton, &QToolButton::clicked, this, &TNoteForm1::ColorButtonClick);

  FontSizeBox = Named(new QComboBox(ToolBar1), "FontSizeBox");
  FontSizeBox->setToolTip(QStringLiteral("Font size"));
  FontSizeBox->setEditable(true);
  // A typed size is applied but never added to the list. textActivated fires on Enter or on a pick
  // from the list.
  FontSizeBox->setInsertPolicy(QComboBox::NoInsert);
  for (int size : FontSizes)
    FontSizeBox->addItem(QString::number(size));
  FontSizeBox->setMinimumContentsLength(3);
  ToolBar1->addWidget(FontSizeBox);
  connect(FontSizeBox, &QComboBox::textActivated, this, &TNoteForm1::FontSizeBoxChange);
}

void TNoteForm1::CreatePopupMenu() {
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  auto item = [this](const char* name, const QString& caption) {
    return Named(PopupMenu1->addAction(caption), name);
  };
  Undu1 = item("Undu1", QStringLiteral("Undu"));
  Cut1 = item("Cut1", QStringLiteral("Cu&t"));
  Cut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  Copy1 = item("Copy1", QStringLiteral("&Copy"));
  Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Paste1 = item("Paste1", QStringLiteral("&Paste"));
  Paste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  SelectAll1 = item("SelectAll1", QStringLiteral("SelectAll"));
  connect(Undu1, &QAction::triggered, this, &TNoteForm1::Undu1Click);
  connect(Cut1, &QAction::triggered, this, &TNoteForm1::Cut1Click);
  connect(Copy1, &QAction::triggered, this, &TNoteForm1::Copy1Click);
  connect(Paste1, &QAction::triggered, RichEdit1, &QTextEdit::paste);
  connect(SelectAll1, &QAction::triggered, this, &TNoteForm1::SelectAll1Click);
  // The form's own menu replaces the editor's, so its items can be enabled per use in
  // PopupMenu1Popup.
  RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupMenu1Popup();
    PopupMenu1->exec(RichEdit1->viewport()->mapToGlobal(at));
  });
}

void TNoteForm1::showEvent(QShowEvent* event) {
  TMyCaptionForm1::showEvent(event);
  // A window brought back by the window system (restored from minimised) is not shown anew.
  if (event->spontaneous()) return;
  FormShow();
}

void TNoteForm1::FormShow() {
  if (!placed_) {
    placed_ = true;
    // The notebook opens in its normal state, where the window system puts it the first time.
    ReadFormPlacement(
        this, Section,
        {.MinWidth = 100, .MinHeight = 60, .TakesState = false, .CentreWithoutPlace = false});
  }
  const std::string caption = MessageText("NoteForm1");
  if (!caption.empty()) setWindowTitle(ProgramText(caption));
  ShowReadOnlyReason();
  // Clearing the modified flag first means this reload of NoteVerse saves nothing.
  RichEdit1->document()->setModified(false);
  SaveAndLoadNote(NoteVerse, NoteVerse);
}

void TNoteForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

// Escape and every other reject go through close, so FormClose still saves the note.
void TNoteForm1::reject() {
  close();
}

void TNoteForm1::FormClose() {
  // The main window closes every companion window; one never shown has nothing to keep.
  if (RunningFromCd() || !isVisible()) return;
  try {
    WriteFormPlacement(this, Section);
  } catch (const EWriteError&) {
    // The settings file is the main window's too, which tells of the failure when it closes.
  }
  // The note leaves the screen: a save that fails is told even when it was told before.
  reportedFailure_.clear();
  SaveAndLoadNote(NoteVerse, NoteVerse);
}

// --- The notes ---

void TNoteForm1::OpenNotebook(bool restore) {
  // restore brings back a minimised notebook in its normal state.
  if (restore)
    showNormal();
  else
    show();
  raise();
  SwitchNote(GlVIndex);
}

void TNoteForm1::SwitchNote(int verse) {
  if (!isVisible()) return;
  const int previous = NoteVerse;
  SaveAndLoadNote(NoteVerse, verse);
  // A note that could not be saved stays the editor's.
  if (!RichEdit1->document()->isModified() || previous == verse) NoteVerse = verse;
}

void TNoteForm1::SaveAndLoadNote(int save, int load) {
  if (!isVisible()) return;
  QTextDocument& document = *RichEdit1->document();
  // Read-only notes take no typing; nothing else may reach their files either.
  if (document.isModified() && save > 0 && NotesFile_->Writable()) {
    try {
      if (!document.isEmpty())
        NotesFile_->Save(save, SaveNoteRtf(document));
      else
        NotesFile_->Delete(save);
    } catch (...) {
      const QString failure = ErrorText(std::current_exception());
      // The same failure text is shown only once, until the contents change or the notebook
      // closes.
      if (failure != reportedFailure_) {
        reportedFailure_ = failure;
        ShowErrorBox(failure);
      }
      return;
    }
    reportedFailure_.clear();
  }
  // A load verse of 0 or less gives an empty note.
  LoadNoteRtf(document, load > 0 ? NotesFile_->Load(load) : PlainNoteToRtf(""));
  RichEdit1->moveCursor(QTextCursor::Start);
  ShowCharFormat(RichEdit1->currentCharFormat());
  // Loading fills the undo stack and sets the modified flag, so both are reset. Undo cannot reach
  // back into another verse's note.
  document.clearUndoRedoStacks();
  document.setModified(false);
}

void TNoteForm1::MinimiseAfterMove() {
  if (!isVisible()) return;
  // Skips one minimise after an arrow step, since ToolButton2Click sets SteppedHere before it
  // moves. Any other move minimises the notebook.
  if (SteppedHere)
    SteppedHere = false;
  else
    showMinimized();
}

void TNoteForm1::ToolButton2Click(QToolButton* sender) {
  int v = GlVIndex;
  // Steps from the current global index to the previous or next verse that has a note. A result of
  // 0 or less means none, and nothing moves.
  v = sender == ToolButton1 ? NotesFile_->Previous(v) : NotesFile_->Next(v);
  SteppedHere = true;
  if (v > 0 && host_ != nullptr) host_->GoToGlobalIndex(v);
}

// --- The pop-up menu ---

void TNoteForm1::PopupMenu1Popup() {
  // The enabled states are refreshed every time the menu opens.
  Undu1->setEnabled(RichEdit1->document()->isUndoAvailable());
  Copy1->setEnabled(RichEdit1->textCursor().hasSelection());
}

void TNoteForm1::Undu1Click() {
  RichEdit1->undo();
}

void TNoteForm1::CopySelection() {
  // Clipboard watching is paused around the copy, so the host does not react to the notebook's own
  // copy.
  if (host_ != nullptr) host_->PauseClipboardWatching();
  RichEdit1->copy();
  if (host_ != nullptr) host_->ResumeClipboardWatching();
}

void TNoteForm1::Copy1Click() {
  CopySelection();
}

void TNoteForm1::Cut1Click() {
  CopySelection();
  // In a read-only editor, Cut only copies.
  if (!RichEdit1->isReadOnly()) RichEdit1->textCursor().removeSelectedText();
}

void TNoteForm1::SelectAll1Click() {
  RichEdit1->selectAll();
}

// --- Formatting ---

void TNoteForm1::ShowCharFormat(const QTextCharFormat& format) {
  // Resolving against the default font shows the real weight and size where the format sets none.
  // The blockers keep the display from being merged back as formatting.
  const QFont font = format.font().resolve(RichEdit1->document()->defaultFont());
  for (auto [button, on] :
       {std::pair{BoldButton, font.weight() >= QFont::DemiBold},
        std::pair{ItalicButton, font.italic()}, std::pair{UnderlineButton, font.underline()}}) {
    const QSignalBlocker blocker(button);
    button->setChecked(on);
  }
  const QSignalBlocker blocker(FontSizeBox);
  // QString::number(12.0) shows "12".
  FontSizeBox->setEditText(QString::number(font.pointSizeF()));
}

void TNoteForm1::MergeFormat(const QTextCharFormat& format) {
  // The merge applies to the selection, or to the next typed text when nothing is selected. Focus
  // then returns to the editor.
  RichEdit1->mergeCurrentCharFormat(format);
  RichEdit1->setFocus();
}

void TNoteForm1::ColorButtonClick() {
  const QColor color = QColorDialog::getColor(RichEdit1->textColor(), this);
  // A cancelled dialog gives an invalid colour, and nothing changes.
  if (!color.isValid()) return;
  QTextCharFormat f;
  f.setForeground(color);
  MergeFormat(f);
}

void TNoteForm1::FontSizeBoxChange() {
  bool ok = false;
  const double size = FontSizeBox->currentText().toDouble(&ok);
  // 1638 pt is the largest size that Format's clamp of 3276 half-points keeps.
  if (!ok || size < 1 || size > 1638) {
    // Not a size: the box shows the size at the cursor again.
    ShowCharFormat(RichEdit1->currentCharFormat());
    RichEdit1->setFocus();
    return;
  }
  QTextCharFormat f;
  f.setFontPointSize(size);
  MergeFormat(f);
}
