// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The clipboard as the program watches it: every change of its content is heard
// (QClipboard::dataChanged), the program's own writes are told apart, and the text is read as
// the short 8-bit text a verse reference would be (ClipbrdRoutines.h).
//
// On X11 (and XWayland) Qt hears of every change made by any program, in the background. A
// native Wayland client hears of other programs' changes only while one of its windows has the
// keyboard focus (docs/platform.md).

#include <QObject>

#include <functional>
#include <string>

#include "ClipboardText.h"

// The text of the application's clipboard (ReadClipboardText of what it offers); empty when it
// holds no text or one too long to be a reference.
std::string ReadClipboardText();

// The program's own clipboard writes and reads (a verse view's copy, the notebook's copy, cut and
// paste): from PauseClipboardWatch to its ResumeClipboardWatch, changes are not taken for
// references, and AcceptClipboardChange is false. Pairs nest.
void PauseClipboardWatch();
void ResumeClipboardWatch();

// PauseClipboardWatch for the life of the object.
class TClipboardWatchPause {
 public:
  TClipboardWatchPause() { PauseClipboardWatch(); }
  ~TClipboardWatchPause() { ResumeClipboardWatch(); }
  TClipboardWatchPause(const TClipboardWatchPause&) = delete;
  TClipboardWatchPause& operator=(const TClipboardWatchPause&) = delete;
};

// Whether a change of the clipboard now is the program's own: a write while the watch is paused,
// or a clipboard this program holds.
bool OwnClipboardChange();

// Calls `changed` at every change of the application's clipboard that is not the program's own,
// from its creation to its end.
class TClipboardWatch : public QObject {
  Q_OBJECT

 public:
  explicit TClipboardWatch(std::function<void()> changed, QObject* parent = nullptr);

 private:
  void DataChanged();

  std::function<void()> changed_;
};
