// SPDX-License-Identifier: GPL-2.0-or-later
// Appending text to the verse text view: inline marks, fragments, found words; and the selected
// text.

#include "BibleRichText.h"
#include "CaseFunctions.h"
#include "ProgramValues.h"
#include "WordSearch.h"

namespace {

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

TBibleRichText::TBibleRichText() : MarkedWordList(&MarkedWords()) {}

TBibleRichText::TByteSet TBibleRichText::DefaultWordChars() {
  TByteSet set;
  for (int c = '0'; c <= '9'; ++c)
    set.set(static_cast<size_t>(c));
  for (int c = 'A'; c <= 'Z'; ++c)
    set.set(static_cast<size_t>(c));
  for (int c = 'a'; c <= 'z'; ++c)
    set.set(static_cast<size_t>(c));
  for (int c = 0xC0; c <= 0xFF; ++c)
    set.set(static_cast<size_t>(c));
  return set;
}

void TBibleRichText::Clear() {
  SelStart = 0;
  SelLength = 0;
  ViewText.clear();
  Boxes.clear();
  Frags.clear();
  CurX = CurY = TotalChars = 0;
}

bool TBibleRichText::IsMarkedWord(std::string_view word) const {
  for (const std::string& marked : *MarkedWordList) {
    if (marked.size() != word.size()) continue;
    size_t i = 0;
    while (i < word.size() && ToLower1251(word[i]) == ToLower1251(marked[i]))
      ++i;
    if (i == word.size()) return true;
  }
  return false;
}

void TBibleRichText::AddText(std::string_view s) {
  // Characters are written from the old end of ViewText on with the marks dropped; a fragment
  // is the text written since the last cut.
  ViewText.reserve(ViewText.size() + s.size());
  size_t fragStart = ViewText.size();
  auto cut = [&] {
    Frags.push_back({DrawFont, ViewText.substr(fragStart)});
    fragStart = ViewText.size();
  };
  const uint32_t entryColor = DrawFont.Color;
  bool inWord = false;
  size_t wordStart = 0;  // in s
  size_t wordWrite = 0;  // in ViewText

  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool wordChar = WordChars[static_cast<unsigned char>(c)];
    if (!inWord && wordChar) {
      inWord = true;
      wordStart = i;
      wordWrite = ViewText.size();
    } else if (inWord && !wordChar) {
      inWord = false;
      // (A word can hold a cut only when WordChars holds a mark; it is then left as it is.)
      if (fragStart <= wordWrite && IsMarkedWord(s.substr(wordStart, i - wordStart))) {
        // The text before the word, then the word alone in its colour.
        const std::string word = ViewText.substr(wordWrite);
        ViewText.resize(wordWrite);
        cut();
        ViewText += word;
        const uint32_t color = DrawFont.Color;
        if (MarkFound) DrawFont.Color = FoundWordColor;
        cut();
        DrawFont.Color = color;
      }
    }
    switch (c) {
      case '\\':
        cut();
        DrawFont.Style ^= fsBold;
        break;
      case '|':
        cut();
        DrawFont.Style ^= fsItalic;
        break;
      case '{':
        cut();
        ViewText += c;
        if (MarkFound) DrawFont.Color = FootntColor;
        break;
      case '}':
        ViewText += c;
        cut();
        DrawFont.Color = entryColor;
        break;
      default:
        ViewText += c;
    }
  }
  cut();
}

void TBibleRichText::AddHeadAndBody(std::string_view head, std::string_view body, int headCharset,
                                    int bodyCharset) {
  DrawFont = Font;
  DrawFont.Style |= fsBold;
  DrawFont.Charset = headCharset < 0 ? Font.Charset : headCharset;
  AddText(head);
  DrawFont.Style &= ~(fsBold | fsItalic);
  DrawFont.Charset = bodyCharset < 0 ? Font.Charset : bodyCharset;
  AddText(body);
}

int TBibleRichText::CharCount() const {
  int n = 0;
  for (char c : ViewText)
    if (!IsLineBreak(c)) ++n;
  return n;
}

std::string TBibleRichText::SelText() const {
  // The start is the first offset at which the count reaches SelStart, so a selection that begins
  // after a line break starts with that CR LF.
  const int end = SelStart + SelLength;
  size_t from = std::string::npos;
  int c = 0;
  for (size_t i = 0; i < ViewText.size(); ++i) {
    if (c == SelStart && from == std::string::npos) from = i;
    if (c == end && from != std::string::npos) return ViewText.substr(from, i - from);
    if (!IsLineBreak(ViewText[i])) ++c;
  }
  if (from == std::string::npos) return {};
  return ViewText.substr(from);
}
