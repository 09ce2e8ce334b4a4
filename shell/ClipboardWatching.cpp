// SPDX-License-Identifier: GPL-2.0-or-later
#include "ClipboardWatching.h"

#include "ProgramValues.h"
#include "StringRoutines.h"

// Reads the clipboard only after the own-write and watching checks pass, strips markup, and raises
// the program only when the reference navigation succeeds.
bool TClipboardWatching::ClipboardChanged(const std::function<std::string()>& readText) {
  if (!AcceptClipboardChange || !host_.WatchingOn()) return false;
  const std::string text = StripMarkup(readText());
  if (text.empty() || !host_.BibleWindowOpen() || !host_.GoToReference(text)) return false;
  host_.BringToFront();
  return true;
}
