// SPDX-License-Identifier: GPL-2.0-or-later
#include "ListMessageForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <charconv>

#include "Application.h"
#include "BibleUnit.h"
#include "Help.h"
#include "MessageDialogs.h"
#include "MessageList.h"
#include "MyCaptionForm.h"
#include "Named.h"
#include "ProgramValues.h"
#include "QtText.h"

// Warns when a history list exceeds MaxListCount. CheckListLength first shows the current limit,
// returns at once when the list is short enough, and otherwise fills the read-only memo with the
// warning and runs the modal dialog. When the dialog closes it takes the typed limit, whichever
// way it was closed. Clear now empties the list through a pointer that is held only while the
// dialog runs.
TListMessageForm1::TListMessageForm1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ListMessageForm1"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  setFont(DesignedFont(QStringLiteral("Verdana"), 13));

  Memo1 = Named(new QTextEdit(this), "Memo1");
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setFocusPolicy(Qt::NoFocus);
  // The memo takes the buttons' background colour on itself and its viewport, so it reads as a
  // label rather than an edit box.
  Memo1->setBackgroundRole(QPalette::Button);
  Memo1->viewport()->setBackgroundRole(QPalette::Button);
  Memo1->viewport()->setAutoFillBackground(true);
  Label1 = Named(
      new QLabel(QStringLiteral("Това съобщение се появява, когато броя на елементите в списъка "
                                "надвиши:"),
                 this),
      "Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Edit1 = Named(new QLineEdit(QStringLiteral("200"), this), "Edit1");
  Edit1->setFixedWidth(64);
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button1 = Named(new QPushButton(QStringLiteral("Clear now"), this), "Button1");
  Button3 = Named(new QPushButton(QStringLiteral("Help"), this), "Button3");
  Button1->setDefault(true);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button1, &QPushButton::clicked, this, &TListMessageForm1::Button1Click);
  connect(Button3, &QPushButton::clicked, this, &TListMessageForm1::Button3Click);

  auto* limit = new QHBoxLayout;
  limit->addWidget(Label1, 1);
  limit->addWidget(Edit1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  buttons->addWidget(Button3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1, 1);
  layout->addLayout(limit);
  layout->addLayout(buttons);
  setFixedSize(434, 170);
}

// E.g. 250 entries in a list named History give the there_are text, 250, the elements_in text and
// "History.", then the must_delete text on a new line.
QString TListMessageForm1::WarningText(int count, std::string_view listName) {
  const std::string text = MessageText("there_are") + " " + std::to_string(count) + " " +
                           MessageText("elements_in") + " " + std::string(listName) + ".\n" +
                           MessageText("must_delete");
  return ProgramText(text);
}

void TListMessageForm1::CheckListLength(THistoryListRef& list, std::string_view listName) {
  // The box shows the limit before the early return, so it is current even when no dialog opens.
  Edit1->setText(QString::number(MaxListCount));
  const int count = list.ListCount();
  // A list exactly at the limit gives no warning; with a limit of 200, the warning starts at 201.
  if (count <= MaxListCount) return;
  Memo1->setPlainText(WarningText(count, listName));
  // Centring applies to the selected text, so all of it is selected first and the cursor then goes
  // back to the start.
  Memo1->selectAll();
  Memo1->setAlignment(Qt::AlignHCenter);
  Memo1->moveCursor(QTextCursor::Start);

  setWindowTitle(ApplicationTitle());
  QFont font = DesignedFont(QStringLiteral("Verdana"), 13);
  // An empty font name keeps Verdana.
  if (const std::string name = CyrillicFontName(); !name.empty()) font.setFamily(Utf8Text(name));
  setFont(font);
  CentreOnScreen(this);
  // list_ is set only for the modal run, so Clear now cannot reach a list after this call returns.
  list_ = &list;
  exec();
  list_ = nullptr;
  // The limit is read however the dialog closed, also by Escape.
  TakeLimit();
}

void TListMessageForm1::TakeLimit() {
  const std::string typed = Utf8String(Edit1->text().trimmed());
  int limit = 0;
  // from_chars reads decimal digits: "150" sets 150, while "150x", an empty box, "-5" or a number
  // too big for int keep the old limit.
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), limit);
  // A negative limit would warn about every list, also an empty one; it counts as no number.
  if (error == std::errc() && end == typed.data() + typed.size() && !typed.empty() && limit >= 0)
    MaxListCount = limit;
}

void TListMessageForm1::Button1Click() {
  // Empties the list and then closes the dialog as accepted.
  if (list_ != nullptr) list_->ClearList();
  accept();
}

void TListMessageForm1::Button3Click() {
  ShowHelpTopic(THelpTopic::ListMessage);
}
