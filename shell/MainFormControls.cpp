// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's toolbar, control panel and frame.

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "AudioBar.h"
#include "BibleComboBox.h"
#include "DblButton.h"
#include "LargeListBox.h"
#include "LinkPage.h"
#include "MainForm.h"
#include "MySpin.h"
#include "Named.h"
#include "ODComboBox.h"
#include "StatusLine.h"
#include "TabSheet.h"
#include "ToolButtons.h"

TAudioBible* TOrvella2Form1::AudioBible() const {
  return audioBar_->Bible();
}

void TOrvella2Form1::CreateToolBar() {
  ToolBar1 = Named(new QToolBar(this), "ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  // One strip holds the components, so that each can be shown and hidden like any widget.
  auto* strip = Named(new QWidget(ToolBar1), "ToolBarStrip");
  ToolBarStrip = strip;
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  ToolBar1->addWidget(strip);

  ToolButton1 = ToolButton(strip, "ToolButton1", "open");
  PopupMenu6 = Named(new QMenu(this), "PopupMenu6");
  ToolButton1->setMenu(PopupMenu6);
  ToolButton1->setPopupMode(QToolButton::InstantPopup);
  BookBox = Named(new TODComboBox(strip), "BookBox");
  DblButton3 = Named(new TDblButton(strip), "DblButton3");
  SpinEdit1 = Named(new TMySpinEdit(strip), "SpinEdit1");
  SpinEdit1->setToolTip(QStringLiteral("Глава"));
  DblButton1 = Named(new TDblButton(strip), "DblButton1");
  SpinEdit2 = Named(new TMySpinEdit(strip), "SpinEdit2");
  SpinEdit2->setToolTip(QStringLiteral("Стих"));
  DblButton2 = Named(new TDblButton(strip), "DblButton2");
  for (TDblButton* button : {DblButton1, DblButton2, DblButton3})
    button->setFixedSize(DoubleButtonWidth, 23);
  for (TMySpinEdit* spin : {SpinEdit1, SpinEdit2}) {
    spin->SetMinValue(1);
    spin->SetMaxValue(1);
    // The up arrow leads towards the beginning of the book, as the verses run down the page.
    spin->SetIncrement(-1);
    spin->FixValue(1);
    spin->setMinimumWidth(52);
  }
  ToolButton3 = ToolButton(strip, "ToolButton3", "back");
  ToolButton4 = ToolButton(strip, "ToolButton4", "forward");
  ToolButton6 = ToolButton(strip, "ToolButton6", "copy");
  audioBar_ = std::make_unique<TAudioBar>(*this, strip, SpeakAction);
  addAction(SpeakAction);
  ToolButton12 = ToolButton(strip, "ToolButton12", "words", true);
  ToolButton11 = ToolButton(strip, "ToolButton11", "footnotes", true);
  ToolButton2 = ToolButton(strip, "ToolButton2", "strong", true);
  ToolButton15 = ToolButton(strip, "ToolButton15", "crossrefs", true);
  ToolButton15->setVisible(false);
  ToolButton19 = ToolButton(strip, "ToolButton19", "clipboard", true);
  ToolButton8 = ToolButton(strip, "ToolButton8", "automin", true);

  for (QWidget* w : std::initializer_list<QWidget*>{
           ToolButton1, BookBox, DblButton3, SpinEdit1, DblButton1, SpinEdit2, DblButton2,
           ToolButton3, ToolButton4, ToolButton6, audioBar_->SpeechButton(), ToolButton12,
           ToolButton11, ToolButton2, ToolButton15, ToolButton19, ToolButton8,
           audioBar_->PositionField(), audioBar_->ProgressLabel()})
    layout->addWidget(w);
  layout->addStretch();
  // The audio bar made its position field beside the speech button; Tab reaches it last, where
  // it stands.
  setTabOrder(ToolButton8, audioBar_->PositionField());

  connect(ToolButton12, &QToolButton::clicked, this, &TOrvella2Form1::ToolButton12Click);
  connect(ToolButton19, &QToolButton::clicked, this, &TOrvella2Form1::ToolButton19Click);
  connect(ToolButton11, &QToolButton::clicked, this, &TOrvella2Form1::ToolButton11Click);
  connect(ToolButton8, &QToolButton::clicked, this, &TOrvella2Form1::ToolButton8Click);
  connect(ToolButton2, &QToolButton::clicked, this, &TOrvella2Form1::ToolButton2Click);
}

void TOrvella2Form1::CreateControlPanel() {
  Panel1 = Named(new QWidget(this), "Panel1");
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(2, 2, 2, 2);

  PageControl1 = Named(new QTabWidget(Panel1), "PageControl1");
  BitBtn1 = Named(new QToolButton(PageControl1), "BitBtn1");
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  BitBtn1->setAutoRaise(true);
  PageControl1->setCornerWidget(BitBtn1, Qt::TopRightCorner);
  connect(BitBtn1, &QToolButton::clicked, this, &TOrvella2Form1::BitBtn1Click);

  // The word page: search mode and paste, the word list above the found verses.
  TabSheet1 = Named(new TTabSheet(PageControl1), "TabSheet1");
  auto* words = new QVBoxLayout(TabSheet1);
  words->setContentsMargins(2, 2, 2, 2);
  auto* modeRow = new QHBoxLayout;
  ComboBox2 = Named(new QComboBox(TabSheet1), "ComboBox2");
  ComboBox2->addItems(
      {QStringLiteral("без ред"), QStringLiteral("в този ред"), QStringLiteral("като фраза")});
  Button1 = Named(new QPushButton(QStringLiteral("Paste"), TabSheet1), "Button1");
  modeRow->addWidget(ComboBox2, 1);
  modeRow->addWidget(Button1);
  words->addLayout(modeRow);
  Splitter2 = Named(new QSplitter(Qt::Vertical, TabSheet1), "Splitter2");
  Splitter2->setChildrenCollapsible(false);
  LargeListBox1 = Named(new TLargeListBox(Splitter2), "LargeListBox1");
  LargeListBox1->setToolTip(QStringLiteral("Списък на думите"));
  ListBox2 = Named(new QListWidget(Splitter2), "ListBox2");
  ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Every line is one line of the same font: the list of thousands of found verses is laid out
  // without measuring each.
  ListBox2->setUniformItemSizes(true);
  Splitter2->addWidget(LargeListBox1);
  Splitter2->addWidget(ListBox2);
  words->addWidget(Splitter2, 1);
  PageControl1->addTab(TabSheet1, QStringLiteral("Думи"));
  connect(Splitter2, &QSplitter::splitterMoved, this, &TOrvella2Form1::Splitter2Moved);

  // The link page.
  TabSheet2 = Named(new TTabSheet(PageControl1), "TabSheet2");
  linkPage_ = std::make_unique<TLinkPage>(*this, TabSheet2);
  PageControl1->addTab(TabSheet2, QStringLiteral("Връзки"));

  panelLayout->addWidget(PageControl1, 1);
  // The finder button shows the picture of the page the panel shows. The tabs carry none: with
  // pictures the second tab no longer fits the panel's designed width.
  connect(PageControl1, &QTabWidget::currentChanged, this,
          [this](int page) { ToolButton12->setIcon(ToolIcon(page == 1 ? "links" : "words")); });
  HistoryBox = Named(new TBibleComboBox(Panel1), "HistoryBox");
  // It stands at the bottom of the control panel.
  HistoryBox->SetDropUp(true);
  panelLayout->addWidget(HistoryBox);
  CreateHistoryMenus();
}

void TOrvella2Form1::CreateHistoryMenus() {
  auto item = [](QMenu* menu, const char* name, const QString& caption) {
    QAction* action = Named(menu->addAction(caption), name);
    return action;
  };
  PopupMenu4 = Named(new QMenu(this), "PopupMenu4");
  ByText2 = item(PopupMenu4, "ByText2", QStringLiteral("По азбучен ред"));
  ByTime2 = item(PopupMenu4, "ByTime2", QStringLiteral("По време"));
  ByIndex2 = item(PopupMenu4, "ByIndex2", QStringLiteral("По място в Библията"));
  N7 = Named(PopupMenu4->addSeparator(), "N7");
  Delete2 = item(PopupMenu4, "Delete2", QStringLiteral("Изтриване"));
  Count2 = item(PopupMenu4, "Count2", QStringLiteral("Брой"));
  HistoryBox->SetPopupMenu(PopupMenu4);

  // The first verse found is no order for searched words: the separator stands third.
  PopupMenu5 = Named(new QMenu(this), "PopupMenu5");
  ByText3 = item(PopupMenu5, "ByText3", QStringLiteral("По азбучен ред"));
  ByTime3 = item(PopupMenu5, "ByTime3", QStringLiteral("По време"));
  N8 = Named(PopupMenu5->addSeparator(), "N8");
  Delete3 = item(PopupMenu5, "Delete3", QStringLiteral("Изтриване"));
  Count3 = item(PopupMenu5, "Count3", QStringLiteral("Брой"));
  LargeListBox1->SetPopupMenu(PopupMenu5);
}

void TOrvella2Form1::CreateFrame() {
  auto* frame = new QWidget(this);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Splitter1 = Named(new QSplitter(Qt::Horizontal, frame), "Splitter1");
  Splitter1->setChildrenCollapsible(false);
  MDIClient = Named(new QMdiArea(Splitter1), "MDIClient");
  // The windows are tiled to the viewport's size: the area's own resize comes before the viewport
  // is laid out, so only the viewport's resize tells the new size.
  MDIClient->viewport()->installEventFilter(this);
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(MDIClient);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  connect(Splitter1, &QSplitter::splitterMoved, this, &TOrvella2Form1::Splitter1Moved);
  layout->addWidget(Splitter1, 1);

  Panel3 = Named(new QWidget(frame), "Panel3");
  auto* status = new QHBoxLayout(Panel3);
  status->setContentsMargins(4, 1, 4, 1);
  Label1 = Named(new TStatusLine(Panel3), "Label1");
  status->addWidget(Label1, 1);
  layout->addWidget(Panel3);

  setCentralWidget(frame);
}

void TOrvella2Form1::SetToolBarHeight(int buttonHeight, int extra) {
  for (QToolButton* button :
       ToolBarStrip->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
    button->setFixedHeight(buttonHeight);
  for (TDblButton* button : {DblButton1, DblButton2, DblButton3})
    button->setFixedSize(DoubleButtonWidth, buttonHeight);
  ToolBarStrip->setFixedHeight(buttonHeight + extra);
}
