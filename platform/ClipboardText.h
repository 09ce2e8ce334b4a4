// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What a clipboard offers, as the clipboard text conversion reads it (ClipbrdRoutines.h). Needs
// no window system, so that the fuzz targets run it.

#include "ClipbrdRoutines.h"

class QMimeData;

// What `data` offers, as ReadClipboardText(const TClipboardContent&) takes it: its text as UTF-16
// with the size of the block the whole text takes. Of a long text only the code units that the
// size rule could accept are copied, so a text of any length costs little more than its decoding.
// Null, or data without text (an image, a list of files), offers nothing.
TClipboardContent ClipboardContentOf(const QMimeData* data);
