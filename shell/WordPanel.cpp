// SPDX-License-Identifier: GPL-2.0-or-later
#include "WordPanel.h"

#include <algorithm>
#include <optional>

#include "CodePages.h"
#include "FontSpec.h"
#include "MessageList.h"
#include "OptionValues.h"
#include "ProgramValues.h"

namespace {

// The interface's messages are Windows-1251 text.
constexpr int MessageCharset = RUSSIAN_CHARSET;

}  // namespace

// Walks the verses in list order and writes a book only when the book changes and a chapter only
// when the chapter changes: verses at book A 1:1, 1:3, 2:4 and book B 3:2 give " A 1:1,3, 2:4; B
// 3:2". Book starts at 0, so the first verse takes the new-book branch with a blank instead of ";
// ".
std::string CompactReferences(const TBible& bible, const TVerseList& verses, bool abbreviated) {
  std::string line;
  int book = 0, chapter = 0;
  for (const uint16_t index : verses.Verses()) {
    const TVerseRef ref = bible.SplitIndex(index);
    // Indexes whose book is below 1 are skipped and leave the running book and chapter as they
    // were.
    if (ref.Book < 1) continue;
    const int number = bible.BookOrder[static_cast<size_t>(ref.Book)];
    if (number != book) {
      const TBook& b = bible.Books[static_cast<size_t>(number)];
      line += book == 0 ? " " : "; ";
      line += (abbreviated ? b.Abbreviation : b.Name) + " " + std::to_string(ref.Chapter) + ":";
    } else if (ref.Chapter != chapter) {
      line += ", " + std::to_string(ref.Chapter) + ":";
    } else {
      line += ",";
    }
    book = number;
    chapter = ref.Chapter;
    line += std::to_string(ref.Verse);
  }
  return line;
}

int TWordPanel::ActiveLanguage() const {
  const TBible* bible = host_.Active();
  return bible != nullptr ? bible->Language.LanguageNo() : -1;
}

// --- Searching and listing ---

void TWordPanel::RunWordSearch(const std::string& text) {
  std::string caption;
  // Expression and list are dropped first, so a text that is not searched leaves the list absent
  // instead of showing the previous results.
  SearchExpression.reset();
  FoundVerses.Free();
  TBible* bible = host_.Active();
  // A text typed for a version of another language is not searched.
  if (bible != nullptr && ActiveLanguage() == SearchTextLanguage) {
    TBookFlags range = host_.SearchRange();
    SearchExpression = ParseSearch(*bible, text, Order, range);
  }
  if (SearchExpression != nullptr) {
    // FoundVerses gets its own copy, so cross references written into it later leave the
    // expression's verses for GoToFirstFound and for the excerpt check.
    FoundVerses = CopyVerseList(SearchExpression->Verses);
    FoundKind = FoundResults;
    caption = CodePageToUtf8(Description(SearchExpression.get()), bible->Language.CodePage());
    // The list counts from 1, so FoundVerses[1] is the first found verse; it is stored with the
    // text in the history.
    if (!FoundVerses.Empty()) host_.AddSearchHistory(text, FoundVerses[1]);
  } else {
    host_.SetStatus({});
  }
  ShowFoundVerses(caption);
  // Set last, so SearchText can tell whether writing the word box already led here.
  SearchRan = true;
}

void TWordPanel::SearchBoxText() {
  if (host_.Active() != nullptr) RunWordSearch(host_.WordBoxText());
}

void TWordPanel::ShowFoundVerses(const std::string& caption) {
  caption_ = caption;
  host_.SetStatus({});
  const TBible* bible = host_.Active();
  if (FoundVerses.Absent() || bible == nullptr) {
    host_.ShowList({}, FoundKind);
    return;
  }
  const bool abbreviated = GetOption(OptAbrev);
  // Excerpts are shown only while the list still equals the expression's own verses; cross
  // references and any other list get plain references.
  const bool excerpts = SearchExpression != nullptr &&
                        VerseListsEqual(SearchExpression->Verses, FoundVerses) &&
                        GetOption(OptTextFromVerse);
  // The excerpts read their verses through one open of the text pair, opened for the first.
  std::optional<TVerseReader> reader;
  // The reader is opened at the first excerpt asked for and reused for the rest, so a list of
  // plain references never opens it.
  const TVerseTextSource source = [&](int index) {
    if (!reader) reader.emplace(bible->VerseReader());
    return reader->VerseText(index);
  };
  std::vector<std::string> lines;
  lines.reserve(FoundVerses.Count());
  // The list is indexed from 1 and rows from 0: row r shows FoundVerses[r + 1].
  for (int i = 1; i <= FoundVerses.Count(); ++i)
    lines.push_back(excerpts
                        ? ResultLine(*bible, *SearchExpression, i, abbreviated, source)
                        : bible->ReferenceText(FoundVerses[static_cast<size_t>(i)], abbreviated));
  host_.ShowList(lines, FoundKind);
  // With caption "X" and three verses the status line reads "X | 3".
  host_.SetStatus(caption + " | " + std::to_string(FoundVerses.Count()));
  SelectCurrentFound();
  // Cross references change no words to colour: the windows stay as they were drawn by the
  // move that shows them.
  if (FoundKind == FoundResults) host_.RedrawBibleWindows();
}

void TWordPanel::ShowCrossReferences() {
  // Nothing changes unless the button is both shown and down; CrossButtonClick relies on this to
  // go back to the search results when the button is up.
  if (!host_.CrossButtonVisible() || !host_.CrossButtonDown()) return;
  const TBible* bible = host_.Active();
  if (bible == nullptr) return;
  const TVerseList* links = bible->CrossReferences(CurrentVerseIndex);
  FoundVerses = links != nullptr ? CopyVerseList(*links) : NewVerseList();
  FoundKind = FoundCrossReferences;
  // The caption is an interface message, so it is converted from Windows-1251, not from the
  // version's code page.
  ShowFoundVerses(CodePageToUtf8(MessageText("RefVers"), TCodePage::Windows1251));
}

void TWordPanel::ShowFoundVersesAgain() {
  ShowFoundVerses(caption_);
}

void TWordPanel::VersionChanged() {
  // The list holds indexes of the version that was active, so both the list and the expression go;
  // FoundKind is kept.
  SearchExpression.reset();
  FoundVerses.Free();
  caption_.clear();
  host_.ShowList({}, FoundKind);
  host_.SetStatus({});
}

void TWordPanel::GoToFirstFound() {
  // Goes by the expression's verses, not FoundVerses, so even with cross references listed it
  // reaches the first search result.
  if (SearchExpression == nullptr || SearchExpression->Verses.Empty()) return;
  host_.GoToVerseIndex(SearchExpression->Verses[1]);
  host_.FocusList();
}

void TWordPanel::SearchText(const std::string& text) {
  // KeyTyped is cleared so the item change that the write raises counts as a pick; SearchRan is
  // cleared so its value afterwards tells whether those events searched.
  SearchRan = false;
  KeyTyped = false;
  SearchTextLanguage = std::max(ActiveLanguage(), 0);
  host_.SetWordBoxText(text);
  // The same text again, or a text that is no word of the list after one that was not either,
  // changes no selection: it is searched here.
  if (!SearchRan) SearchBoxText();
}

void TWordPanel::ShowWordInPanel(const std::string& word) {
  host_.ShowWordPage();
  SearchText(word);
}

void TWordPanel::SelectCurrentFound() {
  const std::span<const uint16_t> verses = FoundVerses.Verses();
  // The binary search needs the verses in ascending order: for verses 10, 12, 15, current verse 12
  // selects row 1, while 13 stops at 15 and selects no row (-1).
  const auto found = std::lower_bound(verses.begin(), verses.end(), CurrentVerseIndex);
  const bool holds = found != verses.end() && *found == CurrentVerseIndex;
  host_.SelectRow(holds ? static_cast<int>(found - verses.begin()) : -1);
}

// --- Copies ---

std::vector<TCopyPiece> TWordPanel::Heading() const {
  const TBible* bible = host_.Active();
  std::vector<TCopyPiece> pieces;
  // Search text is the version's; the cross references' name is the interface's.
  const bool results = FoundKind == FoundResults && bible != nullptr;
  // caption_ is UTF-8 and goes back to the code page it came from: the version's for search
  // results, Windows-1251 for the cross-reference caption.
  const TCodePage codePage = results ? bible->Language.CodePage() : TCodePage::Windows1251;
  pieces.push_back({"\"" + Utf8ToCodePage(caption_, codePage) + "\"",
                    results ? bible->Language.Charset() : MessageCharset, false});
  pieces.push_back({" " + MessageText("AppearIn") + " ", MessageCharset, false});
  return pieces;
}

std::vector<TCopyPiece> TWordPanel::ListPieces() const {
  std::vector<TCopyPiece> pieces = Heading();
  // The references begin with a blank of their own.
  pieces.back().Text.pop_back();
  if (const TBible* bible = host_.Active())
    pieces.push_back({CompactReferences(*bible, FoundVerses, GetOption(OptAbrev)),
                      bible->Language.Charset(), false});
  return pieces;
}

std::vector<TCopyPiece> TWordPanel::RowPieces(const std::vector<int>& rows) const {
  std::vector<TCopyPiece> pieces = Heading();
  const TBible* bible = host_.Active();
  if (bible == nullptr) return pieces;
  const int charset = bible->Language.Charset();
  for (const int row : rows) {
    // Rows count from 0; rows outside the list are skipped, and row r takes FoundVerses[r + 1].
    if (row < 0 || row >= FoundVerses.Count()) continue;
    pieces.push_back({"\r\n" + host_.RowText(row) + " ", charset, true});
    pieces.push_back(
        {host_.VerseText(*bible, FoundVerses[static_cast<size_t>(row) + 1]), charset, false});
  }
  return pieces;
}

void TWordPanel::CopyList() {
  host_.CopyPieces(ListPieces());
}

void TWordPanel::CopyAll() {
  // Rows 0 to Count - 1; an empty list copies the heading alone.
  std::vector<int> rows(FoundVerses.Count());
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<int>(i);
  host_.CopyPieces(RowPieces(rows));
}

void TWordPanel::CopyMarked() {
  host_.CopyPieces(RowPieces(host_.SelectedRows()));
}

// --- Events ---

bool TWordPanel::WordBoxKey(char& c, bool enter, uint32_t activeLayout) {
  // The language is noted at every key, clamped to 0, and the text is searched only while the
  // active version keeps that language.
  SearchTextLanguage = std::max(ActiveLanguage(), 0);
  if (enter) {
    SearchBoxText();
    return true;
  }
  // Marks typing, so the item change that follows moves through the list without a search.
  KeyTyped = true;
  const TBible* bible = host_.Active();
  if (bible != nullptr && GetOption(OptAutoKeybd)) bible->Language.TranslateKey(c, activeLayout);
  return false;
}

void TWordPanel::WordBoxChange() {
  if (host_.Active() != nullptr) SearchTextLanguage = ActiveLanguage();
}

void TWordPanel::WordBoxItemChange() {
  if (host_.Active() == nullptr) return;
  // Typing moves through the list without searching; a pick or Enter searches.
  if (host_.WordSelected()) {
    if (!KeyTyped) {
      RunWordSearch(host_.WordBoxText());
      host_.EnableCopyMarked(false);
    }
    KeyTyped = false;
  } else if (!KeyTyped) {
    SearchBoxText();
  }
}

void TWordPanel::WordBoxClick() {
  if (host_.Active() == nullptr) return;
  SearchTextLanguage = ActiveLanguage();
  KeyTyped = false;
  // Past this point only with the button shown and down: with results listed the click switches to
  // the cross references, otherwise it acts as an item change.
  if (!host_.CrossButtonVisible() || !host_.CrossButtonDown()) return;
  if (FoundKind == FoundResults)
    ShowCrossReferences();
  else
    WordBoxItemChange();
}

void TWordPanel::WordBoxDblClick() {
  GoToFirstFound();
}

void TWordPanel::PasteClick() {
  if (host_.Active() == nullptr) return;
  SearchText(host_.ClipboardText());
  GoToFirstFound();
}

void TWordPanel::ModeChange(int order) {
  // Stored before the search because ParseSearch reads it.
  Order = order;
  SearchBoxText();
}

void TWordPanel::ListClick() {
  if (FoundVerses.Empty()) return;
  // Only a single selected row moves the view, and only while the cross-reference button is up;
  // its verse is FoundVerses[row + 1].
  const std::vector<int> rows = host_.SelectedRows();
  host_.EnableCopyMarked(!rows.empty());
  // With the cross references shown, a click only selects: a double click moves.
  if (rows.size() == 1 && !host_.CrossButtonDown() && rows[0] < FoundVerses.Count())
    host_.GoToVerseIndex(FoundVerses[static_cast<size_t>(rows[0]) + 1]);
}

void TWordPanel::ListDblClick() {
  // A double click moves only while cross references are listed, the mode in which a single click
  // only selects.
  if (FoundVerses.Empty() || !host_.CrossButtonVisible() || !host_.CrossButtonDown()) return;
  const int row = host_.FocusedRow();
  if (row >= 0 && row < FoundVerses.Count())
    host_.GoToVerseIndex(FoundVerses[static_cast<size_t>(row) + 1]);
}

void TWordPanel::CrossButtonClick() {
  // With the button down the cross references replace the list; with it up ShowCrossReferences
  // does nothing and the search below lists the results again.
  ShowCrossReferences();
  // The search results come back.
  if (!host_.CrossButtonDown()) SearchBoxText();
}

void TWordPanel::RangeChanged() {
  SearchBoxText();
}
