// The boxes that follow the active Bible window: the chapter and verse boxes show its position;
// the book box, the word box with its search history and the verse history hold its version's
// books, words and histories, each version's histories kept in its own folder.

#include <QMdiArea>

#include "BibleComboBox.h"
#include "BibleForm.h"
#include "BibleUnit.h"
#include "LargeListBox.h"
#include "LargeStringList.h"
#include "MainForm.h"
#include "MessageDialogs.h"
#include "MessageList.h"
#include "MySpin.h"
#include "ODComboBox.h"
#include "ProgramFolders.h"
#include "ProgramValues.h"
#include "Settings.h"

namespace {

constexpr const char* SearchHistoryFile = "Search_List.txt";
constexpr const char* VerseHistoryFile = "VerseHistory.txt";

}  // namespace

void TOrvella2Form1::BibleFormActivate(TBibleForm1* form) {
  // A window reopened at start takes over the boxes once all are open (the first showing).
  if (RestoringWindows) {
    RestoringWindows = false;
    return;
  }
  TBible& bible = *form->Bible;
  const int position = bible.BookPosition[static_cast<size_t>(form->Book)];

  // The chapter and verse boxes take the window's position without raising their change.
  if (position > 0) {
    const TBook& book = bible.Books[static_cast<size_t>(form->Book)];
    SpinEdit1->SetMaxValue(static_cast<int>(book.ChapterSizes.size()));
    if (form->Chapter >= 1 && static_cast<size_t>(form->Chapter) <= book.ChapterSizes.size())
      SpinEdit2->SetMaxValue(book.ChapterSizes[static_cast<size_t>(form->Chapter - 1)]);
  }
  SpinEdit1->FixValue(form->Chapter);
  SpinEdit2->FixValue(form->Verse);

  if (&bible != boxesVersion_) {
    TakeVersion(bible, *form);
    // The dictionary shows its words in the new version's font.
    if (companions_.Dic_Form1 != nullptr) companions_.Dic_Form1->UpdateDictionaryFont();
  }
  BookBox->SetItemIndex(position - 1);
}

void TOrvella2Form1::TakeVersion(TBible& bible, const TBibleForm1& form) {
  if (boxesVersion_ != nullptr && !RunningFromCd()) SaveHistories(*boxesVersion_);
  // The boxes hold the version's text in its code page (Qt fonts carry no character set).
  const TCodePage codePage = bible.Language.CodePage();

  std::vector<std::string> names;
  for (int p = 1; p <= bible.BookCount; ++p)
    names.push_back(bible.Books[bible.BookOrder[static_cast<size_t>(p)]].Name);
  BookBox->SetCodePage(codePage);
  BookBox->SetItems(std::move(names));

  TBibleComboBox& searched = *LargeListBox1->ComboBox;
  searched.SetCodePage(codePage);
  searched.LoadFromFile(bible.DefaultDir + SearchHistoryFile);
  CheckListLength(searched, MessageText("SearchedWords"));

  // The list given before is used no more once the box has the new one.
  auto list = std::make_unique<TConcList>(bible);
  LargeListBox1->SetList(list.get());
  wordList_ = std::move(list);

  HistoryBox->SetCodePage(codePage);
  HistoryBox->LoadFromFile(bible.DefaultDir + VerseHistoryFile);
  const int position = bible.BookPosition[static_cast<size_t>(form.Book)];
  HistoryBox->SetTextSilently(
      bible.ReferenceText(bible.VerseIndex(position, form.Chapter, form.Verse), false));
  CheckListLength(*HistoryBox, MessageText("OpenedVerses"));

  boxesVersion_ = &bible;
}

void TOrvella2Form1::SaveHistories(const TBible& bible) {
  // The version's folder among the user's files need not exist yet (an installed program whose
  // data set is a shared one).
  CreateFolderFor(bible.DefaultDir + VerseHistoryFile);
  LargeListBox1->ComboBox->SaveToFile(bible.DefaultDir + SearchHistoryFile);
  HistoryBox->SaveToFile(bible.DefaultDir + VerseHistoryFile);
}
