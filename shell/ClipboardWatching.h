// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Clipboard watching: a verse reference that the user copies in any program moves every Bible
// window to that verse and brings the program to the front. The platform tells of each change of
// the clipboard that is not the program's own (TClipboardWatch); this class decides what the
// change does. Plain code: it reaches the main window through TClipboardWatchingHost.

#include <functional>
#include <string>

class TClipboardWatchingHost {
 public:
  virtual ~TClipboardWatchingHost() = default;

  // Option 0 ("CheckClipboard"), which the toolbar's switch mirrors; off while the options do not
  // exist yet.
  virtual bool WatchingOn() const = 0;
  virtual bool BibleWindowOpen() const = 0;
  // Navigation's move to a typed reference (bytes of the program's 8-bit text): true when it was
  // understood and the windows moved.
  virtual bool GoToReference(const std::string& text) = 0;
  // Skylet restored when it is open, else the program to the front.
  virtual void BringToFront() = 0;
};

class TClipboardWatching {
 public:
  explicit TClipboardWatching(TClipboardWatchingHost& host) : host_(host) {}

  // The clipboard changed; `readText` reads its text (ReadClipboardText) when it is needed. Does
  // nothing for the program's own writes (AcceptClipboardChange false) or with watching off;
  // else the text, stripped of verse markup, is tried as a reference while a Bible window is
  // open, and when the windows moved the program comes to the front. True when they moved.
  bool ClipboardChanged(const std::function<std::string()>& readText);

 private:
  TClipboardWatchingHost& host_;
};
