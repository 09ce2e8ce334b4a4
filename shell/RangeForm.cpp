// SPDX-License-Identifier: GPL-2.0-or-later
#include "RangeForm.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Application.h"
#include "BibleUnit.h"
#include "Help.h"
#include "MyRadioGroup.h"
#include "QtText.h"

namespace {

// The last book of the Old Testament, by book number.
constexpr int LastOldTestamentBook = 50;

// The parent owns the button; the object name is set so that it can be found by name.
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

}  // namespace

TRangeForm1::TRangeForm1(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("RangeForm1"));
  setWindowTitle(QStringLiteral("Област за търсене"));
  setFont(DesignedFont(QStringLiteral("Tahoma"), 13));
  setModal(true);

  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  // Room for a book name: where the fonts are wider than designed, the window grows instead.
  CheckListBox1->setMinimumWidth(150);
  RadioGroup1 = new TMyRadioGroup(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->SetItems({QStringLiteral("Всички книги"), QStringLiteral("Стария завет"),
                         QStringLiteral("Новия завет"), QStringLiteral("Избрани книги")});
  RadioGroup1->setMinimumHeight(130);
  Button3 = NamedButton(this, "Button3", QStringLiteral("&Чисти"));
  Button1 = NamedButton(this, "Button1", QStringLiteral("ДА"));
  Button1->setDefault(true);
  Button2 = NamedButton(this, "Button2", QStringLiteral("&Отказ"));
  Button4 = NamedButton(this, "Button4", QStringLiteral("&Помощ"));

  // The list grows with the window; the radio group and the buttons stay at its right edge.
  auto* side = new QVBoxLayout;
  side->addWidget(RadioGroup1);
  for (QPushButton* button : {Button3, Button1, Button2, Button4})
    side->addWidget(button);
  side->addStretch();
  auto* layout = new QGridLayout(this);
  layout->addWidget(CheckListBox1, 0, 0);
  layout->addLayout(side, 0, 1);
  layout->setColumnStretch(0, 1);
  // The designed size; the layout enlarges the window where the fonts need more room.
  resize(303, 447);

  connect(RadioGroup1, &TMyRadioGroup::OnClick, this, &TRangeForm1::RadioGroup1Click);
  connect(CheckListBox1, &QListWidget::itemChanged, this, &TRangeForm1::CheckListBox1ClickCheck);
  connect(Button3, &QPushButton::clicked, this, &TRangeForm1::Button3Click);
  // OK and Cancel end the exec call in EditRange with Accepted or Rejected.
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button4, &QPushButton::clicked, this, &TRangeForm1::Button4Click);
}

// Fill runs before exec so that the list exists while the dialog shows. bible_ is cleared
// afterwards, whatever the outcome, so that TakeChecks and the radio handler do nothing once no
// edit is in progress.
bool TRangeForm1::EditRange(const TBible& bible, TSearchRange& range, int& rangeType) {
  Fill(bible, range, rangeType);
  const bool accepted = exec() == QDialog::Accepted;
  if (accepted) {
    rangeType = RadioGroup1->ItemIndex();
    TakeChecks(range);
  }
  bible_ = nullptr;
  return accepted;
}

void TRangeForm1::Fill(const TBible& bible, const TSearchRange& range, int rangeType) {
  bible_ = &bible;
  // Qt fonts carry no character set: the names are drawn from the version's code page, in the
  // font that the dialogs use for Cyrillic when one is known.
  const std::string cyrillic = CyrillicFontName();
  setFont(DesignedFont(cyrillic.empty() ? QStringLiteral("Tahoma") : Utf8Text(cyrillic), 13));

  // Raised while the list is built, because every setCheckState fires itemChanged, which would
  // otherwise switch the choice to SelectedBooks.
  filling_ = true;
  CheckListBox1->clear();
  const TCodePage codePage = bible.Language.CodePage();
  // BookOrder is read from index 1: list row p-1 holds book BookOrder[p], and TakeChecks and
  // RadioGroup1Click rely on that mapping.
  for (int p = 1; p <= bible.BookCount; ++p) {
    const int book = bible.BookOrder[static_cast<size_t>(p)];
    auto* item =
        new QListWidgetItem(ToQString(bible.Books[static_cast<size_t>(book)].Name, codePage));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // The range is indexed by book number, not by list position.
    item->setCheckState(range[static_cast<size_t>(book)] ? Qt::Checked : Qt::Unchecked);
    CheckListBox1->addItem(item);
  }
  filling_ = false;
  RadioGroup1->SetItemIndex(rangeType);  // the program's choice: no click rule

  // The group places its buttons itself: it is made wide enough for its longest line (in the
  // interface language's words).
  const QFontMetrics metrics(RadioGroup1->font());
  // Each item gets 40 pixels beyond its text and the caption none, then 16 more for the whole: a
  // caption of 120 and a longest item of 100 give max(120, 140) + 16 = 156.
  int widest = metrics.horizontalAdvance(RadioGroup1->Caption());
  for (const QString& item : RadioGroup1->Items())
    widest = std::max(widest, metrics.horizontalAdvance(item) + 40);
  RadioGroup1->setMinimumWidth(widest + 16);
}

void TRangeForm1::TakeChecks(TSearchRange& range) const {
  // With no version set there is no way to map rows to books, so the range is left unchanged.
  if (bible_ == nullptr) return;
  // Row i writes the flag of book BookOrder[i+1]; books the version does not list are never
  // touched.
  for (int i = 0; i < CheckListBox1->count() && i < bible_->BookCount; ++i)
    range[bible_->BookOrder[static_cast<size_t>(i + 1)]] =
        CheckListBox1->item(i)->checkState() == Qt::Checked;
}

void TRangeForm1::showEvent(QShowEvent* event) {
  CentreOnScreen(this);
  TMyCaptionForm1::showEvent(event);
}

void TRangeForm1::RadioGroup1Click() {
  if (bible_ == nullptr) return;
  const int choice = RadioGroup1->ItemIndex();
  // SelectedBooks leaves the checks as they are; any other choice rewrites every listed row.
  if (choice == SelectedBooks) return;
  for (int i = 0; i < CheckListBox1->count() && i < bible_->BookCount; ++i) {
    const int book = bible_->BookOrder[static_cast<size_t>(i + 1)];
    // The test is on book number, not list position: OldTestament checks books 1 to 50 and clears
    // 51 onward, NewTestament does the reverse and AllBooks checks all, whatever the version's
    // order.
    SetChecked(i, choice == AllBooks || (choice == OldTestament ? book <= LastOldTestamentBook
                                                                : book > LastOldTestamentBook));
  }
}

void TRangeForm1::CheckListBox1ClickCheck(QListWidgetItem*) {
  // A check the user changes switches the choice to SelectedBooks; changes the code makes pass
  // through filling_ and are ignored here.
  if (!filling_) RadioGroup1->SetItemIndex(SelectedBooks);
}

// SelectedBooks is chosen first, and the rows are then cleared through SetChecked, so their
// itemChanged signals do not set it again.
void TRangeForm1::Button3Click() {
  RadioGroup1->SetItemIndex(SelectedBooks);
  for (int i = 0; i < CheckListBox1->count(); ++i)
    SetChecked(i, false);
}

void TRangeForm1::Button4Click() {
  ShowHelpTopic(THelpTopic::Range);
}

// filling_ is raised around this single change, so CheckListBox1ClickCheck ignores the itemChanged
// it fires.
void TRangeForm1::SetChecked(int i, bool checked) {
  filling_ = true;
  CheckListBox1->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
}
