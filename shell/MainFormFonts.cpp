// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's fonts: its controls follow the active version's font, and a font chosen in the
// options reaches the Bible windows.

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>

#include <algorithm>

#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "Dic_Form.h"
#include "LargeListBox.h"
#include "MainForm.h"
#include "MyCaptionForm.h"
#include "MySpin.h"
#include "ODComboBox.h"
#include "OptionsForm.h"
#include "ProgramValues.h"
#include "StatusLine.h"

TBible* TOrvella2Form1::FontBible() const {
  // A window being activated is the area's active one before the main window records it.
  if (auto* form = qobject_cast<TBibleForm1*>(MDIClient->activeSubWindow())) return form->Bible;
  return ActiveBible();
}

void TOrvella2Form1::ApplyVersionFont() {
  const TBible* bible = FontBible();
  if (bible == nullptr) return;
  const int panelWidth = Panel1->isVisible() ? Panel1->width() : values_.PanelWidth;

  // The font the versions share unless DifferentFonts, written at close; its character set stays,
  // so that the versions reading it keep their text's. The rest of the window keeps its designed
  // font: only the controls that show the version's text take this one. Qt's fonts carry no
  // character set: each box reads its text in the code page the Bible window gives it, that of
  // the version (a Greek version's book names are Greek too), so AllowChaset changes nothing here.
  const int charset = mainFont_.Charset;
  mainFont_ = bible->Font;
  mainFont_.Charset = charset;
  const QFont font = QFontFromSpec(bible->Font);
  for (QWidget* w : std::initializer_list<QWidget*>{BookBox, SpinEdit1, SpinEdit2, LargeListBox1,
                                                    ListBox2, Label1})
    w->setFont(font);
  // The search mode box takes the face alone.
  QFont mode = ComboBox2->font();
  mode.setFamily(font.family());
  ComboBox2->setFont(mode);

  // The status line: one and a half times the font's size, and never lower than a line of it.
  const int lineHeight = std::max(bible->Font.Size * 3 / 2, Label1->fontMetrics().height());
  Label1->setFixedHeight(lineHeight);
  Panel3->setFixedHeight(lineHeight + 2 + Panel3->contentsMargins().top() +
                         Panel3->contentsMargins().bottom());

  if (Panel1->isVisible()) SetPanelWidth(panelWidth);
  // The buttons as high as the chapter box in its new font; the flat toolbar one pixel higher.
  SetToolBarHeight(SpinEdit1->sizeHint().height(), 1);

  if (companions_.Dic_Form1 != nullptr) companions_.Dic_Form1->UpdateDictionaryFont();
}

void TOrvella2Form1::FontsChanged() {
  const TBible* active = ActiveBible();
  if (active == nullptr || companions_.Options == nullptr) return;
  ApplyVersionFont();
  const TFontSpec& chosen = companions_.Options->ChosenFont();
  // One font for all versions, or the active version's own.
  for (TBibleForm1* form : BibleWindows()) {
    if (DifferentFonts && form->Bible != active) continue;
    // Each version keeps its own character set: the chosen font carries the active version's,
    // and a Bulgarian version stored with the Greek one would read its text as Greek next time.
    TFontSpec font = chosen;
    font.Charset = form->Bible->Font.Charset;
    form->Bible->Font = font;
    form->ShowChapter(form->Book, form->Chapter, form->Verse);
    form->BRichEdit1->ScrollToCurrent();
  }
  TileBibleWindows();
  ShowFoundVersesAgain();
}
