// The notebook's view of the main window: the NoteBook command, moves asked by its step buttons
// and the clipboard watching paused while it copies.

#include "BibleForm.h"
#include "BibleUnit.h"
#include "MainForm.h"
#include "NoteForm.h"
#include "ProgramValues.h"
#include "StandardStructure.h"

void TOrvella2Form1::NoteBook1Click() {
  if (companions_.NoteForm1 != nullptr) companions_.NoteForm1->OpenNotebook(true);
}

void TOrvella2Form1::GoToGlobalIndex(int index) {
  GlVIndex = index;
  // The topmost window of each version follows, in its version's numbering.
  std::vector<const TBible*> moved;
  const TVerseRef standard = SplitStandardIndex(index);
  for (TBibleForm1* form : BibleWindows()) {
    if (std::find(moved.begin(), moved.end(), form->Bible) != moved.end()) continue;
    moved.push_back(form->Bible);
    int chapter = standard.Chapter;
    int verse = standard.Verse;
    form->Bible->ToVersionVerse(standard.Book, chapter, verse);
    form->ShowChapter(standard.Book, chapter, verse);
  }
  if (companions_.NoteForm1 != nullptr) companions_.NoteForm1->SwitchNote(GlVIndex);
}

void TOrvella2Form1::PauseClipboardWatching() {
  // The clipboard watching ignores every change while the program writes to the clipboard itself.
  AcceptClipboardChange = false;
}

void TOrvella2Form1::ResumeClipboardWatching() {
  AcceptClipboardChange = true;
}
