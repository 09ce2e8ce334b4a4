// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The plain part of the Bible window (BibleForm.h): how a verse text is filtered for display, the
// head that precedes each verse, which verse a view position lies in and the text of a verse as
// the window shows it. Nothing here needs a screen. Text is bytes in the version's code page.

#include <string>
#include <string_view>
#include <vector>

struct TBook;

// What a verse head shows (the options "ViewBN", "Abrev", "ViewCN", "ViewVN").
struct TVerseHeadOptions {
  bool BookName = false;
  bool Abbreviation = false;
  bool ChapterNumber = false;
  bool VerseNumber = true;
};

// The head options of the running program (GetOption).
TVerseHeadOptions CurrentVerseHeadOptions();

// What FilterVerseText keeps.
struct TVerseTextFilter {
  bool StrongNumbers = false;  // the version carries Strong's numbers and codes
  bool StrongShown = true;     // the main window's Strong's-numbers button is down
  bool GreekCodes = false;     // the version is "Gr\": its codes a b s t = go with the numbers
  bool Footnotes = true;       // the option "ShowFootnotes"
};

// Rewrites a verse text for display: with Strong's numbers hidden the groups «<...>» and «(...)»
// of a version that carries them vanish (and in "Gr\" the letters a b s t =); with footnotes off
// the groups «{...}» vanish; a blank left before another blank or before * , . : ; is replaced by
// that character. «<>» stays as it is.
void FilterVerseText(std::string& text, const TVerseTextFilter& filter);

// The head of verse `verse` of `chapter` of `book` whose (filtered) text is `text`. A text that
// begins with ¶ (0xB6) loses it and its head starts a paragraph: CR LF and four blanks; otherwise
// a paragraph-layout version runs verse 2 on with one blank and every other head starts with CR
// LF. Then, as the options ask: the book's name (or abbreviation) and a blank (none after a name
// ending in "."), the chapter and ":" (a blank when no verse number follows), the verse and a
// blank.
std::string VerseHead(std::string& text, const TBook& book, int chapter, int verse,
                      bool paragraphLayout, const TVerseHeadOptions& options);

// The verse a view position lies in, by the chapter's verse ends ([0] where verse 1 begins, [k]
// where verse k ends): the k with ends[k - 1] <= position < ends[k]. A position before verse 1 (in
// the title and chapter lines) gives 1, one at or after the last verse's end gives the last verse;
// 0 when the chapter has no verses.
int VerseAt(const std::vector<int>& verseEnds, int position);

// The characters of `viewText` at the view positions from `from` up to `to` (positions count
// every character but CR and LF, which are left out).
std::string TextAtPositions(std::string_view viewText, int from, int to);
