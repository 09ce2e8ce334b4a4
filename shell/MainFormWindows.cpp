// SPDX-License-Identifier: GPL-2.0-or-later
// Opening, closing, restoring and tiling the Bible windows.

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "Audio.h"
#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "MainForm.h"
#include "MainFormHosts.h"
#include "MessageBoxes.h"
#include "MySpin.h"
#include "Navigation.h"
#include "ProgramValues.h"
#include "Settings.h"

std::vector<TBibleForm1*> TOrvella2Form1::BibleWindows() const {
  std::vector<TBibleForm1*> windows;
  const QList<QMdiSubWindow*> stacking = MDIClient->subWindowList(QMdiArea::StackingOrder);
  for (auto it = stacking.crbegin(); it != stacking.crend(); ++it)
    if (auto* form = qobject_cast<TBibleForm1*>(*it)) windows.push_back(form);
  return windows;
}

TBibleForm1* TOrvella2Form1::ActiveBibleForm() const {
  if (activeForm_ != nullptr) return activeForm_;
  if (auto* form = qobject_cast<TBibleForm1*>(MDIClient->activeSubWindow())) return form;
  // The area forgets its active window while the main window itself is inactive; the topmost
  // window is the one the user last worked in.
  const std::vector<TBibleForm1*> windows = BibleWindows();
  return windows.empty() ? nullptr : windows.front();
}

TBible* TOrvella2Form1::ActiveBible() const {
  TBibleForm1* form = ActiveBibleForm();
  return form != nullptr ? form->Bible : nullptr;
}

void TOrvella2Form1::OpenVersion(int versionNo) {
  TBibleForm1* form = TBibleForm1::CreateForVersion(*bibleHost_, GlVIndex, versionNo);
  if (form != nullptr) {
    // The copy button follows the window's selection.
    form->BRichEdit1->CopyBtn = ToolButton6;
    MDIClient->addSubWindow(form);
    form->show();
    MDIClient->setActiveSubWindow(form);
  }
  if (!BibleWindows().empty()) ShowVersionState();
  if (form != nullptr) form->update();
  if (TBibleForm1* active = ActiveBibleForm()) {
    active->showNormal();
    RestoringWindows = false;
  }
}

void TOrvella2Form1::RestoreBibleWindows() {
  for (int versionNo : SavedBibleWindows(Settings())) {
    // A question on the way (a drive, a message) may have seen the program told to end.
    if (closed_) return;
    RestoringWindows = true;
    try {
      OpenVersion(versionNo);
    } catch (...) {
      // A damaged data set is reported; the other windows of the last run still open.
      ShowStandardError(std::current_exception());
    }
  }
}

void TOrvella2Form1::BibleFormClose(TBibleForm1* form) {
  if (activeForm_ == form) activeForm_ = nullptr;
  if (lastActivated_ == form) lastActivated_ = nullptr;
  MDIClient->removeSubWindow(form);
  // Kept as a hidden child until it is deleted, so that it never outlives the main window.
  form->setParent(this);
  form->hide();
  form->deleteLater();

  if (BibleWindows().empty()) ShowNoVersionState();
  TileBibleWindows();
}

void TOrvella2Form1::AOVer0Execute(int versionNo) {
  RestoringWindows = false;
  OpenVersion(versionNo);
  TileBibleWindows();
  navigation_->GoToCurrentVerse(true);
}

void TOrvella2Form1::TileBibleWindows() {
  const std::vector<TBibleForm1*> windows = BibleWindows();
  if (windows.empty()) return;
  const QRect area = MDIClient->viewport()->rect();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    QRect r;
    if (tileMode_ == 1) {
      const int w = area.width() / n;
      r = QRect(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
    } else {
      const int h = area.height() / n;
      r = QRect(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
    }
    TBibleForm1* form = windows[static_cast<size_t>(i)];
    if (form->isMaximized() || form->isMinimized()) form->showNormal();
    form->setGeometry(r);
  }
}

void TOrvella2Form1::Tile2Click() {
  tileMode_ = 0;
  TileBibleWindows();
}

void TOrvella2Form1::Tile3Click() {
  tileMode_ = 1;
  TileBibleWindows();
}

void TOrvella2Form1::CloseAll1Click() {
  for (TBibleForm1* form : BibleWindows())
    form->close();
  ShowNoVersionState();
  for (QAction* action : AOVer)
    action->setChecked(false);
}

void TOrvella2Form1::ShowFinderPanel(bool noRetile) {
  const bool show = ToolButton12->isChecked() && !BibleWindows().empty();
  Panel1->setVisible(show);
  if (show) SetPanelWidth(values_.PanelWidth);
  if (!noRetile) TileBibleWindows();
}

void TOrvella2Form1::SetPanelWidth(int width) {
  // The panel stands first or, mirrored, last.
  const int total = Splitter1->width() - Splitter1->handleWidth();
  QList<int> sizes(2);
  sizes[Splitter1->indexOf(Panel1)] = width;
  sizes[Splitter1->indexOf(MDIClient)] = std::max(total - width, 1);
  Splitter1->setSizes(sizes);
}

void TOrvella2Form1::ToolButton12Click() {
  ShowFinderPanel(false);
}

void TOrvella2Form1::BitBtn1Click() {
  ToolButton12->setChecked(false);
  ShowFinderPanel(false);
}

void TOrvella2Form1::Splitter1Moved() {
  if (Panel1->isVisible()) values_.PanelWidth = Panel1->width();
  TileBibleWindows();
}

void TOrvella2Form1::Splitter2Moved() {
  values_.SplitterTop = Splitter2->sizes().value(0, values_.SplitterTop);
}

bool TOrvella2Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MDIClient->viewport() && event->type() == QEvent::Resize) {
    TileBibleWindows();
    // Once the windows have taken their new sizes, each shows its current verse.
    QTimer::singleShot(0, this, [this] {
      for (TBibleForm1* form : BibleWindows())
        form->BRichEdit1->ScrollToCurrent();
    });
  }
  if (NavigationEvent(watched, event)) return true;
  return QMainWindow::eventFilter(watched, event);
}
