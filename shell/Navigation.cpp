// SPDX-License-Identifier: GPL-2.0-or-later
#include "Navigation.h"

#include <algorithm>
#include <array>

#include "BibleUnit.h"
#include "BookNames.h"
#include "HistoryList.h"
#include "OptionValues.h"
#include "ProgramValues.h"

namespace {

// The first book of the New Testament.
constexpr int Matthew = 51;

// Books is indexed directly by book number; a number outside 1..MaxBookNo gives 0 chapters.
int ChapterCount(const TBible& bible, int book) {
  if (book < 1 || book > MaxBookNo) return 0;
  return static_cast<int>(bible.Books[static_cast<size_t>(book)].ChapterSizes.size());
}

// The verse count of a chapter, or 0 for a chapter out of range, which covers every chapter of a
// book with none.
int ChapterSize(const TBible& bible, int book, int chapter) {
  if (chapter < 1 || chapter > ChapterCount(bible, book)) return 0;
  return bible.Books[static_cast<size_t>(book)].ChapterSizes[static_cast<size_t>(chapter - 1)];
}

// The box's value within 1 and its maximum, without raising its change.
void Clamp(TNumberBox& box) {
  const int max = box.MaxValue();
  const int value = box.Value();
  // For a maximum of 50, the value 70 becomes 50 and 0 becomes 1; a maximum below 1 leaves the
  // value, raised to at least 1.
  const int clamped = std::max(1, max >= 1 ? std::min(value, max) : value);
  // The text is rewritten also when it differs from the value's decimal form, so the box shows
  // exactly the number used.
  if (clamped != value || box.Text() != std::to_string(value)) box.FixValue(clamped);
}

}  // namespace

TBible* TNavigation::Active() const {
  // With no Bible window open there is nothing to move, even while ActiveBible is still set.
  if (host_.WindowCount() == 0) return nullptr;
  return ActiveBible;
}

// --- Moving ---

void TNavigation::GoToCurrentVerse(bool scroll) {
  TBible* bible = Active();
  if (bible == nullptr) return;
  host_.StopPlayback();

  const int index = host_.BookIndex();
  CurrentBook =
      index >= 0 && index < bible->BookCount ? bible->BookOrder[static_cast<size_t>(index) + 1] : 0;
  bool foreignBook = false;
  // A book the active version does not list falls back to the active window's book, and GlVIndex
  // then keeps its old value.
  if (CurrentBook == 0) {
    CurrentBook = host_.ActiveWindowBook();
    foreignBook = true;
  }

  TNumberBox& chapterBox = host_.ChapterBox();
  TNumberBox& verseBox = host_.VerseBox();
  chapterBox.SetMaxValue(ChapterCount(*bible, CurrentBook));
  // An empty box stops the move after only its maximum is set.
  if (chapterBox.Empty()) return;
  Clamp(chapterBox);
  if (ChapterCount(*bible, CurrentBook) > 0)
    verseBox.SetMaxValue(ChapterSize(*bible, CurrentBook, chapterBox.Value()));
  if (verseBox.Empty()) return;
  Clamp(verseBox);
  const int chapter = chapterBox.Value();
  const int verse = verseBox.Value();

  // Reads the boxes only after both are clamped, so the index is built from values in range.
  UpdateCurrentVerse();
  if (!foreignBook) GlVIndex = bible->ToStandardIndex(CurrentBook, chapter, verse);

  // One flag per version number, set for each opened version, so exactly one window per version
  // moves.
  std::array<bool, VersionCount> toMove{};
  for (int no = 0; no < VersionCount; ++no)
    toMove[static_cast<size_t>(no)] = OpenedVersions().Find(no) != nullptr;
  host_.SwitchNote(GlVIndex);
  if (GetOption(OptAutoMin)) host_.MinimiseCompanions();

  // Only the topmost window of each version follows; further windows keep their own place.
  for (int i = 0; i < host_.WindowCount(); ++i) {
    const TBible* windowBible = host_.WindowBible(i);
    const auto slot = static_cast<size_t>(windowBible->VersionNo);
    if (!toMove[slot]) continue;
    // With no book (0) no window moves, but the version's flag is still cleared.
    if (CurrentBook > 0) host_.MoveWindow(i, CurrentBook, chapter, verse, scroll);
    toMove[slot] = false;
  }
  host_.ShowCrossReferences();
  host_.PlayCurrentVerse();
}

void TNavigation::UpdateCurrentVerse() {
  // Only called after Active() returned a Bible, so ActiveBible is not null here.
  const TBible& bible = *ActiveBible;
  CurrentVerseIndex = bible.VerseIndex(bible.PositionOf(CurrentBook), host_.ChapterBox().Value(),
                                       host_.VerseBox().Value());
  const std::string reference = bible.ReferenceText(CurrentVerseIndex, false);
  // CurrentReference follows the abbreviation option; CurrentFullReference always keeps the full
  // form.
  CurrentReference = GetOption(OptAbrev) ? bible.ReferenceText(CurrentVerseIndex, true) : reference;
  CurrentFullReference = reference;
  host_.SelectCurrentFound();

  // Reading on from a bookmarked verse to the next one carries the bookmark along.
  if (CurrentVerseIndex >= 2) {
    const std::string previous = bible.ReferenceText(CurrentVerseIndex - 1, false);
    std::vector<std::string>& bookmarks = ActiveBible->Bookmarks;
    const auto found = std::find(bookmarks.begin(), bookmarks.end(), previous);
    if (found != bookmarks.end() && !reference.empty()) {
      *found = reference;
      host_.SetBookmarkCaption(static_cast<int>(found - bookmarks.begin()) + 1, reference);
    }
  }
  ArrivalTime = DateTimeNow();
  // HistoryStep clears RecordHistory for one move only; it is set again at once.
  if (RecordHistory)
    host_.AddHistory(static_cast<uint16_t>(CurrentVerseIndex), reference, ArrivalTime);
  RecordHistory = true;
}

bool TNavigation::GoToReference(const std::string& text) {
  if (!PlaceReference(text)) return false;
  GoToCurrentVerse(true);
  return true;
}

bool TNavigation::PlaceReference(const std::string& text) {
  TBible* bible = Active();
  if (bible == nullptr) return false;
  // The default book is the box line plus 1, its list position; with no selection it is 0.
  const TParsedReference parsed = bible->ParseReference(text, host_.BookIndex() + 1);
  // A book the version lacks is no place to go.
  if (!parsed.Found || parsed.Position < 1 || parsed.Position > bible->BookCount) return false;
  // ShowBook takes the 0-based line, one below the parsed list position.
  host_.ShowBook(parsed.Position - 1);
  host_.ChapterBox().FixValue(parsed.Chapter);
  host_.VerseBox().FixValue(parsed.Verse);
  return true;
}

void TNavigation::GoToVerseIndex(int index) {
  TBible* bible = Active();
  if (bible == nullptr || index < 1) return;
  // The verse being left goes back into the history at the time it was reached.
  if (CurrentVerseIndex >= 1 && RecordHistory && !host_.HistoryEmpty())
    host_.AddHistory(static_cast<uint16_t>(CurrentVerseIndex), CurrentFullReference, ArrivalTime);
  // An index past the last verse lands on the last verse.
  const TVerseRef place = bible->SplitIndex(std::min(index, static_cast<int>(bible->VerseCount)));
  if (place.Book < 1) return;
  // place.Book is a list position; BookOrder turns it into the book number the boxes' maxima use.
  CurrentBook = bible->BookOrder[static_cast<size_t>(place.Book)];
  host_.ShowBook(place.Book - 1);
  TNumberBox& chapterBox = host_.ChapterBox();
  TNumberBox& verseBox = host_.VerseBox();
  chapterBox.SetMaxValue(ChapterCount(*bible, CurrentBook));
  // FixValue raises no change, so NumberBoxChange starts no second move; GoToCurrentVerse makes
  // the single move.
  chapterBox.FixValue(place.Chapter);
  verseBox.SetMaxValue(ChapterSize(*bible, CurrentBook, place.Chapter));
  verseBox.FixValue(place.Verse);
  GoToCurrentVerse(true);
}

void TNavigation::GoToGlobalIndex(int standardIndex) {
  if (TBible* bible = Active()) GoToVerseIndex(bible->FromStandardIndex(standardIndex));
}

// --- The toolbar ---

void TNavigation::BookBoxChange() {
  TBible* bible = Active();
  if (bible == nullptr) return;
  const int index = host_.BookIndex();
  if (index < 0 || index >= bible->BookCount) return;
  // Re-selecting the current book does not move.
  if (bible->BookOrder[static_cast<size_t>(index) + 1] != CurrentBook) GoToCurrentVerse(true);
}

bool TNavigation::BookBoxBlank(std::string& text) const {
  TBible* bible = Active();
  if (bible == nullptr || text.size() < 2) return false;
  std::string name = text;
  NormalizeBookName(name);
  const int position = bible->FindBook(name);
  if (position < 1) return false;
  // Books is indexed by the book number that BookOrder gives for the found position, so the
  // version's own name is written back.
  text = bible->Books[bible->BookOrder[static_cast<size_t>(position)]].Name + " ";
  return true;
}

void TNavigation::BookBoxKey(char& c, uint32_t activeLayout) const {
  TBible* bible = Active();
  if (bible != nullptr && GetOption(OptAutoKeybd)) bible->Language.TranslateKey(c, activeLayout);
}

void TNavigation::NumberBoxChange() {
  // A change from a typed key is skipped once; the move then waits for Enter. Up and Down clear
  // the flag so a spin step moves at once.
  if (KeyTyped) {
    KeyTyped = false;
    return;
  }
  GoToCurrentVerse(true);
  host_.FocusAudioPosition();
}

bool TNavigation::NumberBoxKeyDown(TNumberBox& box, TBoxKey key) {
  switch (key) {
    case TBoxKey::Enter:
      // The typed parts become one reference, e.g. book text "X", chapter "3" and verse "15" read
      // as "X 3:15".
      GoToReference(host_.BookText() + " " + host_.ChapterBox().Text() + ":" +
                    host_.VerseBox().Text());
      return true;
    case TBoxKey::PageUp:
      box.SetValue(1);
      return true;
    case TBoxKey::PageDown:
      box.SetValue(box.MaxValue());
      return true;
    case TBoxKey::Up:
    case TBoxKey::Down:
      KeyTyped = false;
      return false;
    case TBoxKey::Other:
      KeyTyped = true;
      return false;
  }
  return false;
}

void TNavigation::SpinEdit1Min() {
  TBible* bible = Active();
  if (bible == nullptr) return;
  const int index = host_.BookIndex();
  if (index < 1 || index >= bible->BookCount) return;
  // The last chapter of the previous book.
  const int previous = bible->BookOrder[static_cast<size_t>(index)];
  host_.ChapterBox().FixValue(std::max(ChapterCount(*bible, previous), 1));
  host_.ShowBook(index - 1);
  GoToCurrentVerse(true);
}

void TNavigation::SpinEdit1Max() {
  TBible* bible = Active();
  if (bible == nullptr) return;
  const int index = host_.BookIndex();
  // The last line has no next book.
  if (index < 0 || index >= bible->BookCount - 1) return;
  host_.ChapterBox().FixValue(1);
  host_.ShowBook(index + 1);
  GoToCurrentVerse(true);
}

void TNavigation::SpinEdit2Min() {
  // Index 5 gives 4, index 1 gives max(0, 1) = 1 and stays, and index 0 gives 0, which
  // GoToVerseIndex ignores.
  GoToVerseIndex(std::max(CurrentVerseIndex - 1, std::min(CurrentVerseIndex, 1)));
}

void TNavigation::SpinEdit2Max() {
  TBible* bible = Active();
  // At the version's last verse the place stays.
  if (bible == nullptr || CurrentVerseIndex >= bible->VerseCount) return;
  GoToVerseIndex(CurrentVerseIndex + 1);
}

void TNavigation::DblButton1Click(bool up) {
  TNumberBox& box = host_.ChapterBox();
  box.SetValue(up ? 1 : box.MaxValue());
  box.SetFocus();
}

void TNavigation::DblButton2Click(bool up) {
  TNumberBox& box = host_.VerseBox();
  box.SetValue(up ? 1 : box.MaxValue());
  box.SetFocus();
}

void TNavigation::DblButton3Click(bool up) {
  TBible* bible = Active();
  if (bible == nullptr || bible->BookCount == 0) return;
  // Matthew's place in the list (0-based), -1 when the version has no New Testament.
  const int matthew = bible->PositionOf(Matthew) - 1;
  const int index = host_.BookIndex();
  const int last = bible->BookCount - 1;
  if (up)
    host_.ShowBook(matthew >= 0 && index > matthew ? matthew : 0);
  else
    host_.ShowBook(matthew >= 0 && index < matthew ? matthew : last);
  GoToReference(host_.BookText());
  host_.FocusBookBox();
}

void TNavigation::HistoryBoxChange(int verseIndex) {
  GoToVerseIndex(verseIndex);
}

void TNavigation::HistoryStep() {
  // The next UpdateCurrentVerse adds no entry, and GoToVerseIndex does not re-enter the verse
  // being left.
  RecordHistory = false;
}

// --- The Go to menu ---

void TNavigation::Previous1Click() {
  host_.ClickBack();
}

void TNavigation::Next1Click() {
  host_.ClickForward();
}

void TNavigation::First2Click() {
  host_.VerseBox().SetValue(1);
}

void TNavigation::Last2Click() {
  host_.VerseBox().SetValue(host_.VerseBox().MaxValue());
}

void TNavigation::Random1Click(std::mt19937& generator) {
  TBible* bible = Active();
  if (bible == nullptr || bible->VerseCount == 0) return;
  // Both ends are inclusive, so every verse from 1 to VerseCount can be drawn.
  std::uniform_int_distribution<int> verse(1, bible->VerseCount);
  GoToVerseIndex(verse(generator));
}

void TNavigation::First1Click() {
  host_.ChapterBox().SetValue(1);
}

void TNavigation::Last1Click() {
  host_.ChapterBox().SetValue(host_.ChapterBox().MaxValue());
}

void TNavigation::GotoBookMark1Click(const std::string& caption) {
  // The caption is a full reference text, as UpdateCurrentVerse writes bookmarks, so it is read
  // like a typed reference.
  GoToReference(caption);
  host_.VerseBox().SetFocus();
}
