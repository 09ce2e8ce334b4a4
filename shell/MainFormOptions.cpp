// SPDX-License-Identifier: GPL-2.0-or-later
// What the options act on in the main window, and the interface language of all windows.

#include <QMdiArea>
#include <QSplitter>
#include <QToolButton>

#include "AudioBar.h"
#include "BibleComboBox.h"
#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "CDDriveForm.h"
#include "CaptUtils.h"
#include "Dic_Form.h"
#include "HintSwitch.h"
#include "LinkForm.h"
#include "LinkPage.h"
#include "ListMessageForm.h"
#include "LogoForm.h"
#include "MainForm.h"
#include "MsgForm.h"
#include "NoteForm.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "RangeForm.h"
#include "VersionTable.h"

// Detaches each old companion that is being replaced, then stores the new set and attaches it. A
// window passed again is not detached but gets SetHost(this) once more. Null entries are skipped,
// except that linkPage_ always receives LinkForm1, even when it is null.
void TOrvella2Form1::SetCompanions(const TCompanionWindows& companions) {
  if (companions_.Options != nullptr && companions_.Options != companions.Options)
    companions_.Options->SetHost(nullptr);
  if (companions_.Dic_Form1 != nullptr && companions_.Dic_Form1 != companions.Dic_Form1) {
    companions_.Dic_Form1->SetHost(nullptr);
    companions_.Dic_Form1->SetPictureForm(nullptr);
  }
  if (companions_.NoteForm1 != nullptr && companions_.NoteForm1 != companions.NoteForm1)
    companions_.NoteForm1->SetHost(nullptr);
  // This comparison must come before the assignment below, which overwrites the old logo window.
  if (companions.LogoForm1 != companions_.LogoForm1) audioBar_->SetSplash(companions.LogoForm1);
  companions_ = companions;
  if (companions_.Options != nullptr) companions_.Options->SetHost(this);
  if (companions_.Dic_Form1 != nullptr) {
    companions_.Dic_Form1->SetHost(this);
    companions_.Dic_Form1->SetPictureForm(companions_.PictureForm1);
  }
  if (companions_.NoteForm1 != nullptr) companions_.NoteForm1->SetHost(this);
  if (companions_.LogoForm1 != nullptr) companions_.LogoForm1->SetOptions(companions_.Options);
  linkPage_->SetDialog(companions_.LinkForm1);
}

// setChecked changes only the button's state and does not emit clicked. A handler connected to
// clicked, such as the option-setting ones below, is not run by it.
void TOrvella2Form1::SetClipboardButton(bool down) {
  ToolButton19->setChecked(down);
}

void TOrvella2Form1::SetFootnotesButton(bool down) {
  ToolButton11->setChecked(down);
}

void TOrvella2Form1::SetAutoMinButton(bool down) {
  ToolButton8->setChecked(down);
}

// Does nothing when the side is unchanged. Otherwise insertWidget moves Panel1 to the other end,
// and the two sizes are swapped to follow. For example, sizes {200, 800} with the panel on the
// left become {800, 200}, so the panel keeps its 200.
void TOrvella2Form1::SetPanelMirrored(bool mirrored) {
  if (mirrored == panelMirrored_) return;
  panelMirrored_ = mirrored;
  // The panel and the Bible windows change places; each keeps its width.
  const QList<int> sizes = Splitter1->sizes();
  Splitter1->insertWidget(mirrored ? 1 : 0, Panel1);
  // Stretch 0 for the panel and 1 for MDIClient: when the window is resized, the Bible windows'
  // area takes the change.
  Splitter1->setStretchFactor(Splitter1->indexOf(Panel1), 0);
  Splitter1->setStretchFactor(Splitter1->indexOf(MDIClient), 1);
  if (sizes.size() == 2) Splitter1->setSizes({sizes[1], sizes[0]});
}

void TOrvella2Form1::RedisplayText() {
  for (TBibleForm1* form : BibleWindows()) {
    // Redraws each window at its own book, chapter and verse, so that a changed display option
    // takes effect there.
    form->ShowChapter(form->Book, form->Chapter, form->Verse);
    form->BRichEdit1->ScrollToCurrent();
  }
}

void TOrvella2Form1::ShowHints(bool show) {
  SetHintsShown(this, show);
  if (companions_.Dic_Form1 != nullptr) SetHintsShown(companions_.Dic_Form1, show);
  if (companions_.NoteForm1 != nullptr) SetHintsShown(companions_.NoteForm1, show);
}

// Applies the texts of the language in folder to the main window, the version actions, every Bible
// window and the companions present. The main window is applied a second time after the first
// group of companions.
void TOrvella2Form1::ApplyLanguage(const std::string& folder) {
  ApplyFormTexts(this, folder);
  for (int i = 0; i < VersionCount; ++i)
    AOVer[static_cast<size_t>(i)]->setText(ProgramText(MessageText(VersionInfo(i).Directory)));
  for (TBibleForm1* form : BibleWindows()) {
    ApplyFormTexts(form, folder);
    form->ShowCaption();
  }
  const TCompanionWindows& c = companions_;
  // The dictionary window, and its menu of dictionaries their names.
  if (c.Dic_Form1 != nullptr) c.Dic_Form1->ApplyLanguage(folder);
  for (QWidget* form :
       std::initializer_list<QWidget*>{c.NoteForm1, c.ListMessageForm1, c.LogoForm1})
    if (form != nullptr) ApplyFormTexts(form, folder);
  // The main window once more, after the windows before it, so that its own file has the last
  // word on its components.
  ApplyFormTexts(this, folder);
  for (QWidget* form : std::initializer_list<QWidget*>{c.MsgForm1, c.Options, c.RangeForm1})
    if (form != nullptr) ApplyFormTexts(form, folder);
  // These two texts are read from the new language's messages, after the windows above.
  ListContainsText = MessageText("CM1");
  ElementsText = MessageText("CM2");
  for (QWidget* form : std::initializer_list<QWidget*>{c.LinkForm1, c.CDDriveForm1})
    if (form != nullptr) ApplyFormTexts(form, folder);
}

void TOrvella2Form1::Options1Click() {
  if (companions_.Options != nullptr) companions_.Options->ShowOptionsDialog();
}

// Without an options window, the button changes but no option is set.
void TOrvella2Form1::ToolButton19Click() {
  if (companions_.Options != nullptr)
    companions_.Options->SetOption(OptCheckClipboard, ToolButton19->isChecked());
}

// Footnotes are part of the rendered text, so every Bible window is redrawn even when there is no
// options window to store the setting.
void TOrvella2Form1::ToolButton11Click() {
  if (companions_.Options != nullptr)
    companions_.Options->SetOption(OptShowFootnotes, ToolButton11->isChecked());
  RedisplayText();
}

// Only windows whose Bible has Strong's numbers are redrawn; the others look the same either way.
void TOrvella2Form1::ToolButton2Click() {
  // Whether Strong's numbers show is read from the button by every window that shows its text.
  for (TBibleForm1* form : BibleWindows()) {
    if (!form->Bible->HasStrongNumbers()) continue;
    form->ShowChapter(form->Book, form->Chapter, form->Verse);
    form->BRichEdit1->ScrollToCurrent();
  }
}

void TOrvella2Form1::ToolButton8Click() {
  if (companions_.Options != nullptr)
    companions_.Options->SetOption(OptAutoMin, ToolButton8->isChecked());
}
