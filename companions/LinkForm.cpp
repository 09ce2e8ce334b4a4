// SPDX-License-Identifier: GPL-2.0-or-later
#include "LinkForm.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include "Application.h"
#include "BibleUnit.h"
#include "Help.h"
#include "MyRadioGroup.h"
#include "Named.h"
#include "QtText.h"

// Modal dialog for editing a link: a three-item radio group, a name field that refuses vertical
// bars, a link field with a file browser, and OK, Cancel and Help buttons. OK and Cancel only
// close the dialog through accept and reject, so reading the fields is left to whoever opens it.
// Each show not caused by the window system applies the Cyrillic font family and centres the
// dialog.
TLinkForm1::TLinkForm1(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("LinkForm1"));
  setWindowTitle(QStringLiteral("Връзка"));
  setModal(true);

  RadioGroup1 = Named(new TMyRadioGroup(this), "RadioGroup1");
  RadioGroup1->SetColumns(3);
  RadioGroup1->SetItems(
      {QStringLiteral("Insert"), QStringLiteral("Add"), QStringLiteral("Add child")});
  // The first item is preselected, so the dialog always opens with one choice made.
  RadioGroup1->SetItemIndex(0);
  Label1 = Named(new QLabel(QStringLiteral("Име"), this), "Label1");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  // The link tree file ends a node's name at its first vertical bar.
  Edit1->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), Edit1));
  // The buddy lets the label's shortcut move the focus to the field.
  Label1->setBuddy(Edit1);
  Label2 = Named(new QLabel(QStringLiteral("Връзка"), this), "Label2");
  Edit2 = Named(new QLineEdit(this), "Edit2");
  Label2->setBuddy(Edit2);
  Button1 = Named(new QPushButton(QStringLiteral("..."), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  // As the default button, OK is pressed by Enter.
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Cancel"), this), "Button3");
  Button4 = Named(new QPushButton(QStringLiteral("Help"), this), "Button4");
  connect(Button1, &QPushButton::clicked, this, &TLinkForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button4, &QPushButton::clicked, this, [] { ShowHelpTopic(THelpTopic::EditLinkWindow); });

  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  // The name field spans both columns, while the link field shares its row with the browse button.
  fields->addWidget(Edit1, 0, 1, 1, 2);
  fields->addWidget(Label2, 1, 0);
  fields->addWidget(Edit2, 1, 1);
  fields->addWidget(Button1, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {Button2, Button3, Button4})
    buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RadioGroup1);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  resize(460, 170);
}

void TLinkForm1::showEvent(QShowEvent* event) {
  TMyCaptionForm1::showEvent(event);
  if (event->spontaneous()) return;
  FormShow();
}

void TLinkForm1::FormShow() {
  // Qt fonts carry no character set: the family is all that AllowChaset could change.
  const std::string family = CyrillicFontName();
  // With no Cyrillic family the dialog keeps its present font.
  if (!family.empty()) {
    QFont f = font();
    f.setFamily(ProgramText(family));
    setFont(f);
  }
  CentreOnScreen(this);
}

void TLinkForm1::Button1Click() {
  // The dialog starts at the present link text, and cancelling it leaves the field unchanged.
  const QString file = QFileDialog::getOpenFileName(this, QString(), Edit2->text());
  if (!file.isEmpty()) Edit2->setText(file);
}
