// SPDX-License-Identifier: GPL-2.0-or-later
// The combo box that opens its list either way, and the history lists built on it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

#include <filesystem>

#include "BibleComboBox.h"
#include "ComboBoxCCDisabled.h"
#include "MouseClicks.h"
#include "MySpin.h"
#include "ODComboBox.h"
#include "QtText.h"
#include "RecordingBoxes.h"
#include "TempDir.h"

namespace {

// Sends only a key press, with no release, straight to the widget rather than through focus, so
// the handler under test sees the event whether or not the window is active; text carries the
// character for typed keys.
void Key(QWidget* widget, int key, const QString& text = QString(),
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
}

// A window with a box in the middle of it.
template <class TBox>
struct TBoxWindow {
  // The box sits at x 50 and y 200 and is 200 wide, keeping its own height, so list positions can
  // be checked against fixed numbers: a list below the box starts at 200 plus the box height plus
  // 1.
  TBoxWindow() {
    window.resize(400, 400);
    box = new TBox(&window);
    box->setGeometry(50, 200, 200, box->height());
    window.show();
  }
  QWidget window;
  TBox* box;
};

std::vector<std::string> Lines(int n) {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i)
    lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(ODComboBoxTest, TheListOpensBelowOrAboveTheBoxAndIsAsHighAsItsLines) {
  TBoxWindow<TODComboBox> w;
  TODComboBox& box = *w.box;
  box.DropDown();  // no lines: one line high
  ASSERT_NE(box.List(), nullptr);
  const int item = box.ListItemHeight();
  EXPECT_EQ(box.List()->parentWidget(), &w.window);
  // With no lines the list is still one line high, that line plus 2 pixels. It sits 1 pixel below
  // the box at the box's x and width, and its parent is the window rather than the box.
  EXPECT_EQ(box.List()->geometry(), QRect(50, 200 + box.height() + 1, 200, item + 2));
  // A second DropDown on an open list closes it instead of opening it again.
  box.DropDown();
  EXPECT_FALSE(box.DroppedDown());

  box.SetItems(Lines(20));
  box.SetDropUp(true);
  box.DropDown();
  // Upwards, the list's bottom lies 2 pixels above the box; eight lines at most.
  EXPECT_EQ(box.List()->geometry().bottom() + 1, 200 - 2);
  // Twenty lines are capped at eight, so the height is 8 item heights plus the same 2 pixels as
  // the empty list.
  EXPECT_EQ(box.List()->height(), 8 * item + 2);
  for (int row = 0; row < 8; ++row)
    EXPECT_EQ(box.List()->visualItemRect(box.List()->item(row)).height(), item) << row;
}

TEST(ODComboBoxTest, UpAndDownInTheEditWalkTheLinesWithinTheList) {
  TBoxWindow<TODComboBox> w;
  TODComboBox& box = *w.box;
  box.SetItems(Lines(3));
  int changes = 0;
  QObject::connect(&box, &TODComboBox::OnChange, [&] { ++changes; });
  Key(box.Edit, Qt::Key_Down);  // from no line to the first
  EXPECT_EQ(box.ItemIndex(), 0);
  Key(box.Edit, Qt::Key_Up);
  EXPECT_EQ(box.ItemIndex(), 0);
  Key(box.Edit, Qt::Key_Down);
  Key(box.Edit, Qt::Key_Down);
  Key(box.Edit, Qt::Key_Down);  // the last line stays
  EXPECT_EQ(box.ItemIndex(), 2);
  EXPECT_EQ(box.Text(), "line 2");
  EXPECT_EQ(changes, 3);
}

TEST(ODComboBoxTest, TheOpenListFollowsTheMouseAndAClickChoosesALine) {
  TBoxWindow<TODComboBox> w;
  TODComboBox& box = *w.box;
  box.SetItems(Lines(5));
  box.SetText("LINE 3");
  box.DropDown();
  EXPECT_EQ(box.List()->currentRow(), 3);  // the line of the text, case ignored
  EXPECT_EQ(box.Edit->selectedText(), QStringLiteral("LINE 3"));
  QWidget* viewport = box.List()->viewport();
  const QRect row1 = box.List()->visualItemRect(box.List()->item(1));
  // Moving the mouse over a row with no button pressed makes that row current before any click.
  SendMouse(viewport, QEvent::MouseMove, row1.center(), Qt::NoButton);
  EXPECT_EQ(box.List()->currentRow(), 1);
  ClickAt(viewport, row1.center());
  EXPECT_FALSE(box.DroppedDown());
  EXPECT_EQ(box.ItemIndex(), 1);
  EXPECT_EQ(box.Text(), "line 1");
  // The chosen line replaces the text and is selected in full, as on opening.
  EXPECT_EQ(box.Edit->selectedText(), QStringLiteral("line 1"));
}

TEST(ODComboBoxTest, APressOutsideTheOpenListClosesItAndGoesNoFurther) {
  TBoxWindow<TODComboBox> w;
  TODComboBox& box = *w.box;
  box.SetItems(Lines(5));
  auto* other = new QToolButton(&w.window);
  other->setGeometry(300, 10, 40, 20);
  other->show();
  int clicks = 0;
  QObject::connect(other, &QToolButton::clicked, [&] { ++clicks; });
  box.DropDown();
  // The first click only closes the list; the press is consumed, so the button's clicked never
  // fires and clicks stays 0.
  ClickAt(other, QPoint(5, 5));
  EXPECT_FALSE(box.DroppedDown());
  EXPECT_EQ(clicks, 0);
  // With the list closed, the same click reaches the button.
  ClickAt(other, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);

  // The drop button closes the list it opened and does not open it again at once.
  ClickAt(box.Button, QPoint(5, 5));
  EXPECT_TRUE(box.DroppedDown());
  ClickAt(box.Button, QPoint(5, 5));
  EXPECT_FALSE(box.DroppedDown());
}

TEST(ODComboBoxTest, TypedCharactersPassTheOwnersKeyHandlerFirst) {
  TBoxWindow<TODComboBox> w;
  TODComboBox& box = *w.box;
  // The handler gets the character by reference and may change it: a replacement is typed in its
  // place, and a null QChar drops the key.
  QObject::connect(&box, &TODComboBox::OnKeyPress, [](QObject*, QChar& key) {
    if (key == QLatin1Char('a')) key = QChar(0x0431);  // б
    if (key == QLatin1Char('x')) key = QChar();        // cancelled
  });
  box.Edit->setFocus();
  for (const char* text : {"a", "x", "c"})
    Key(box.Edit, Qt::Key_unknown, QString::fromLatin1(text));
  EXPECT_EQ(box.DisplayText(), QStringLiteral("бc"));
  // Text gives the box's encoded bytes while DisplayText gives the Unicode string; the literal is
  // split in two so the hex escape ends before c instead of reading it as another hex digit.
  EXPECT_EQ(box.Text(),
            "\xE1"
            "c");
}

TEST(EditGuardTest, TheEditsIgnoreTheCopyRequestAndHaveNoMenuOfTheirOwn) {
  QClipboard* clipboard = QApplication::clipboard();
  TODComboBox odBox;
  TMySpinEdit spin;
  TComboBoxCCDisabled ccBox;
  odBox.Edit->setText(QStringLiteral("text"));
  spin.FixValue(42);
  ccBox.lineEdit()->setText(QStringLiteral("combo"));
  // Each edit gets a full selection, then Ctrl+C first as a ShortcutOverride, which is how Qt asks
  // a widget whether it wants a shortcut, and then as the key itself; the clipboard must still
  // hold "before" after both.
  for (QWidget* edit : {static_cast<QWidget*>(odBox.Edit), static_cast<QWidget*>(&spin),
                        static_cast<QWidget*>(ccBox.lineEdit())}) {
    clipboard->setText(QStringLiteral("before"));
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
    if (auto* box = qobject_cast<QAbstractSpinBox*>(edit)) box->selectAll();
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(edit, &shortcut);
    Key(edit, Qt::Key_C, QString(), Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << edit->metaObject()->className();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &menu);
    // No popup may be open after the context menu event, so the edit shows no menu of its own.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
}

// A history box with back and next buttons and the full pop-up menu.
struct THistoryBox {
  // The menu gets six actions, the separator included, in the order ByText, ByTime, ByIndex,
  // separator, Delete, Count, so Item(4) is Delete and Item(5) is Count.
  THistoryBox() {
    for (const char* name : {"ByText", "ByTime", "ByIndex"})
      menu.addAction(QString::fromLatin1(name));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Delete"));
    menu.addAction(QStringLiteral("Count"));
    // Both the back handler and OnChange log into Events with the text at that moment, so the
    // tests can tell which ran first.
    box.SetBackButton(&back, [this] { Events.push_back("back click at " + box.Text()); });
    box.SetNextButton(&next);
    box.SetPopupMenu(&menu);
    QObject::connect(&box, &TODComboBox::OnChange,
                     [this] { Events.push_back("change to " + box.Text()); });
  }
  // The index counts the separator too, because addSeparator adds an action.
  QAction* Item(int i) { return menu.actions()[i]; }

  TBibleComboBox box;
  QToolButton back, next;
  QMenu menu;
  std::vector<std::string> Events;
};

TEST(BibleComboBoxTest, TheButtonsStepThroughTheEntriesInTimeOrder) {
  THistoryBox h;
  TBibleComboBox& box = h.box;
  // The first argument, the number the ByIndex order uses, is here the time cut to a whole number,
  // so the entries get 1 to 4.
  for (auto [text, time] : {std::pair{"A", 1.0}, {"B", 2.0}, {"C", 3.0}, {"A", 4.0}})
    box.Add(static_cast<uint16_t>(time), text, time);
  // Adding "A" again at time 4 moves it to the end instead of keeping a second copy, so three
  // entries remain and the newest, "A", is shown.
  EXPECT_EQ(box.Items(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(box.Text(), "A");
  EXPECT_TRUE(h.Events.empty());  // adding raises no change
  EXPECT_TRUE(h.back.isEnabled());
  // Next is off because the shown entry is the newest; back is on because older ones exist.
  EXPECT_FALSE(h.next.isEnabled());

  h.back.click();
  EXPECT_EQ(box.Text(), "C");
  // Back steps to the next older time, 3, which belongs to "C".
  EXPECT_EQ(box.CurrentTime(), 3);
  EXPECT_TRUE(h.back.isEnabled());
  EXPECT_TRUE(h.next.isEnabled());
  // The step is reported once, after the button's own handler.
  EXPECT_EQ(h.Events, (std::vector<std::string>{"back click at C", "change to C"}));

  // Ordered by text the buttons still follow the times.
  h.Item(0)->trigger();
  // ByText reorders the list to A, B, C, and the shown "C" now stands at index 2.
  EXPECT_EQ(box.Items(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(box.ItemIndex(), 2);  // the entry shown before
  // ByText is now checked and ByTime no longer.
  EXPECT_TRUE(h.Item(0)->isChecked());
  EXPECT_FALSE(h.Item(1)->isChecked());
  // Back still goes by time, from C at 3 to B at 2. Next twice then returns through C at 3 to A at
  // 4, the newest, which turns next off.
  h.back.click();
  EXPECT_EQ(box.Text(), "B");
  h.next.click();
  h.next.click();
  EXPECT_EQ(box.Text(), "A");
  EXPECT_FALSE(h.next.isEnabled());
}

TEST(BibleComboBoxTest, TheMenuOrdersClearsAndCountsTheList) {
  TRecordingBoxes boxes;
  THistoryBox h;
  h.box.Add(30, "first", 1);
  h.box.Add(10, "second", 2);
  h.Item(2)->trigger();
  // ByIndex orders by the first argument of Add, so "second" with 10 comes before "first" with 30.
  EXPECT_EQ(h.box.Sorted(), TSorted::byIndex);
  EXPECT_EQ(h.box.Items(), (std::vector<std::string>{"second", "first"}));
  EXPECT_TRUE(h.Item(2)->isChecked());
  // Count reports the number of entries, here 2, through a message box that TRecordingBoxes
  // records.
  h.Item(5)->trigger();
  ASSERT_EQ(boxes.Messages.size(), 1u);
  EXPECT_EQ(boxes.Messages[0], QStringLiteral("Списъкът съдържа 2 елемента."));
  // Delete clears every entry and the text, disables back, and raises no change event.
  h.Item(4)->trigger();
  EXPECT_EQ(h.box.Count(), 0);
  EXPECT_EQ(h.box.Text(), "");
  EXPECT_FALSE(h.back.isEnabled());
  EXPECT_TRUE(h.Events.empty());

  // Without an order by number the separator stands third, and the items after it move up.
  QMenu shortMenu;
  for (const char* name : {"ByText", "ByTime"})
    shortMenu.addAction(QString::fromLatin1(name));
  shortMenu.addSeparator();
  shortMenu.addAction(QStringLiteral("Delete"));
  h.box.SetPopupMenu(&shortMenu);
  h.box.Add(1, "again", 3);
  // With no ByIndex action the separator stands at index 2, so Delete is found at index 3 instead
  // of 4 and still clears the list.
  shortMenu.actions()[3]->trigger();
  EXPECT_EQ(h.box.Count(), 0);
}

TEST(BibleComboBoxTest, EachBoxKeepsItsTextInItsOwnCodePage) {
  TTempDir dir;
  TBibleComboBox words, verses;
  // Only words gets the Windows1253 code page; verses is given none.
  words.SetCodePage(TCodePage::Windows1253);
  words.Edit->setText(QStringLiteral("λόγος"));
  words.Add(1, words.Text(), 1);
  verses.Edit->setText(QStringLiteral("Битие 1:1"));
  verses.Add(1, verses.Text(), 1);
  ASSERT_TRUE(words.SaveToFile(dir.File("Search_List.txt")));
  ASSERT_TRUE(verses.SaveToFile(dir.File("VerseHistory.txt")));
  // Each file is searched for the bytes that its own box's code page gives for the text, so the
  // two settings are shown to stay apart.
  EXPECT_NE(ReadFileBytes(dir.File("Search_List.txt")).find("\xEB\xFC\xE3\xEF\xF2"),
            std::string::npos);
  EXPECT_NE(ReadFileBytes(dir.File("VerseHistory.txt")).find("\xC1\xE8\xF2\xE8\xE5 1:1"),
            std::string::npos);

  TBibleComboBox back;
  back.SetCodePage(TCodePage::Windows1253);
  // The reading box needs the same code page as the writing box to get the word back.
  back.LoadFromFile(dir.File("Search_List.txt"));
  // SetItemIndex(0) puts the loaded entry into the edit before it is read.
  back.SetItemIndex(0);
  EXPECT_EQ(back.DisplayText(), QStringLiteral("λόγος"));
}

TEST(BibleComboBoxTest, AListThatCannotBeSavedIsToldOncePerRun) {
  TRecordingBoxes boxes;
  TTempDir dir;
  CanTellSaveFailure = true;
  // A plain file named "file" makes every path under "file/" impossible to create, so both saves
  // fail.
  WriteFileBytes(dir.File("file"), "");
  TBibleComboBox box;
  box.Add(1, "kept", 1);
  EXPECT_FALSE(box.SaveToFile(dir.File("file/VerseHistory.txt")));
  EXPECT_FALSE(box.SaveToFile(dir.File("file/Search_List.txt")));
  // Two failed saves under two different names yield a single message.
  EXPECT_EQ(boxes.Messages, std::vector<QString>{QStringLiteral("The list can't be saved.")});
  // The failed saves leave the entry in the box.
  EXPECT_EQ(box.Count(), 1);
  CanTellSaveFailure = true;
}

TEST(BibleComboBoxTest, ADamagedFileIsKeptWholeBesideTheListSavedOverIt) {
  // Entries 1 to 200; line 7 (the time line of the third entry) is damaged.
  std::string many = "1\r\nshown\r\n";
  for (int i = 1; i <= 200; ++i) {
    many += (i == 3 ? std::string("damaged") : FormatHistoryTime(i)) + " " + std::to_string(i) +
            "\r\n" + "entry " + std::to_string(i) + "\r\n";
  }
  const struct {
    const char* What;
    std::string Text;
    int Read;        // entries shown
    bool KeptTaken;  // "<name>.damaged" is already another file
  } cases[] = {
      {"line 7 of many entries", many, 2, false},
      {"a first line x", "x\r\nshown\r\n" + many.substr(many.find(" 1.0")), 0, false},
      {"a first line 9", "9\r\n" + many.substr(3), 0, true},
  };
  for (const auto& c : cases) {
    TRecordingBoxes boxes;
    TTempDir dir;
    const std::string file = dir.File("VerseHistory.txt");
    WriteFileBytes(file, c.Text);
    // When "<name>.damaged" already holds another file, the damaged list goes to ".damaged2" and
    // the other file is left untouched.
    if (c.KeptTaken) WriteFileBytes(file + ".damaged", "another");
    const std::string kept = file + (c.KeptTaken ? ".damaged2" : ".damaged");

    TBibleComboBox box;
    box.LoadFromFile(file);
    EXPECT_EQ(box.Count(), c.Read) << c.What;
    // Loaded again before a save: the file is already kept, and the user was told once.
    box.LoadFromFile(file);
    EXPECT_EQ(boxes.Messages,
              std::vector<QString>{QStringLiteral("DamagedListKept ") + Utf8Text(kept) + u'.'})
        << c.What;
    box.Add(7, "new", 300);
    ASSERT_TRUE(box.SaveToFile(file)) << c.What;

    // The kept copy holds the damaged file byte for byte.
    EXPECT_EQ(ReadFileBytes(kept), c.Text) << c.What;
    if (c.KeptTaken) {
      EXPECT_EQ(ReadFileBytes(file + ".damaged"), "another");
    }
    TBibleComboBox back;
    back.LoadFromFile(file);
    // The file saved over the damaged one loads the entries read before plus "new".
    EXPECT_EQ(back.Count(), c.Read + 1) << c.What;
    EXPECT_EQ(boxes.Messages.size(), 1u) << c.What;  // the new file is whole
  }
}

TEST(BibleComboBoxTest, AnythingTypedIsSavedAndLoadedAsOneEntry) {
  TTempDir dir;
  TBibleComboBox box;
  // Line breaks of both kinds and a 20,000-character run must survive the round trip as one entry.
  const QString pasted = QStringLiteral("pasted\r\ntext with\nbreaks ") + QString(20000, u'ж');
  box.Edit->setText(pasted);
  const TDateTime now = DateTimeNow();
  box.Add(1, box.Text(), now);
  // Control and high bytes are given directly as an entry's encoded text, 0.5 later than the first
  // entry.
  box.Add(2, "\x01\x7F\xFF", now + 0.5);
  ASSERT_TRUE(box.SaveToFile(dir.File("Search_List.txt")));
  TBibleComboBox back;
  back.LoadFromFile(dir.File("Search_List.txt"));
  EXPECT_EQ(back.Items(), box.Items());
  EXPECT_EQ(back.Sorted(), TSorted::byTime);
  // The reloaded box keeps the time order and shows the newest entry, the one added at now + 0.5.
  EXPECT_NEAR(back.CurrentTime(), now + 0.5, 1e-9);
}

}  // namespace
