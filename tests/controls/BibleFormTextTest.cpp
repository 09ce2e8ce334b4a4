// SPDX-License-Identifier: GPL-2.0-or-later
// The plain part of the Bible window: the verse text filter, the heads and the positions.

#include "BibleFormText.h"

#include <gtest/gtest.h>

#include "BibleUnit.h"

namespace {

// `hidden` drops numbers in angle or round brackets together with one neighbouring blank, while
// `shown` keeps them. Empty brackets and bracketed words are left alone. Even the default filter
// collapses double blanks and removes a blank before a comma. Turning Footnotes off removes a
// braced note and its blank, so "word {note}. next" becomes "word. next".
TEST(BibleFormTextTest, TheFilterHidesStrongsNumbersCodesAndFootnotesAsAsked) {
  TVerseTextFilter hidden;
  hidden.StrongNumbers = true;
  hidden.StrongShown = false;
  TVerseTextFilter shown = hidden;
  shown.StrongShown = true;
  TVerseTextFilter plain;  // a version without numbers
  TVerseTextFilter greek = hidden;
  greek.GreekCodes = true;
  TVerseTextFilter noNotes;
  noNotes.Footnotes = false;

  struct TCase {
    const char* text;
    TVerseTextFilter filter;
    const char* shows;
  };
  const TCase cases[] = {
      {"In <07225> the beginning", hidden, "In the beginning"},
      {"In <07225> the beginning", shown, "In <07225> the beginning"},
      {"God (8799) said <0559> , Let", hidden, "God said, Let"},
      {"a <> b", hidden, "a <> b"},
      {"(not a number) at the start", hidden, "(not a number) at the start"},
      {"words (in brackets)", plain, "words (in brackets)"},
      {"logos <3056> asbt= end", greek, "logo end"},
      {"logos <3056> end", shown, "logos <3056> end"},
      {"word {note} next", noNotes, "word next"},
      {"word {note}. next", noNotes, "word. next"},
      {"word {note} next", plain, "word {note} next"},
      {"two  blanks ,then", plain, "two blanks,then"},
  };
  // Each case filters a fresh copy in place, and a failure prints the input text.
  for (const TCase& c : cases) {
    std::string text = c.text;
    FilterVerseText(text, c.filter);
    EXPECT_EQ(text, c.shows) << c.text;
  }
}

// Every head but one starts a new line with "\r\n". The exception is a later verse in paragraph
// layout, which gets " 2 " and runs on in the same row. A leading \xB6 byte is cut from the text
// and turns the head into an indented new line in both layouts. Chapter 5 comes from the call, and
// the four options choose book name or abbreviation, chapter and verse.
TEST(BibleFormTextTest, HeadsFollowTheOptionsAndTheParagraphLayout) {
  TBook book;
  book.Name = "Genesis";
  book.Abbreviation = "Gen.";
  struct TCase {
    TVerseHeadOptions options;
    bool paragraphs;
    int verse;
    const char* text;
    const char* head;
    const char* rest;
  };
  const TCase cases[] = {
      {{true, false, true, true}, false, 3, "text", "\r\nGenesis 5:3 ", "text"},
      {{true, true, true, true}, false, 3, "text", "\r\nGen.5:3 ", "text"},
      {{false, false, false, true}, false, 1, "text", "\r\n1 ", "text"},
      {{false, false, true, false}, false, 2, "text", "\r\n5 ", "text"},
      {{false, false, false, false}, false, 2, "text", "\r\n", "text"},
      {{false, false, false, true}, true, 1, "text", "\r\n1 ", "text"},
      {{false, false, false, true}, true, 2, "text", " 2 ", "text"},
      {{false, false, false, true}, true, 4, "\xB6text", "\r\n    4 ", "text"},
      {{false, false, false, true}, false, 4, "\xB6text", "\r\n    4 ", "text"},
  };
  for (const TCase& c : cases) {
    std::string text = c.text;
    // VerseHead returns the head and strips the consumed prefix from `text`; the message shows the
    // expected head.
    EXPECT_EQ(VerseHead(text, book, 5, c.verse, c.paragraphs, c.options), c.head) << c.head;
    EXPECT_EQ(text, c.rest);
  }
}

// Positions up to the first verse's end, title rows included, belong to verse 1. The empty verse 2
// ends where verse 1 does, so position 20 already falls in verse 3. Positions past the last end
// stay in the last verse.
TEST(BibleFormTextTest, PositionsFindTheirVerseAndTheirText) {
  // Title and chapter lines up to 10, verse 1 up to 20, verse 2 empty, verse 3 up to 31.
  const std::vector<int> ends = {10, 20, 20, 31};
  EXPECT_EQ(VerseAt(ends, 0), 1);
  EXPECT_EQ(VerseAt(ends, 10), 1);
  EXPECT_EQ(VerseAt(ends, 19), 1);
  EXPECT_EQ(VerseAt(ends, 20), 3);
  EXPECT_EQ(VerseAt(ends, 31), 3);
  EXPECT_EQ(VerseAt(ends, 500), 3);
  // With no ends there is no verse, and the result is 0.
  EXPECT_EQ(VerseAt({}, 5), 0);

  // CR LF pairs are not positions: in "ab\r\ncd\r\nef" positions 1 to 4 (end excluded) cover b, c
  // and d, and the break is left out. An end past the text is cut back to the text's end, and a
  // start past it gives "".
  EXPECT_EQ(TextAtPositions("ab\r\ncd\r\nef", 1, 4), "bcd");
  EXPECT_EQ(TextAtPositions("ab\r\ncd", 3, 10), "d");
  EXPECT_EQ(TextAtPositions("ab", 5, 10), "");
}

}  // namespace
