// SPDX-License-Identifier: GPL-2.0-or-later
// The boxes that follow the active Bible window: books, histories and the word list of its
// version, each version's histories kept in its folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QToolButton>

#include <filesystem>

#include "BibleComboBox.h"
#include "BibleForm.h"
#include "BibleUnit.h"
#include "LargeListBox.h"
#include "MainForm.h"
#include "MessageList.h"
#include "MySpin.h"
#include "ODComboBox.h"
#include "ProgramValues.h"
#include "RecordingDialogs.h"
#include "ShellFixture.h"
#include "WordListFixture.h"

namespace {

class MainFormBoxesTest : public TShellTest {
 protected:
  std::string VersionFile(const char* version, const char* file) const {
    return program.Dir() + version + "/" + file;
  }
  // A history file of the given entries, ordered by time, times 45000 + k.
  static std::string HistoryFile(const std::vector<std::string>& texts) {
    THistoryList list;
    for (size_t k = 0; k < texts.size(); ++k)
      list.Add(static_cast<uint16_t>(k + 1), texts[k], 45000.0 + static_cast<double>(k));
    return list.FileText("");
  }
  // The Bible window of `version` becomes the active one.
  static void Activate(TOrvella2Form1& form, int version) {
    for (TBibleForm1* window : form.BibleWindows())
      if (window->Bible->VersionNo == version)
        Part<QMdiArea>(form, "MDIClient")->setActiveSubWindow(window);
  }

  TRecordingDialogs dialogs;
};

// "Битие 1:1", "Изход 2:2" and "Бог" in Windows-1251.
const std::string kGenesis = "\xC1\xE8\xF2\xE8\xE5 1:1";
const std::string kExodus = "\xC8\xE7\xF5\xEE\xE4 2:2";
const std::string kGod = "\xC1\xEE\xE3";

TEST_F(MainFormBoxesTest, TheActiveVersionsBooksHistoriesAndWordsFillTheBoxes) {
  WriteFileBytes(VersionFile("ORT", "VerseHistory.txt"), HistoryFile({kExodus, kGenesis}));
  // A damaged search history: what stands before the damage is kept.
  WriteFileBytes(VersionFile("ORT", "Search_List.txt"),
                 HistoryFile({kGod, "two"}) + "not a time 3\r\nlost\r\n");
  WriteWordListFiles(program.Dir() + "ORT/", BulgarianWords(), TCodePage::Windows1251);
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  form.OpenVersion(0);

  EXPECT_EQ(ActiveBible, OpenedVersions().Find(0));
  EXPECT_EQ(Part<TODComboBox>(form, "BookBox")->Items(),
            (std::vector<std::string>{"\xC1\xE8\xF2\xE8\xE5", "\xC8\xE7\xF5\xEE\xE4"}));
  EXPECT_EQ(Part<TODComboBox>(form, "BookBox")->ItemIndex(), 0);
  EXPECT_EQ(Part<TODComboBox>(form, "BookBox")->DisplayText(), QStringLiteral("Битие"));
  EXPECT_EQ(Part<TMySpinEdit>(form, "SpinEdit1")->Value(), 1);
  EXPECT_EQ(Part<TMySpinEdit>(form, "SpinEdit2")->Value(), 1);
  EXPECT_EQ(Part<TMySpinEdit>(form, "SpinEdit1")->MaxValue(), 2);
  EXPECT_EQ(Part<TMySpinEdit>(form, "SpinEdit2")->MaxValue(), 5);

  EXPECT_EQ(Part<TBibleComboBox>(form, "HistoryBox")->Items(),
            (std::vector<std::string>{kExodus, kGenesis}));
  EXPECT_EQ(Part<TBibleComboBox>(form, "HistoryBox")->Text(),
            kGenesis);  // the current verse, not chosen
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton3")->isEnabled());
  EXPECT_FALSE(Part<QToolButton>(form, "ToolButton4")->isEnabled());
  EXPECT_EQ(Part<TLargeListBox>(form, "LargeListBox1")->ComboBox->Items(),
            (std::vector<std::string>{kGod, "two"}));
  ASSERT_GT(Part<TLargeListBox>(form, "LargeListBox1")->RowListBox->count(), 2);
  EXPECT_EQ(Part<TLargeListBox>(form, "LargeListBox1")->RowListBox->item(0)->text(),
            QStringLiteral("Бог 3"));
  EXPECT_EQ(dialogs.Checks,
            (std::vector<std::pair<std::string, int>>{{MessageText("SearchedWords"), 2},
                                                      {MessageText("OpenedVerses"), 2}}));

  // The user walks the history back: the forward button comes alive.
  Part<QToolButton>(form, "ToolButton3")->click();
  EXPECT_EQ(Part<TBibleComboBox>(form, "HistoryBox")->Text(), kExodus);
  EXPECT_TRUE(Part<QToolButton>(form, "ToolButton4")->isEnabled());
  CloseAndEnd(started);
}

TEST_F(MainFormBoxesTest, EachVersionKeepsItsHistoriesInItsOwnFolder) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  form.OpenVersion(0);
  Part<TBibleComboBox>(form, "HistoryBox")->Add(1, kGenesis, 45000);
  form.OpenVersion(2);
  EXPECT_EQ(ActiveBible, OpenedVersions().Find(2));
  // Leaving version 0 saved its histories; version 2 has none yet.
  THistoryList saved;
  EXPECT_TRUE(LoadHistoryFile(VersionFile("ORT", "VerseHistory.txt"), saved));
  ASSERT_EQ(saved.Count(), 1);
  EXPECT_EQ(saved.Entry(0).Text, kGenesis);
  EXPECT_TRUE(std::filesystem::exists(VersionFile("ORT", "Search_List.txt")));
  EXPECT_EQ(Part<TBibleComboBox>(form, "HistoryBox")->Count(), 0);

  Part<TBibleComboBox>(form, "HistoryBox")->Add(2, kExodus, 45001);
  Activate(form, 0);
  EXPECT_EQ(Part<TBibleComboBox>(form, "HistoryBox")->Items(), std::vector<std::string>{kGenesis});
  Activate(form, 2);
  EXPECT_EQ(Part<TBibleComboBox>(form, "HistoryBox")->Items(), std::vector<std::string>{kExodus});
  // A second window of the same version changes no list.
  Part<TBibleComboBox>(form, "HistoryBox")->Add(3, kGenesis, 45002);
  form.OpenVersion(2);
  EXPECT_EQ(Part<TBibleComboBox>(form, "HistoryBox")->Count(), 2);

  // At close the active version's histories are saved; the windows' closing saves nothing else.
  CloseAndEnd(started);
  EXPECT_TRUE(LoadHistoryFile(VersionFile("Veren", "VerseHistory.txt"), saved));
  EXPECT_EQ(saved.Count(), 2);
  EXPECT_TRUE(LoadHistoryFile(VersionFile("ORT", "VerseHistory.txt"), saved));
  EXPECT_EQ(saved.Count(), 1);
}

TEST_F(MainFormBoxesTest, AWordListWithoutItsConcordanceShowsItsWordsAndOneError) {
  WriteWordListFiles(program.Dir() + "ORT/", BulgarianWords(), TCodePage::Windows1251);
  std::filesystem::remove(VersionFile("ORT", "Conc.bin"));
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  form.OpenVersion(0);
  QApplication::processEvents();
  EXPECT_EQ(boxes.Errors.size(), 1u);
  ASSERT_GT(Part<TLargeListBox>(form, "LargeListBox1")->RowListBox->count(), 0);
  EXPECT_EQ(Part<TLargeListBox>(form, "LargeListBox1")->RowListBox->item(0)->text(),
            QStringLiteral("Бог"));
  // Typed, so that no search runs (a search would report the missing file once more).
  KeyTyped = true;
  Part<TLargeListBox>(form, "LargeListBox1")->ComboBox->Edit->setText(QStringLiteral("вяра"));
  EXPECT_EQ(Part<TLargeListBox>(form, "LargeListBox1")->ItemIndex(), 2);
  QApplication::processEvents();
  EXPECT_EQ(boxes.Errors.size(), 1u);
  CloseAndEnd(started);
}

}  // namespace
