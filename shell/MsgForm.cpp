// SPDX-License-Identifier: GPL-2.0-or-later
#include "MsgForm.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "Application.h"
#include "Named.h"
#include "QtText.h"

// Builds a fixed-width modal dialog: a wrapped plain-text label above a bottom panel holding two
// buttons, where yes accepts and no rejects. ShowMessageText centres yes alone, and AskYesNo
// spaces both buttons and picks the default one. Both then go through ShowText, which sets the
// title and text, grows the dialog to fit the label and runs it modally. SetHeight keeps the panel
// at the bottom with the buttons centred in it, so it follows every change of height.
TMsgForm1::TMsgForm1(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("MsgForm1"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  setFont(DesignedFont(QStringLiteral("Tahoma"), 12));

  Label1 = Named(new QLabel(this), "Label1");
  Label1->setWordWrap(true);
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Panel2 = Named(new QWidget(this), "Panel2");
  Button1 = Named(new QPushButton(QStringLiteral("ДА"), Panel2), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("НЕ"), Panel2), "Button2");
  for (QPushButton* button : {Button1, Button2}) {
    // Only the default button answers Enter, wherever the focus is.
    button->setAutoDefault(false);
    button->resize(ButtonWidth, 25);
  }
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // Panel2 takes its width here, which the button positions in ShowMessageText and AskYesNo are
  // computed from.
  SetHeight(DesignedHeight);
}

void TMsgForm1::SetHeight(int height) {
  setFixedSize(DesignedWidth, height);
  Panel2->setGeometry(0, height - PanelHeight, DesignedWidth, PanelHeight);
  for (QPushButton* button : {Button1, Button2})
    button->move(button->x(), (PanelHeight - button->height()) / 2);
}

void TMsgForm1::ShowMessageText(std::string_view text) {
  Button2->hide();
  // Centred: x = (334 - 75) / 2 = 129.
  Button1->move((Panel2->width() - Button1->width()) / 2, Button1->y());
  Button1->setDefault(true);
  Button1->setFocus();
  ShowText(text);
}

bool TMsgForm1::AskYesNo(std::string_view text, int defaultButton) {
  Button2->show();
  // gap = (334 - 150) / 3 = 61, so yes sits at 61 and no at 61 + 61 + 75 = 197.
  const int gap = (Panel2->width() - 2 * ButtonWidth) / 3;
  Button1->move(gap, Button1->y());
  Button2->move(Button1->x() + gap + ButtonWidth, Button2->y());
  // Any value other than 1 makes yes the default.
  QPushButton* preferred = defaultButton == 1 ? Button2 : Button1;
  // Both flags are set, since an earlier call may have left the other button as the default.
  Button1->setDefault(preferred == Button1);
  Button2->setDefault(preferred == Button2);
  preferred->setFocus();
  return ShowText(text) == QDialog::Accepted;
}

int TMsgForm1::ShowText(std::string_view text) {
  setWindowTitle(ApplicationTitle());
  Label1->setText(ProgramText(text));
  const int labelHeight = Label1->heightForWidth(LabelWidth);
  Label1->resize(LabelWidth, labelHeight);
  // A text longer than the designed area makes the dialog taller rather than lose its end.
  SetHeight(std::max(DesignedHeight, labelHeight + PanelHeight + 16));
  const int above = height() - PanelHeight;
  // For a label 100 high the dialog becomes 157 high, above = 116, and the label goes to (7, 8).
  Label1->move((width() - LabelWidth) / 2, (above - labelHeight) / 2);
  // Centred after resizing, so the final size is used.
  CentreOnScreen(this);
  return exec();
}
