// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Notes between their RTF form and the editor's document.

#include <QTextDocument>

#include <string>
#include <string_view>

#include "NoteRtf.h"

// Replaces the document's content with `note`; an empty font name keeps the document's default
// font.
void SetNoteDocument(QTextDocument& document, const TRtfDocument& note);
// The document as a note: every character's font, size, styles and colour resolved against the
// document's default font.
TRtfDocument NoteOfDocument(const QTextDocument& document);

inline void LoadNoteRtf(QTextDocument& document, std::string_view rtf) {
  SetNoteDocument(document, ReadRtf(rtf));
}
inline std::string SaveNoteRtf(const QTextDocument& document) {
  return WriteRtf(NoteOfDocument(document));
}
