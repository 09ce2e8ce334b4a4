// SPDX-License-Identifier: GPL-2.0-or-later
// What the Bible windows reach of the main window: its boxes, the bookmark menu, the version
// actions, the word list, and the windows' activation and closing.

#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

#include <filesystem>

#include "BibleComboBox.h"
#include "BibleUnit.h"
#include "BookmarkMenu.h"
#include "CaptUtils.h"
#include "Dic_Form.h"
#include "LargeListBox.h"
#include "LargeStringList.h"
#include "MainForm.h"
#include "MainFormHosts.h"
#include "MessageBoxes.h"
#include "MessageDialogs.h"
#include "MessageList.h"
#include "MySpin.h"
#include "Navigation.h"
#include "ODComboBox.h"
#include "OptionsForm.h"
#include "ProgramFolders.h"
#include "ProgramValues.h"
#include "Settings.h"
#include "SkyletClient.h"
#include "WordPanel.h"

TBibleFormHost& TOrvella2Form1::BibleFormHost() {
  return *bibleHost_;
}

void TOrvella2Form1::SaveHistories(const TBible& bible) {
  // The version's folder among the user's files need not exist yet (an installed program whose
  // data set is a shared one).
  CreateFolderFor(bible.DefaultDir + VerseHistoryFileName);
  LargeListBox1->ComboBox->SaveToFile(bible.DefaultDir + SearchHistoryFileName);
  HistoryBox->SaveToFile(bible.DefaultDir + VerseHistoryFileName);
}

void TOrvella2Form1::MDIClientActivated(QMdiSubWindow* window) {
  auto* form = qobject_cast<TBibleForm1*>(window);
  // The area forgets its active window while the main window is inactive and activates it again
  // afterwards: only a change from one Bible window to another counts.
  if (form == nullptr) return;
  if (lastActivated_ != nullptr && lastActivated_ != form) lastActivated_->FormDeactivate();
  lastActivated_ = form;
  if (form != activeForm_) form->FormActivate();
}

int TBibleWindowHost::VerseBoxValue() const {
  return form_.SpinEdit2->Value();
}

void TBibleWindowHost::SetVerseBox(int verse) {
  form_.SpinEdit2->SetValue(verse);
}

void TBibleWindowHost::ShowPosition(const TBible& bible, int book, int chapter, int verse) {
  if (bible.PositionOf(book) > 0) {
    const TBook& shown = bible.Books[static_cast<size_t>(book)];
    form_.SpinEdit1->SetMaxValue(static_cast<int>(shown.ChapterSizes.size()));
    if (chapter >= 1 && static_cast<size_t>(chapter) <= shown.ChapterSizes.size())
      form_.SpinEdit2->SetMaxValue(shown.ChapterSizes[static_cast<size_t>(chapter - 1)]);
  }
  form_.SpinEdit1->FixValue(chapter);
  form_.SpinEdit2->FixValue(verse);
}

void TBibleWindowHost::ShowBook(int position) {
  // Showing a window's book moves nothing.
  const QSignalBlocker blocker(form_.BookBox);
  form_.BookBox->SetItemIndex(position - 1);
}

void TBibleWindowHost::TakeVersion(TBible& bible, int position, const std::string& reference) {
  form_.ApplyVersionFont();
  if (ActiveBible != nullptr && !RunningFromCd()) form_.SaveHistories(*ActiveBible);
  // The boxes hold the version's text in its code page (Qt fonts carry no character set).
  const TCodePage codePage = bible.Language.CodePage();
  std::vector<std::string> names;
  for (int p = 1; p <= bible.BookCount; ++p)
    names.push_back(bible.Books[bible.BookOrder[static_cast<size_t>(p)]].Name);
  {
    const QSignalBlocker blocker(form_.BookBox);
    form_.BookBox->SetCodePage(codePage);
    form_.BookBox->SetItems(std::move(names));
    form_.BookBox->SetItemIndex(position - 1);
  }
  // The word box shows the new list's rows at once, in its code page.
  TBibleComboBox& searched = *form_.LargeListBox1->ComboBox;
  searched.SetCodePage(codePage);
  form_.wordPanel_->VersionChanged();
  form_.ToolButton15->setVisible(std::filesystem::exists(bible.DataDir + "LinksP.bin"));
  // The list given before is used no more once the box has the new one.
  auto list = std::make_unique<TConcList>(bible);
  form_.LargeListBox1->SetList(list.get());
  form_.wordList_ = std::move(list);
  searched.LoadFromFile(bible.DefaultDir + SearchHistoryFileName);
  CheckListLength(searched, MessageText("SearchedWords"));

  TBibleComboBox& verses = *form_.HistoryBox;
  verses.SetCodePage(codePage);
  verses.LoadFromFile(bible.DefaultDir + VerseHistoryFileName);
  verses.SetTextSilently(reference);
  CheckListLength(verses, MessageText("OpenedVerses"));
  form_.bookmarks_->Show(bible);
}

void TBibleWindowHost::BookmarksChanged(const TBible& bible) {
  form_.bookmarks_->Show(bible);
}

bool TBibleWindowHost::StrongNumbersShown() const {
  return form_.ToolButton2->isChecked();
}

void TBibleWindowHost::ApplyFormTexts(QWidget* form) {
  const TOptions* options = form_.companions_.Options;
  ::ApplyFormTexts(form, LanguageFolder(options != nullptr ? options->Language() : 0));
}

void TBibleWindowHost::CheckVersionAction(int versionNo, bool checked) {
  if (versionNo >= 0 && versionNo < TOrvella2Form1::OpenActionCount)
    form_.AOVer[static_cast<size_t>(versionNo)]->setChecked(checked);
}

bool TBibleWindowHost::OtherWindowShows(const TBible& bible, const TBibleForm1& form) const {
  for (const TBibleForm1* window : form_.BibleWindows())
    if (window != &form && window->Bible == &bible) return true;
  return false;
}

bool TBibleWindowHost::IsActiveChild(const TBibleForm1& form) const {
  return form_.MDIClient->activeSubWindow() == &form;
}

bool TBibleWindowHost::IsActiveBibleForm(const TBibleForm1& form) const {
  return form_.ActiveBibleForm() == &form;
}

TSkyletFeed& TBibleWindowHost::SkyletFeed() {
  return *form_.Skylet;
}

void TBibleWindowHost::SetActiveBibleForm(TBibleForm1* form) {
  form_.activeForm_ = form;
}

void TBibleWindowHost::GoToReference(const std::string& text) {
  form_.navigation_->GoToReference(text);
}

bool TBibleWindowHost::DictionaryHolds(const std::string& word) {
  TDic_Form1* dictionary = form_.companions_.Dic_Form1;
  return dictionary != nullptr && dictionary->FindWordInDictionaries(word);
}

void TBibleWindowHost::ExplainWord(const std::string& word) {
  if (form_.companions_.Dic_Form1 != nullptr) form_.companions_.Dic_Form1->ExplainWord(word);
}

bool TBibleWindowHost::HasPicture(const std::string& word) const {
  const TDic_Form1* dictionary = form_.companions_.Dic_Form1;
  return dictionary != nullptr && dictionary->HasPicture(word);
}

void TBibleWindowHost::ShowWordPicture(const std::string& word) {
  if (form_.companions_.Dic_Form1 != nullptr) form_.companions_.Dic_Form1->ShowWordPicture(word);
}

void TBibleWindowHost::ShowWordInPanel(const std::string& word) {
  ShowingErrors([&] { form_.wordPanel_->ShowWordInPanel(word); });
}

void TBibleWindowHost::BibleFormClosed(TBibleForm1* form) {
  form_.BibleFormClose(form);
}
