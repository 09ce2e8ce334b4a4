// SPDX-License-Identifier: GPL-2.0-or-later
// The large list box over a generated list of 50,000 entries that counts what it is asked.

#include "LargeListBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <stdexcept>

#include "CaseFunctions.h"
#include "LargeStringList.h"
#include "MouseClicks.h"
#include "RecordingBoxes.h"

namespace {

// "a", "ab", "abc", "b", then the words "baaaa", "baaab", ... up to 50,000 entries; Item adds a
// count, as the word list does.
class TGeneratedList : public TLargeStringList {
 public:
  // Four fixed words come first, then "b" followed by four letters that read as a base-26 number
  // with its highest digit first: n 0 gives "baaaa" and n 1 gives "baaab". The words come out
  // sorted, which the binary search in Find needs.
  TGeneratedList() {
    words_ = {"a", "ab", "abc", "b"};
    for (int n = 0; words_.size() < 50000; ++n) {
      std::string w = "b";
      // Each digit is inserted at position 1, in front of the digits inserted before it.
      for (int k = n, d = 0; d < 4; ++d, k /= 26)
        w.insert(1, 1, static_cast<char>('a' + k % 26));
      words_.push_back(w);
    }
  }
  int Count() override { return static_cast<int>(words_.size()); }
  std::string Item(int index) override {
    ++ItemCalls;
    if (Fails) throw std::runtime_error("File not found: Conc.bin");
    // Item appends a blank and the index modulo 97, so a row's text differs from ItemText; index 1
    // reads "ab 1".
    return ItemText(index) + " " + std::to_string(index % 97);
  }
  // Returns the place where the lowered key would stand, even when no word matches it: "abd" gives
  // 3, the place of "b".
  int Find(std::string_view s) override {
    const std::string key = ToLower1251(s);
    return static_cast<int>(std::lower_bound(words_.begin(), words_.end(), key) - words_.begin());
  }
  std::string ItemText(int index) override {
    // An index out of range gives an empty string.
    return index >= 0 && index < Count() ? words_[static_cast<size_t>(index)] : std::string();
  }

  int ItemCalls = 0;
  bool Fails = false;

 private:
  std::vector<std::string> words_;
};

class LargeListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.resize(200, 300);
    box.show();
    box.SetList(&list);
    QObject::connect(&box, &TLargeListBox::OnChange, [this](QObject*) { Record("change"); });
    QObject::connect(&box, &TLargeListBox::OnChangeItemIndex, [this] { Record("index"); });
    // Each handler records its event together with the box text at that moment, so both the order
    // of events and the text each one saw can be compared.
    QObject::connect(&box, &TLargeListBox::OnClick, [this](QObject*) { Record("click"); });
  }
  void Record(const std::string& event) { Events.push_back(event + " " + box.Text()); }
  void Type(const char* text) { box.ComboBox->Edit->setText(QString::fromLatin1(text)); }
  int Rows() { return box.RowListBox->count(); }
  std::string Row(int r) { return box.RowListBox->item(r)->text().toStdString(); }
  void KeyInRows(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box.RowListBox, &press);
  }

  TGeneratedList list;
  TLargeListBox box;
  std::vector<std::string> Events;
};

TEST_F(LargeListBoxTest, OnlyTheRowsOnScreenAreAskedForAndTheBarSpansTheList) {
  const int rows = box.VisibleRows();
  ASSERT_GT(rows, 5);
  EXPECT_EQ(Rows(), rows);
  // The bar ranges over top indexes: the last page starts at 50000 minus the visible rows, and a
  // page step keeps one row of overlap.
  EXPECT_EQ(box.ScrollBar->maximum(), 50000 - rows);
  EXPECT_EQ(box.ScrollBar->pageStep(), rows - 1);

  list.ItemCalls = 0;
  Type("bz");
  // A jump refills exactly the rows on screen, with one Item call each.
  EXPECT_EQ(list.ItemCalls, rows);
  list.ItemCalls = 0;
  box.ScrollBar->setValue(box.ScrollBar->value() - 1);
  // Even a one-row scroll asks again for every visible row.
  EXPECT_EQ(list.ItemCalls, rows);
  EXPECT_EQ(box.TopIndex(), box.ScrollBar->value());
  EXPECT_EQ(Row(0), list.Item(box.TopIndex()));

  // Fewer rows fit: the page step follows at once.
  box.resize(200, 150);
  EXPECT_EQ(box.ScrollBar->pageStep(), box.VisibleRows() - 1);
  EXPECT_EQ(Rows(), box.VisibleRows());
}

TEST_F(LargeListBoxTest, TypingMovesTheRowsAndSelectsAnEntryWithoutRegardToCase) {
  // "bz" sorts after every word, so the rows first go to the last page; typing "AB" must then
  // bring entry 1 back into view.
  Type("bz");
  const int rows = box.VisibleRows();
  Events.clear();
  Type("AB");
  EXPECT_EQ(box.ItemIndex(), 1);
  EXPECT_EQ(box.Text(), "ab");  // the entry's own spelling
  EXPECT_EQ(box.ComboBox->SelStart(), 2);
  EXPECT_EQ(box.TopIndex(), 1);  // the rows moved only as far as needed
  EXPECT_EQ(box.RowListBox->currentRow(), 0);
  EXPECT_EQ(Events, (std::vector<std::string>{"change AB", "index ab"}));

  Events.clear();
  Type("abd");
  // "abd" matches no entry, so there is no index and no current row, yet an index event still
  // follows.
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.RowListBox->currentRow(), -1);
  EXPECT_EQ(box.TopIndex(), 1);  // "abd" would stand at 3, already in view
  EXPECT_EQ(Events, (std::vector<std::string>{"change abd", "index abd"}));
  // With more than five rows, position 3 lies within the rows shown from top 1, so nothing
  // scrolls.
  EXPECT_LT(3, box.TopIndex() + rows);
}

TEST_F(LargeListBoxTest, WithTopScrollingTheEntryStandsInTheSecondRowButTheLastPageStaysFull) {
  box.ScrollType = stTop;
  const int rows = box.VisibleRows();
  Type(list.ItemText(1000).c_str());
  // Top scrolling puts the entry in the second row, so entry 1000 gives top 999 and current row 1.
  EXPECT_EQ(box.TopIndex(), 999);
  EXPECT_EQ(box.RowListBox->currentRow(), 1);
  Type(list.ItemText(49998).c_str());
  // Near the end the top stops at 50000 minus the rows, so no row is left empty.
  EXPECT_EQ(box.TopIndex(), 50000 - rows);
  EXPECT_EQ(Rows(), rows);
}

TEST_F(LargeListBoxTest, APickAppendsAfterABlankOrSlashAndIsReportedInOrder) {
  const struct {
    const char* Typed;
    int Row;
    std::string Result;
  } cases[] = {
      {"God ", 2, "God abc"}, {"God/", 3, "God/b"}, {"God", 2, "abc"},
      {" ", 3, "b"},          {"/", 2, "abc"},
  };
  for (const auto& c : cases) {
    box.SetClearText(c.Typed);  // the edit field holds the text; the rows stay where they are
    box.ScrollBar->setValue(0);
    box.RowListBox->setCurrentRow(-1);
    Events.clear();
    box.RowListBox->setCurrentRow(c.Row);  // as a click or an arrow key makes it
    // A typed text that ends in a blank or slash is kept and the picked word follows it; otherwise
    // the word replaces it. "God " with row 2 gives "God abc", while "God" gives "abc".
    EXPECT_EQ(box.Text(), c.Result) << c.Typed;
    EXPECT_EQ(box.ItemIndex(), c.Row) << c.Typed;
    // The owner hears of the pick before the edit takes it, of the new index after.
    EXPECT_EQ(Events,
              (std::vector<std::string>{"click " + std::string(c.Typed), "index " + c.Result}))
        << c.Typed;
    box.SetClearText("");
  }
}

TEST_F(LargeListBoxTest, UpAndDownAtTheEdgeRowsScrollByOneRow) {
  const int rows = box.VisibleRows();
  box.ScrollBar->setValue(100);
  box.RowListBox->setCurrentRow(0);
  EXPECT_EQ(box.ItemIndex(), 100);
  // At the top row, Up scrolls the list by one entry instead of moving off the rows, so the
  // current row stays 0 while the index drops from 100 to 99.
  KeyInRows(Qt::Key_Up);
  EXPECT_EQ(box.TopIndex(), 99);
  EXPECT_EQ(box.ItemIndex(), 99);
  EXPECT_EQ(box.RowListBox->currentRow(), 0);

  box.RowListBox->setCurrentRow(rows - 1);
  // From the last row, Down scrolls back to top 100, and the index becomes 99 + rows, one past the
  // last entry shown before.
  KeyInRows(Qt::Key_Down);
  EXPECT_EQ(box.TopIndex(), 100);
  EXPECT_EQ(box.ItemIndex(), 99 + rows);
  EXPECT_EQ(box.RowListBox->currentRow(), rows - 1);

  // At the very first entry only the list box's own Up acts.
  box.ScrollBar->setValue(0);
  box.RowListBox->setCurrentRow(0);
  KeyInRows(Qt::Key_Up);
  EXPECT_EQ(box.TopIndex(), 0);
  EXPECT_EQ(box.ItemIndex(), 0);
}

TEST_F(LargeListBoxTest, WritingTheSameTextRaisesNoChangeButStillPassesThroughSetClearText) {
  box.SetText("b");
  EXPECT_EQ(box.ItemIndex(), 3);
  Events.clear();
  box.SetText("b");
  EXPECT_TRUE(Events.empty());
  box.SetText("ab ");
  Events.clear();
  box.SetText("ab ");
  // Writing "ab " a second time ends as "ab ab ", yet no event is raised.
  EXPECT_EQ(box.Text(), "ab ab ");
  EXPECT_TRUE(Events.empty());
}

TEST_F(LargeListBoxTest, TheWheelOverTheRowsScrollsTheWholeList) {
  // A delta of -120 is one wheel notch towards the end of the list.
  QWheelEvent wheel(QPointF(10, 10), box.RowListBox->viewport()->mapToGlobal(QPointF(10, 10)),
                    QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(box.RowListBox->viewport(), &wheel);
  EXPECT_GT(box.TopIndex(), 0);
  EXPECT_EQ(Row(0), list.Item(box.TopIndex()));
}

TEST_F(LargeListBoxTest, AListWhoseItemsFailShowsItsEntriesAndOneError) {
  TRecordingBoxes boxes;
  TGeneratedList failing;
  failing.Fails = true;
  box.SetList(&failing);
  Type("bz");
  box.ScrollBar->setValue(box.ScrollBar->value() + 3);
  // Lets any pending events run, so a deferred error box is recorded before the check.
  QApplication::processEvents();
  EXPECT_EQ(boxes.Errors, std::vector<QString>{QStringLiteral("File not found: Conc.bin")});
  // When Item throws, a row shows ItemText instead, without the count.
  EXPECT_EQ(Row(0), failing.ItemText(box.TopIndex()));
  // After the first failure no further Item calls are made, and the error is reported once.
  EXPECT_EQ(failing.ItemCalls, 1);  // the rows stop asking for what fails

  // An empty list leaves no rows of the list before.
  struct TEmpty : TGeneratedList {
    int Count() override { return 0; }
  } empty;
  box.SetList(&empty);
  // Setting an empty list removes the rows of the previous list and clears the index.
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(box.ItemIndex(), -1);
}

}  // namespace
