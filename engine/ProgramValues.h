// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Program-wide values shared between the windows without locking. The main window owns them: it
// sets them from its settings when it is created and writes them back when it closes.

#include <cstdint>
#include <string>

class TBible;

// False: every version shows in the main window's font. True: each version has a font of its own
// (the settings section of its folder name followed by "Font").
inline bool DifferentFonts = false;
// True: fonts may take the character set of the version's language.
inline bool AllowChaset = true;

// The standard index of the current verse.
inline int GlVIndex = 1;

// The version of the Bible window activated last (its books, histories and word list are in the
// main window's boxes); null until the first activation. It stays when that window closes and is
// cleared when the version itself is freed (TOpenedVersions). Not owned.
inline TBible* ActiveBible = nullptr;

// The current verse as navigation keeps it (shell/Navigation.h) and other windows read it.
// The book number (1 to 87) of the current verse.
inline int CurrentBook = 1;
// The current verse's index in the active version (1-based); 0 before the first move.
inline int CurrentVerseIndex = 0;
// Its reference text in the active version's code page, abbreviated when the option "Abrev" is
// on, and never abbreviated.
inline std::string CurrentReference;
inline std::string CurrentFullReference;
// When the current verse was reached: days since 1899-12-30, the time of day as the fraction.
inline double ArrivalTime = 0;
// True when the next move goes into the verse history. False at start (the first move is not
// recorded) and while the history's own back and forward buttons move.
inline bool RecordHistory = false;
// True when the next change of the chapter, verse or word box comes from typing: typed text
// moves or searches only on Enter.
inline bool KeyTyped = false;
// While true, a Bible window that becomes active does not take over the main window's controls
// (the main window is reopening the windows of the last run).
inline bool RestoringWindows = false;

// Highlight colours of the verse view, 0x00BBGGRR.
inline uint32_t CurrentVerseColor = 0x008000;
inline uint32_t FoundWordColor = 0x0000FF;
inline uint32_t FootntColor = 0xFF0000;

// False only while the program itself writes to the clipboard (a verse view's copy, the notebook),
// so that the clipboard watcher ignores the program's own copies.
inline bool AcceptClipboardChange = true;

// The search: its mode (0 the words anywhere, 1 in the given order, 2 as a phrase) and the last
// choice of the search range dialog (0 all books, 1 Old, 2 New Testament, 3 selected books).
inline int Order = 0;
inline int SearchRangeType = 0;
// A history list longer than this is reported by the list message dialog.
inline int MaxListCount = 200;

// Every current-verse value at its value of the program's start.
inline void ResetCurrentVerse() {
  GlVIndex = 1;
  CurrentBook = 1;
  CurrentVerseIndex = 0;
  CurrentReference.clear();
  CurrentFullReference.clear();
  ArrivalTime = 0;
  RecordHistory = false;
  KeyTyped = false;
}
