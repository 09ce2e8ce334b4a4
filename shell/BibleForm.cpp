/*
 * Builds and fills the Bible windows. CreateForVersion opens a version through the table of opened
 * versions, turns the standard verse into the version's own numbering, and has ShowChapter fill
 * the read-only text view. ShowChapter rebuilds the text and VerseEnds together on each call, so
 * both always describe the same chapter, and it gives the current verse a background colour.
 * Closing emits FormClose only when the close is accepted; the window is not deleted on close, so
 * freeing it is left to the receiver of FormClose.
 */
#include "BibleForm.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "BibleUnit.h"
#include "MainSettings.h"
#include "MessageDialogs.h"
#include "MessageList.h"
#include "QtText.h"
#include "StringRoutines.h"

TBibleForm1* TBibleForm1::CreateForVersion(int standardIndex, int versionNo) {
  TBible* bible = OpenedVersions().Open(versionNo);
  if (bible == nullptr) {
    ShowMessageText(MessageText("BibleNotFound"));
    return nullptr;
  }
  const TVerseRef standard = SplitStandardIndex(standardIndex);
  int chapter = standard.Chapter;
  int verse = standard.Verse;
  // The chapter and verse are converted in place into the version's numbering.
  bible->ToVersionVerse(standard.Book, chapter, verse);
  auto* form = new TBibleForm1(bible);
  form->ShowChapter(standard.Book, chapter, verse);
  return form;
}

TBibleForm1::TBibleForm1(TBible* bible) : Bible(bible) {
  setObjectName(QStringLiteral("BibleForm1"));
  // The window is not deleted when closed; the owner frees it on FormClose.
  setAttribute(Qt::WA_DeleteOnClose, false);
  ShowCaption();
  BRichEdit1 = new QPlainTextEdit(this);
  BRichEdit1->setObjectName(QStringLiteral("BRichEdit1"));
  BRichEdit1->setReadOnly(true);
  setWidget(BRichEdit1);
}

TBibleForm1::~TBibleForm1() = default;

void TBibleForm1::ShowChapter(int book, int chapter, int verse) {
  Book = book;
  Chapter = chapter;
  Verse = verse;
  BRichEdit1->clear();
  VerseEnds.clear();
  // For a book out of range or absent from the version (position 0), the view and VerseEnds stay
  // empty, but Book, Chapter and Verse still take the new values.
  if (book < 1 || book > MaxBookNo || Bible->BookPosition[static_cast<size_t>(book)] == 0) return;
  const TBook& b = Bible->Books[static_cast<size_t>(book)];
  if (chapter < 1 || static_cast<size_t>(chapter) > b.ChapterSizes.size()) return;

  const TCodePage codePage = VersionCodePage(Bible->VersionNo);
  QStringList lines;
  lines << ToQString(b.Title, codePage)
        << ToQString(Bible->ChapterWord(book) + std::to_string(chapter), codePage);
  const int position = Bible->BookPosition[static_cast<size_t>(book)];
  const int first = Bible->VerseIndex(position, chapter, 1);
  const int count = b.ChapterSizes[static_cast<size_t>(chapter - 1)];
  int currentLine = -1;
  // Lengths are counted without line breaks. For example, a title of 5 characters and a chapter
  // line of 4 give [0] = 9, and a verse line "1 Text" of 6 gives [1] = 15. An empty verse repeats
  // the previous end, so each verse from 1 to count has an entry.
  int end = static_cast<int>(lines[0].size() + lines[1].size());
  VerseEnds.push_back(end);
  for (int k = 1; k <= count; ++k) {
    const std::string text = Bible->VerseText(first + k - 1);
    if (!text.empty()) {
      // currentLine is the block number of the verse's line; it stays -1 when the verse is missing
      // or has no text.
      if (k == verse) currentLine = static_cast<int>(lines.size());
      lines << QString::number(k) + QLatin1Char(' ') + ToQString(StripMarkup(text), codePage);
      end += static_cast<int>(lines.back().size());
    }
    VerseEnds.push_back(end);
  }
  BRichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
  // The current verse is selected; the first verse shows with the chapter's title above it.
  if (currentLine >= 0) {
    QTextCursor cursor(BRichEdit1->document()->findBlockByNumber(currentLine));
    // For verse 1 the cursor stays at the top, so the title and the chapter line remain in view.
    if (verse > 1) {
      BRichEdit1->setTextCursor(cursor);
      BRichEdit1->ensureCursorVisible();
    }
    QTextEdit::ExtraSelection current;
    current.cursor = cursor;
    current.cursor.select(QTextCursor::BlockUnderCursor);
    current.format.setBackground(QColor(0xC0, 0xE8, 0xC0));
    BRichEdit1->setExtraSelections({current});
  }
}

void TBibleForm1::ShowCaption() {
  setWindowTitle(QStringLiteral(" ") + ProgramText(MessageText(Bible->Info().Directory)));
}

QString TBibleForm1::ViewText() const {
  return BRichEdit1->toPlainText();
}

void TBibleForm1::SaveToSettings(TMyIniFile& ini, std::string_view section) const {
  SaveBibleWindow(ini, section, Bible->VersionNo);
}

void TBibleForm1::closeEvent(QCloseEvent* event) {
  QMdiSubWindow::closeEvent(event);
  if (event->isAccepted()) emit FormClose(this);
}
