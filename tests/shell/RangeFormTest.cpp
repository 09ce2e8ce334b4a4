// SPDX-License-Identifier: GPL-2.0-or-later
// The search range dialog: its choices, clearing, and what OK and Cancel give back.

#include "RangeForm.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "BibleUnit.h"
#include "DataSetWriter.h"
#include "MyCheckBox.h"
#include "MyRadioGroup.h"
#include "TestProgram.h"

namespace {

class RangeFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Books 1, 22, 50 of the Old Testament and 51, 66 of the New, in the version's own order.
    TDataSet set;
    set.Books = {{1, "Битие", "Битие", "Бит", {1}},
                 {22, "Псалми", "Псалми", "Пс", {1}},
                 {50, "Малахия", "Малахия", "Мал", {1}},
                 {51, "Матей", "Матей", "Мт", {1}},
                 {66, "Юда", "Юда", "Юда", {1}}};
    set.Verses.assign(5, "стих");
    WriteDataSet(program.Dir() + "ORT", set);
    bible = std::make_unique<TBible>(0);
    ASSERT_TRUE(bible->Found());
  }

  // The check of each listed book, in list order.
  std::vector<bool> Checks() const {
    std::vector<bool> checks;
    for (int i = 0; i < form.CheckListBox1->count(); ++i)
      checks.push_back(form.CheckListBox1->item(i)->checkState() == Qt::Checked);
    return checks;
  }
  void ClickChoice(int choice) { form.RadioGroup1->Button(choice)->click(); }
  // Runs EditRange, `act` doing what the user does in the open dialog.
  bool Edit(TSearchRange& range, int& rangeType, const std::function<void()>& act) {
    QTimer::singleShot(0, &form, act);
    return form.EditRange(*bible, range, rangeType);
  }

  TTestProgram program;
  TRecordingPrompts prompts;
  std::unique_ptr<TBible> bible;
  TRangeForm1 form;
};

TSearchRange NoBooks() {
  TSearchRange range{};
  return range;
}

}  // namespace

TEST_F(RangeFormTest, TheListHoldsTheVersionsBooksCheckedAsTheRangeHasThem) {
  TSearchRange range = NoBooks();
  range[22] = range[66] = true;
  form.Fill(*bible, range, TRangeForm1::SelectedBooks);
  ASSERT_EQ(form.CheckListBox1->count(), 5);
  EXPECT_EQ(form.CheckListBox1->item(1)->text(), QStringLiteral("Псалми"));
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false, false, true}));
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), TRangeForm1::SelectedBooks);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Област за търсене"));
  EXPECT_EQ(form.size(), QSize(303, 447));
}

TEST_F(RangeFormTest, EachChoiceChecksItsBooksAndAnyCheckByHandMeansSelectedBooks) {
  form.Fill(*bible, FullSearchRange(), TRangeForm1::AllBooks);
  ClickChoice(TRangeForm1::NewTestament);  // books from 51 on
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, true, true}));
  ClickChoice(TRangeForm1::OldTestament);  // books 1 to 50
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, false, false}));
  ClickChoice(TRangeForm1::SelectedBooks);  // changes nothing
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, false, false}));
  ClickChoice(TRangeForm1::AllBooks);
  EXPECT_EQ(Checks(), (std::vector<bool>(5, true)));
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), TRangeForm1::AllBooks);

  form.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);  // as a click on its box does
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), TRangeForm1::SelectedBooks);

  ClickChoice(TRangeForm1::AllBooks);
  form.Button3->click();  // clear
  EXPECT_EQ(Checks(), (std::vector<bool>(5, false)));
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), TRangeForm1::SelectedBooks);
}

TEST_F(RangeFormTest, OkGivesTheChecksBackAndKeepsTheFlagsOfBooksTheVersionLacks) {
  TSearchRange range = FullSearchRange();
  range[2] = false;  // a book the version lacks: its flag stays as it is
  int rangeType = TRangeForm1::AllBooks;
  EXPECT_TRUE(Edit(range, rangeType, [this] {
    ClickChoice(TRangeForm1::NewTestament);
    form.Button1->click();
  }));
  EXPECT_EQ(rangeType, TRangeForm1::NewTestament);
  for (int book : {1, 2, 22, 50})
    EXPECT_FALSE(range[static_cast<size_t>(book)]) << book;
  for (int book : {3, 40, 51, 66, 87})
    EXPECT_TRUE(range[static_cast<size_t>(book)]) << book;

  // Reopened, the dialog shows what was accepted; Cancel then changes nothing.
  const TSearchRange accepted = range;
  EXPECT_FALSE(Edit(range, rangeType, [this] {
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), TRangeForm1::NewTestament);
    form.Button3->click();
    form.Button2->click();
  }));
  EXPECT_EQ(range, accepted);
  EXPECT_EQ(rangeType, TRangeForm1::NewTestament);
}
