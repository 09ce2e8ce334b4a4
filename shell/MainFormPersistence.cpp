// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's settings: placement, the keys read at creation and written at close.

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "Audio.h"
#include "AudioBar.h"
#include "BibleForm.h"
#include "BibleUnit.h"
#include "Dic_Form.h"
#include "MainForm.h"
#include "MyCaptionForm.h"
#include "NoteForm.h"
#include "ODComboBox.h"
#include "PictureForm.h"
#include "ProgramValues.h"
#include "QtText.h"
#include "Settings.h"
#include "SkyletClient.h"
#include "WordPanel.h"

namespace {

// The main window's smallest stored side that is not damage (the companions' is 50).
constexpr int MinWindowSide = 100;

}  // namespace

void TOrvella2Form1::ReadPlacement() {
  ReadFormPlacement(this, MainSection, {.MinWidth = MinWindowSide, .MinHeight = MinWindowSide});
}

void TOrvella2Form1::WritePlacement() {
  WriteFormPlacement(this, MainSection);
}

void TOrvella2Form1::ApplyCreateValues() {
  const TMainWindowValues& v = values_;
  Settings().ReadFont(MainSection, mainFont_);

  Splitter2->setSizes({v.SplitterTop, std::max(Design().Height - v.SplitterTop, 1)});
  CurrentVerseColor = v.CurrentVerseColor;
  FoundWordColor = v.FoundWordColor;
  FootntColor = v.FootntColor;
  SearchRangeType = v.SearchRangeType;
  searchRange_ = v.SearchRange;
  DifferentFonts = v.DifferentFonts;
  AllowChaset = v.AllowChaset;
  ToolButton2->setChecked(!v.HideStrong);
  ToolButton12->setChecked(v.ShowFinder);
  ToolButton15->setChecked(v.ShowLinks);
  audioBar_->SetSpeechOn(v.Speak);
  ToolButton19->setChecked(v.CheckClipboard);
  GlVIndex = v.GlVIndex;
  MaxListCount = v.MaxListCount;
  PageControl1->setCurrentIndex(v.TabPageIndex);
  tileMode_ = v.TileMode;
  Order = v.Order;
  {
    const QSignalBlocker blocker(ComboBox2);
    ComboBox2->setCurrentIndex(v.Order);
  }
  BookBox->setFixedWidth(v.CmBB1Width);
  audioBar_->SetAudioPath(v.AudioPath);
}

TMainWindowValues TOrvella2Form1::CloseValues() const {
  TMainWindowValues v = values_;
  // A panel that is not on screen keeps the sizes it had when it was.
  if (Panel1->isVisible()) {
    v.PanelWidth = Panel1->width();
    v.SplitterTop = Splitter2->sizes().value(0, v.SplitterTop);
  }
  v.CurrentVerseColor = CurrentVerseColor;
  v.FoundWordColor = FoundWordColor;
  v.FootntColor = FootntColor;
  v.SearchRangeType = SearchRangeType;
  v.SearchRange = searchRange_;
  v.GlVIndex = GlVIndex;
  v.DifferentFonts = DifferentFonts;
  v.AllowChaset = AllowChaset;
  v.CheckClipboard = ToolButton19->isChecked();
  v.IsDicVizible = companions_.Dic_Form1 != nullptr && companions_.Dic_Form1->isVisible();
  v.IsSkylet = Skylet->IsSkylet();
  v.IsNoteBookOpened = companions_.NoteForm1 != nullptr && companions_.NoteForm1->isVisible();
  v.IsPictureShown = companions_.PictureForm1 != nullptr && companions_.PictureForm1->isVisible();
  v.HideStrong = !ToolButton2->isChecked();
  v.ShowFinder = ToolButton12->isChecked();
  v.ShowLinks = ToolButton15->isChecked();
  v.Speak = audioBar_->SpeechOn();
  v.SearchText = FromQString(WordBoxText(), LanguageCodePage(wordPanel_->SearchTextLanguage));
  v.SearchTextLang = wordPanel_->SearchTextLanguage;
  v.AudioPath = audioBar_->AudioPath();
  v.MaxListCount = MaxListCount;
  v.TabPageIndex = PageControl1->currentIndex();
  v.TileMode = tileMode_;
  v.Order = Order;
  v.CmBB1Width = BookBox->width();
  return v;
}

void TOrvella2Form1::SaveState() {
  // One replacement of the settings file: a kill or a failed write leaves the old set or the new.
  TMyIniFile::TBatch batch(Settings());
  WritePlacement();
  Settings().WriteFont(MainSection, mainFont_);
  std::vector<int> versions;
  for (TBibleForm1* form : BibleWindows())
    versions.push_back(form->Bible->VersionNo);
  WriteCloseValues(Settings(), CloseValues(), versions);
  if (companions_.Options != nullptr) companions_.Options->SaveOptions();
  batch.Commit();
  // The other versions' histories were saved when their windows stopped being active.
  // The boxes hold the histories of the version activated last, also when its windows closed.
  if (::ActiveBible != nullptr) SaveHistories(*::ActiveBible);
}
