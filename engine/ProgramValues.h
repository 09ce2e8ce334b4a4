#pragma once

// Program-wide values shared between the windows without locking. The main window owns them: it
// sets them from its settings when it is created and writes them back when it closes.

#include <cstdint>

// False: every version shows in the main window's font. True: each version has a font of its own
// (the settings section of its folder name followed by "Font").
inline bool DifferentFonts = false;
// True: fonts may take the character set of the version's language.
inline bool AllowChaset = true;

// The standard index of the current verse.
inline int GlVIndex = 1;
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
