// SPDX-License-Identifier: GPL-2.0-or-later
#include "NoteForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextCursor>

#include <QToolButton>
#include <filesystem>

#include "FileSizeLimit.h"
#include "MessageList.h"
#include "NoteDocument.h"
#include "NoteStore.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "RecordingBoxes.h"
#include "StrictPermissions.h"
#include "TempDir.h"
#include "TestProgram.h"

namespace {

// Sends the press and the release straight to the widget through sendEvent, which runs its
// handlers before returning, so a test can check the result on the next line without running an
// event loop.
void KeyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &release);
}

// The main window as the notebook sees it: a move sets the current verse and switches the note.
struct TRecordingHost : TNoteFormHost {
  explicit TRecordingHost(TNoteForm1& form) : Form(form) {}
  // The move is recorded, then the program-wide verse is set, then the note is switched, so the
  // form reads the new verse while it switches. The step-button test reads Moves to see which
  // notes the buttons chose.
  void GoToGlobalIndex(int index) override {
    Moves.push_back(index);
    GlVIndex = index;
    Form.SwitchNote(index);
  }
  // Besides counting, this clears AcceptClipboardChange, so the copy test can read the flag from
  // the clipboard's dataChanged signal and see that watching was paused while the clipboard
  // changed.
  void PauseClipboardWatching() override {
    ++Pauses;
    AcceptClipboardChange = false;
  }
  void ResumeClipboardWatching() override { AcceptClipboardChange = true; }

  // A reference to the form, so the host must not outlive it. In the fixture, host is declared
  // after form, so it is built after it and destroyed before it.
  TNoteForm1& Form;
  std::vector<int> Moves;
  int Pauses = 0;
};

class NoteFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts on verse 5, which OpenNotebook then shows. TearDown puts the program-wide
    // value back, since it outlives each test.
    GlVIndex = 5;
    form.SetHost(&host);
  }
  void TearDown() override { GlVIndex = 1; }

  // Types `text` into the editor at its end, in the format given.
  void Type(const QString& text, const QTextCharFormat& format = {}) {
    // Uses a cursor of its own at the document's end, so the editor's own cursor and selection
    // stay as they are.
    QTextCursor cursor(form.RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, format);
  }
  QString Shown() const { return form.RichEdit1->toPlainText(); }
  // Does what the main window does on a verse change, without going through the host, so
  // host.Moves records only the form's own steps.
  void MoveTo(int verse) {
    GlVIndex = verse;
    form.SwitchNote(verse);
  }
  std::string NotesDir() const { return program.Dir() + "Notes/"; }

  TTestProgram program;
  TRecordingBoxes boxes;
  TNoteForm1 form;
  TRecordingHost host{form};
};

TEST_F(NoteFormTest, ANoteIsSavedWhenTheVerseChangesAndShownAgainWithItsFormat) {
  form.OpenNotebook(true);
  EXPECT_EQ(form.NoteVerse, 5);
  EXPECT_TRUE(Shown().isEmpty());
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  Type(QStringLiteral("Бог е "));
  Type(QStringLiteral("любов"), bold);

  MoveTo(6);
  EXPECT_TRUE(Shown().isEmpty());
  // rfind with start position 0 can only match at the front, so this checks that the saved record
  // begins with the RTF header.
  EXPECT_EQ(form.NotesFile().Record(5).rfind("{\\rtf1", 0), 0u);
  EXPECT_TRUE(form.NotesFile().Record(6).empty());

  MoveTo(5);
  EXPECT_EQ(Shown(), QStringLiteral("Бог е любов"));
  // Reading the editor back as a note shows that the bold run survived the save and the reload,
  // not just the text.
  const TRtfDocument note = NoteOfDocument(*form.RichEdit1->document());
  ASSERT_EQ(note.Paragraphs.at(0).Runs.size(), 2u);
  EXPECT_FALSE(note.Paragraphs[0].Runs[0].Format.Bold);
  EXPECT_TRUE(note.Paragraphs[0].Runs[1].Format.Bold);
  // A freshly loaded note counts as unchanged, which is what keeps a note from being rewritten
  // when nobody edited it.
  EXPECT_FALSE(form.RichEdit1->document()->isModified());
  EXPECT_TRUE(boxes.Errors.empty());
}

TEST_F(NoteFormTest, AClearedNoteLosesItsRecordAndAnUnchangedOneIsNotRewritten) {
  form.OpenNotebook(true);
  Type(QStringLiteral("бележка"));
  MoveTo(6);
  // The file is captured after the first save. Visiting verse 5 and leaving it without an edit
  // must leave N.ibf byte for byte the same.
  const std::string data = ReadFileBytes(NotesDir() + "N.ibf");
  MoveTo(5);
  MoveTo(7);
  EXPECT_EQ(ReadFileBytes(NotesDir() + "N.ibf"), data);

  MoveTo(5);
  // Emptying the editor and moving away removes the record instead of saving an empty RTF text.
  form.RichEdit1->selectAll();
  form.RichEdit1->textCursor().removeSelectedText();
  MoveTo(6);
  EXPECT_TRUE(form.NotesFile().Record(5).empty());
  MoveTo(5);
  EXPECT_TRUE(Shown().isEmpty());
}

// An RTF text of exactly `size` bytes.
std::string RtfOfSize(size_t size) {
  // Seven header bytes, size - 8 letters and one closing brace make exactly `size` bytes. For
  // example, 65536 gives 7 + 65528 + 1. `size` must be at least 8, or the unsigned subtraction
  // wraps.
  const std::string head = "{\\rtf1 ";
  return head + std::string(size - head.size() - 1, 'a') + "}";
}

TEST_F(NoteFormTest, NotesOfAtLeast65536BytesLiveInTheirOwnFile) {
  TNoteStore& store = form.NotesFile();
  store.Save(10, RtfOfSize(65535));
  EXPECT_EQ(store.Record(10), RtfOfSize(65535));
  EXPECT_FALSE(FileExists(NotesDir() + "10.rtf"));

  store.Save(11, RtfOfSize(65536));
  EXPECT_EQ(store.Record(11), "$External$file$$");
  EXPECT_EQ(ReadFileBytes(NotesDir() + "11.rtf"), RtfOfSize(65536));

  // Shown, edited and saved again through the window: still in its file, the record unchanged.
  MoveTo(11);
  // MoveTo(11) has already set the program-wide verse, so the notebook opens on note 11.
  form.OpenNotebook(true);
  // Only the 65528 letters are text. The header, its delimiting space and the closing brace are
  // not shown.
  EXPECT_EQ(Shown().size(), 65536 - 8);
  Type(QStringLiteral("б"));
  MoveTo(12);
  EXPECT_EQ(store.Record(11), "$External$file$$");
  const std::string saved = ReadFileBytes(NotesDir() + "11.rtf");
  EXPECT_GT(saved.size(), 65535u);
  EXPECT_EQ(ReadRtf(saved).PlainText().back(), u'б');

  // A marker whose file is gone shows an empty note and stays.
  std::filesystem::remove(NotesDir() + "11.rtf");
  // The note is shown empty and left unedited, so leaving it writes nothing and the marker
  // survives.
  MoveTo(11);
  EXPECT_TRUE(Shown().isEmpty());
  MoveTo(12);
  EXPECT_EQ(store.Record(11), "$External$file$$");
}

TEST_F(NoteFormTest, APlainTextRecordShowsInVerdanaAtTenPoints) {
  // A record without an RTF header is taken as plain text. Its backslash and braces are shown as
  // they stand, not read as RTF.
  form.NotesFile().Save(5, "\xc1\xee\xe3\r\n\\{1}");
  form.OpenNotebook(true);
  EXPECT_EQ(Shown(), QStringLiteral("Бог\n\\{1}"));
  const TRtfFormat format =
      NoteOfDocument(*form.RichEdit1->document()).Paragraphs[0].Runs[0].Format;
  EXPECT_EQ(format.FontName, u"Verdana");
  // Half-points: 20 is 10 points.
  EXPECT_EQ(format.HalfPoints, 20);
  // Shown only: the record stays as the other tool wrote it until the note is edited.
  MoveTo(6);
  EXPECT_EQ(form.NotesFile().Record(5), "\xc1\xee\xe3\r\n\\{1}");
}

TEST_F(NoteFormTest, TheStepButtonsMoveToTheNearestNotesAndNowhereWithoutOne) {
  form.NotesFile().Save(10, "ten");
  form.NotesFile().Save(20, "twenty");
  form.OpenNotebook(true);

  // ToolButton1 steps back and ToolButton2 steps forward. From verse 5 no note lies earlier, so
  // nothing moves. After 10 and 20, a third forward step finds nothing, and the step back lands on
  // 10.
  form.ToolButton1->click();
  EXPECT_TRUE(host.Moves.empty());
  EXPECT_EQ(form.NoteVerse, 5);

  form.ToolButton2->click();
  form.ToolButton2->click();
  EXPECT_EQ(host.Moves, (std::vector<int>{10, 20}));
  EXPECT_EQ(Shown(), QStringLiteral("twenty"));
  form.ToolButton2->click();
  form.ToolButton1->click();
  EXPECT_EQ(host.Moves, (std::vector<int>{10, 20, 10}));
  EXPECT_EQ(Shown(), QStringLiteral("ten"));

  // A move of its own keeps the window when the main window minimises the others; the next not.
  EXPECT_TRUE(form.SteppedHere);
  // The first call only clears SteppedHere and keeps the window. The second call, with the flag
  // already clear, minimises it.
  form.MinimiseAfterMove();
  EXPECT_FALSE(form.isMinimized());
  EXPECT_FALSE(form.SteppedHere);
  form.MinimiseAfterMove();
  EXPECT_TRUE(form.isMinimized());
}

TEST_F(NoteFormTest, TheHiddenWindowNeitherSavesNorLoadsAndClosingSaves) {
  form.OpenNotebook(true);
  Type(QStringLiteral("пет"));
  // Closing saves the note being edited.
  form.close();
  EXPECT_EQ(ReadRtf(form.NotesFile().Record(5)).PlainText(), u"пет");

  form.NotesFile().Save(6, "six");
  MoveTo(6);
  // While hidden, the form ignores the switch: NoteVerse stays 5 and the old text stays in the
  // editor.
  EXPECT_EQ(form.NoteVerse, 5);
  EXPECT_EQ(Shown(), QStringLiteral("пет"));
  GlVIndex = 7;
  form.OpenNotebook(false);
  EXPECT_EQ(form.NoteVerse, 7);
  EXPECT_TRUE(Shown().isEmpty());

  // Escape closes the window as its close button does.
  Type(QStringLiteral("седем"));
  KeyClick(form.RichEdit1, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ReadRtf(form.NotesFile().Record(7)).PlainText(), u"седем");
}

TEST_F(NoteFormTest, ANoteThatCannotBeSavedStaysInTheEditor) {
  form.OpenNotebook(true);
  Type(QString(2000, QLatin1Char('x')));
  {
    const TFileSizeLimit full(
        static_cast<rlim_t>(std::filesystem::file_size(NotesDir() + "N.ibf")));
    MoveTo(6);
  }
  EXPECT_EQ(boxes.Errors.size(), 1u);
  // A failed save holds the form on its note: one error box, the text kept, the verse unchanged
  // and no partial record.
  EXPECT_EQ(form.NoteVerse, 5);
  EXPECT_EQ(Shown(), QString(2000, QLatin1Char('x')));
  EXPECT_TRUE(form.NotesFile().Record(5).empty());
  // With room again, the next move saves it.
  MoveTo(6);
  EXPECT_EQ(ReadRtf(form.NotesFile().Record(5)).PlainText().size(), 2000u);
  EXPECT_EQ(form.NoteVerse, 6);
}

TEST_F(NoteFormTest, NotesThatCannotBeWrittenAreShownReadOnlyAndTheWindowSaysWhy) {
  form.NotesFile().Save(5, "five");
  form.NotesFile().Save(6, "six");
  form.OpenNotebook(true);
  const QLabel* writableLine = form.findChild<QLabel*>(QStringLiteral("ReadOnlyLabel"));
  // With writable files, the label may either not exist or be hidden.
  EXPECT_TRUE(writableLine == nullptr || writableLine->isHidden());
  // Closing saves the note and lets go of the files before their permissions change.
  form.close();
  // Readable, not writable: mode 0444, which counts for root too while `strict` lives.
  for (const char* name : {"N.ibf", "N.ibp"})
    std::filesystem::permissions(NotesDir() + name, std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
  const std::string data = ReadFileBytes(NotesDir() + "N.ibf");
  const TStrictPermissions strict;
  // A second form, with no host, opens the read-only files, so nothing goes through the fixture's
  // form.
  TNoteForm1 shown;
  GlVIndex = 5;
  shown.OpenNotebook(true);
  EXPECT_EQ(shown.RichEdit1->toPlainText(), QStringLiteral("five"));
  EXPECT_TRUE(shown.RichEdit1->isReadOnly());
  const QLabel* line = shown.findChild<QLabel*>(QStringLiteral("ReadOnlyLabel"));
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), ProgramText(MessageText("NotesNotWritable")));
  EXPECT_FALSE(line->text().isEmpty());
  EXPECT_FALSE(line->accessibleName().isEmpty());
  // Nothing offers a change that could not be kept.
  for (const QWidget* w : std::initializer_list<const QWidget*>{
           shown.BoldButton, shown.ItalicButton, shown.UnderlineButton, shown.ColorButton,
           shown.FontSizeBox})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(shown.Paste1->isEnabled());
  EXPECT_FALSE(shown.Cut1->isEnabled());

  GlVIndex = 6;
  shown.SwitchNote(6);
  EXPECT_EQ(shown.RichEdit1->toPlainText(), QStringLiteral("six"));
  shown.close();
  // Neither switching nor closing wrote anything, and no error box appeared.
  EXPECT_EQ(ReadFileBytes(NotesDir() + "N.ibf"), data);
  EXPECT_TRUE(boxes.Errors.empty());
}

TEST_F(NoteFormTest, ASaveThatFailsAgainIsToldOnceUntilTheNoteChangesOrLeavesTheScreen) {
  form.OpenNotebook(true);
  Type(QString(2000, QLatin1Char('x')));
  const TFileSizeLimit full(static_cast<rlim_t>(std::filesystem::file_size(NotesDir() + "N.ibf")));
  // Each move retries the save. Only the first failure is reported while the note stays unchanged.
  for (int verse : {6, 7, 8})
    MoveTo(verse);
  EXPECT_EQ(boxes.Errors.size(), 1u);
  // An edit makes the note new again, so the failure on the move to 9 is reported once more, and
  // the move to 10 adds nothing.
  Type(QStringLiteral("y"));
  MoveTo(9);
  MoveTo(10);
  EXPECT_EQ(boxes.Errors.size(), 2u);
  // Closing hides the note: its failure is told again.
  form.close();
  EXPECT_EQ(boxes.Errors.size(), 3u);
  // Every save failed, so the form never left verse 5.
  EXPECT_EQ(form.NoteVerse, 5);
}

TEST_F(NoteFormTest, CopyAndCutPauseTheClipboardWatchingAndCarryRtf) {
  form.OpenNotebook(true);
  Type(QStringLiteral("Бог"));
  form.RichEdit1->selectAll();
  bool accepting = true;
  // The lambda stores the flag's value at the moment the clipboard changes, which shows whether
  // watching was paused during the change rather than after it.
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                   [&] { accepting = AcceptClipboardChange; });
  form.Copy1->trigger();
  EXPECT_EQ(host.Pauses, 1);
  EXPECT_FALSE(accepting);
  // Watching is resumed once the copy is done.
  EXPECT_TRUE(AcceptClipboardChange);
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  EXPECT_EQ(copied->text(), QStringLiteral("Бог"));
  const QByteArray copiedRtf = copied->data(QStringLiteral("text/rtf"));
  EXPECT_EQ(ReadRtf(copiedRtf.toStdString()).PlainText(), u"Бог");

  // Ctrl+X goes through the same pause as the Copy action, and removes the selection.
  KeyClick(form.RichEdit1, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(host.Pauses, 2);
  EXPECT_TRUE(Shown().isEmpty());

  // RTF from another program pastes with its format.
  auto* rtf = new QMimeData;
  rtf->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 a\\b b}"));
  // The clipboard takes ownership of the QMimeData, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(rtf);
  form.Paste1->trigger();
  const TRtfDocument note = NoteOfDocument(*form.RichEdit1->document());
  EXPECT_EQ(note.PlainText(), u"ab");
  EXPECT_TRUE(note.Paragraphs[0].Runs.back().Format.Bold);
}

}  // namespace
