// SPDX-License-Identifier: GPL-2.0-or-later
// The notebook's view of the main window: the NoteBook command, moves asked by its step buttons
// and the clipboard watching paused while it copies.

#include "ClipboardWatch.h"
#include "MainForm.h"
#include "Navigation.h"
#include "NoteForm.h"

void TOrvella2Form1::NoteBook1Click() {
  if (companions_.NoteForm1 != nullptr) companions_.NoteForm1->OpenNotebook(true);
}

void TOrvella2Form1::GoToGlobalIndex(int index) {
  // A move like any other: the boxes, every version's topmost window and the notebook follow.
  navigation_->GoToGlobalIndex(index);
}

void TOrvella2Form1::PauseClipboardWatching() {
  // The clipboard watching ignores every change while the program writes to the clipboard itself.
  PauseClipboardWatch();
}

void TOrvella2Form1::ResumeClipboardWatching() {
  ResumeClipboardWatch();
}
