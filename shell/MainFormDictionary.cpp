// SPDX-License-Identifier: GPL-2.0-or-later
// The main window and the dictionary window: the menu commands, the IPC item "Explane", what the
// dictionary asks of the main window, and the dictionary and picture windows reopened at start.

#include <QTabWidget>
#include <QToolButton>

#include "BibleUnit.h"
#include "Dic_Form.h"
#include "LargeListBox.h"
#include "MainForm.h"
#include "ODComboBox.h"
#include "QtText.h"
#include "Settings.h"

namespace {

// Text of the dictionary (Windows-1251) in the code page of a box that holds `codePage` text.
std::string InCodePage(std::string_view cp1251, TCodePage codePage) {
  return FromQString(ProgramText(cp1251), codePage);
}

}  // namespace

void TOrvella2Form1::Dictionary1Click() {
  if (companions_.Dic_Form1 != nullptr) companions_.Dic_Form1->ShowDictionaryWindow();
}

void TOrvella2Form1::Picture1Click() {
  if (companions_.Dic_Form1 != nullptr) companions_.Dic_Form1->ShowPicture();
}

void TOrvella2Form1::ReopenDictionaryWindows() {
  TDic_Form1* dictionary = companions_.Dic_Form1;
  if (dictionary == nullptr) return;
  if (values_.IsDicVizible) dictionary->ExplainWord(Settings().ReadString("DicForm", "Text", ""));
  if (values_.IsPictureShown) dictionary->ShowPicture();
}

void TOrvella2Form1::ExplanePoked(const std::string& word) {
  // The word arrives in the server's code page, Windows-1251, the dictionaries' own.
  if (companions_.Dic_Form1 != nullptr) companions_.Dic_Form1->ExplainWord(word);
}

void TOrvella2Form1::PokeSetBook(std::string_view text) {
  BookBox->SetText(InCodePage(text, BookBox->CodePage()));
}
