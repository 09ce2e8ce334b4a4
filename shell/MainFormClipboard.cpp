// Clipboard watching in the main window: what the watch needs of the window, and the watch
// itself, from the window's creation to its end.

#include <QMdiArea>

#include <algorithm>

#include "BibleForm.h"
#include "BibleUnit.h"
#include "ClipboardWatch.h"
#include "ClipboardWatching.h"
#include "MainForm.h"
#include "MySpin.h"
#include "ODComboBox.h"
#include "OptionValues.h"
#include "ProgramValues.h"
#include "SkyletClient.h"
#include "StandardStructure.h"

class TMainClipboardHost : public TClipboardWatchingHost {
 public:
  explicit TMainClipboardHost(TOrvella2Form1& form) : form_(form) {}

  bool WatchingOn() const override {
    return form_.companions_.Options != nullptr && GetOption(OptCheckClipboard);
  }
  bool BibleWindowOpen() const override { return form_.ActiveBibleForm() != nullptr; }
  bool GoToReference(const std::string& text) override;
  void BringToFront() override;

 private:
  TOrvella2Form1& form_;
};

bool TMainClipboardHost::GoToReference(const std::string& text) {
  TBibleForm1* active = form_.ActiveBibleForm();
  if (active == nullptr) return false;
  const TBible& bible = *active->Bible;
  const TParsedReference ref =
      bible.ParseReference(text, bible.BookPosition[static_cast<size_t>(active->Book)]);
  if (!ref.Found || ref.Position < 1 || ref.Position > bible.BookCount) return false;
  const int book = bible.BookOrder[static_cast<size_t>(ref.Position)];
  const std::vector<uint8_t>& chapters = bible.Books[static_cast<size_t>(book)].ChapterSizes;
  if (chapters.empty()) return false;
  // Numbers past the book's end stop at its last chapter and verse.
  const int chapter = std::clamp(ref.Chapter, 1, static_cast<int>(chapters.size()));
  const int verses = std::max<int>(chapters[static_cast<size_t>(chapter - 1)], 1);
  const int verse = std::clamp(ref.Verse, 1, verses);

  GlVIndex = bible.ToStandardIndex(book, chapter, verse);
  const TVerseRef standard = SplitStandardIndex(GlVIndex);
  for (TBibleForm1* window : form_.BibleWindows()) {
    if (window->Bible == &bible) {
      window->ShowChapter(book, chapter, verse);
      continue;
    }
    int c = standard.Chapter, v = standard.Verse;
    window->Bible->ToVersionVerse(standard.Book, c, v);
    window->ShowChapter(standard.Book, c, v);
  }
  form_.BookBox->SetItemIndex(ref.Position - 1);
  form_.SpinEdit1->SetMaxValue(static_cast<int>(chapters.size()));
  form_.SpinEdit1->FixValue(chapter);
  form_.SpinEdit2->SetMaxValue(verses);
  form_.SpinEdit2->FixValue(verse);
  return true;
}

void TMainClipboardHost::BringToFront() {
  // With Skylet open, Skylet comes back in its place.
  if (form_.Skylet != nullptr && form_.Skylet->Restore()) return;
  // A stay-on-top dictionary window stays above the main window by itself. A window manager may
  // refuse the activation (docs/platform.md).
  form_.setWindowState((form_.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  form_.show();
  form_.raise();
  form_.activateWindow();
  form_.update();
}

void TOrvella2Form1::CreateClipboardWatch() {
  clipboardHost_ = std::make_unique<TMainClipboardHost>(*this);
  clipboardWatching_ = std::make_unique<TClipboardWatching>(*clipboardHost_);
  clipboardWatch_ = std::make_unique<TClipboardWatch>(
      [this] { clipboardWatching_->ClipboardChanged([] { return ReadClipboardText(); }); });
}
