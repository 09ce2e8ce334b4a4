// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's menus and commands on the real widgets: closing every window, the look of the
// menu entries, and the fonts that follow the active version and the options' font choice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QToolButton>

#include "BibleForm.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "MainForm.h"
#include "MySpin.h"
#include "ODComboBox.h"
#include "OptionsForm.h"
#include "OwnerDrawnMenu.h"
#include "ProgramValues.h"
#include "ShellFixture.h"

namespace {

using MainMenuTest = TShellTest;

constexpr int Ort = 0;
constexpr int Veren = 2;
constexpr int Tzrg = 4;

void Settle() {
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

// Chooses a font of `points` in the options' font dialog, as the user does.
void ChooseFont(TOptions& options, int points) {
  QTimer::singleShot(0, [points] {
    auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QFont font(QStringLiteral("Serif"));
    font.setPointSize(points);
    dialog->setCurrentFont(font);
    dialog->accept();
  });
  options.Button4->click();
}

TBibleForm1* WindowOf(const TOrvella2Form1& form, int version) {
  for (TBibleForm1* window : form.BibleWindows())
    if (window->Bible->VersionNo == version) return window;
  return nullptr;
}

// The font sizes of the windows' views, topmost first.
std::vector<int> ViewSizes(const TOrvella2Form1& form) {
  std::vector<int> sizes;
  for (TBibleForm1* window : form.BibleWindows())
    sizes.push_back(window->BRichEdit1->Doc().Font.Size);
  return sizes;
}

}  // namespace

TEST_F(MainMenuTest, ClosingAllReturnsToTheStateWithoutAVersion) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  for (int version : {Ort, Veren, Tzrg, Ort})
    VersionAction(form, version)->trigger();
  Settle();
  ASSERT_EQ(form.BibleWindows().size(), 4u);
  ASSERT_TRUE(Part<QWidget>(form, "Panel1")->isVisible());

  Part<QAction>(form, "CloseAll1")->trigger();
  Settle();
  EXPECT_TRUE(form.BibleWindows().empty());
  EXPECT_FALSE(Part<QWidget>(form, "Panel1")->isVisible());
  for (QAction* hidden :
       {Part<QMenu>(form, "Goto1")->menuAction(), Part<QMenu>(form, "Windows1")->menuAction(),
        Part<QAction>(form, "Range1"), Part<QAction>(form, "Options1"),
        Part<QAction>(form, "ThisBible1"), Part<QAction>(form, "ViewWindow1"),
        Part<QAction>(form, "NoteBook1")})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  for (QWidget* w : std::initializer_list<QWidget*>{
           Part<TODComboBox>(form, "BookBox"), Part<TMySpinEdit>(form, "SpinEdit1"),
           Part<TMySpinEdit>(form, "SpinEdit2"), Part<QToolButton>(form, "ToolButton3"),
           Part<QToolButton>(form, "ToolButton4"), Part<QToolButton>(form, "ToolButton6"),
           Part<QToolButton>(form, "ToolButton20")})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  for (QAction* action : VersionActions(form))
    EXPECT_FALSE(action->isChecked()) << action->objectName().toStdString();
  // The versions still open again.
  VersionAction(form, Veren)->trigger();
  Settle();
  EXPECT_EQ(WindowVersions(form), std::vector<int>{Veren});
  EXPECT_TRUE(Part<QWidget>(form, "Panel1")->isVisible());
  CloseAndEnd(started);
}

TEST_F(MainMenuTest, EntriesShowAMarkWhenCheckedAndThreeBlanksOtherwise) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  VersionAction(form, Ort)->trigger();
  Settle();

  for (QWidget* menu : std::initializer_list<QWidget*>{
           Part<QMenuBar>(form, "MainMenu1"), Part<QMenu>(form, "File1"),
           Part<QMenu>(form, "Bible1"), Part<QMenu>(form, "Goto1"), Part<QMenu>(form, "Windows1"),
           Part<QMenu>(form, "Help1"), Part<QMenu>(form, "PopupMenu6"),
           Part<QMenu>(form, "PopupMenu4"), Part<QMenu>(form, "PopupMenu5")})
    EXPECT_NE(qobject_cast<TOwnerDrawnMenuStyle*>(menu->style()), nullptr)
        << menu->objectName().toStdString();
  // The bookmark entries have a look of their own.
  EXPECT_EQ(qobject_cast<TOwnerDrawnMenuStyle*>(Part<QMenu>(form, "BookMark2")->style()), nullptr);

  // Tahoma, or the platform's sans-serif face in its stead.
  QFont font(QStringLiteral("Tahoma"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  QMenu& menu = *Part<QMenu>(form, "Bible1");
  menu.popup(QPoint(0, 0));
  menu.setActiveAction(VersionAction(form, Tzrg));
  Settle();
  const QImage shot = menu.grab().toImage();
  const QPalette& palette = menu.palette();
  struct TCase {
    int Version;
    const char* Prefix;
    QPalette::ColorRole Back;
    QPalette::ColorRole Text;
  };
  for (const TCase& c : {TCase{Ort, "* ", QPalette::Button, QPalette::ButtonText},
                         TCase{Veren, "   ", QPalette::Button, QPalette::ButtonText},
                         TCase{Tzrg, "   ", QPalette::Highlight, QPalette::HighlightedText}}) {
    SCOPED_TRACE(c.Version);
    QAction* action = VersionAction(form, c.Version);
    const QRect r = menu.actionGeometry(action);
    ASSERT_FALSE(r.isEmpty());
    QImage expected(r.size(), shot.format());
    QPainter painter(&expected);
    painter.fillRect(expected.rect(), palette.color(c.Back));
    painter.setFont(font);
    painter.setPen(palette.color(c.Text));
    painter.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     QLatin1String(c.Prefix) + action->text() + QLatin1Char(' '));
    painter.end();
    EXPECT_TRUE(shot.copy(r) == expected);
  }
  menu.hide();

  // An entry of the menu bar is measured as three blanks and its caption as shown (the keyboard
  // letter's mark and the shortcut left out); one of a menu gets a check mark's room more.
  TOwnerDrawnMenuStyle style;
  QStyleOptionMenuItem option;
  option.menuItemType = QStyleOptionMenuItem::Normal;
  option.text = QStringLiteral("Затвори &всички && Q\tCtrl+Q");
  const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("   Затвори всички & Q"));
  EXPECT_EQ(style.sizeFromContents(QStyle::CT_MenuBarItem, &option, QSize()).width(), width);
  EXPECT_GT(style.sizeFromContents(QStyle::CT_MenuItem, &option, QSize()).width(), width);
  CloseAndEnd(started);
}

TEST_F(MainMenuTest, TheControlsFollowTheActiveVersionsFontAndAChosenFontReachesItsWindows) {
  auto started = Start();
  TOrvella2Form1& form = *started->Orvella2Form1();
  for (int version : {Veren, Ort, Ort})
    VersionAction(form, version)->trigger();
  Settle();
  TOptions& options = *started->Options();
  const int designedSize = WindowOf(form, Veren)->Bible->Font.Size;

  // Each version its own font: the chosen one reaches the active version's windows only.
  DifferentFonts = true;
  Part<QMdiArea>(form, "MDIClient")->setActiveSubWindow(WindowOf(form, Ort));
  ChooseFont(options, 14);
  Settle();
  EXPECT_EQ(ViewSizes(form), (std::vector<int>{14, 14, designedSize}));
  EXPECT_EQ(WindowOf(form, Veren)->Bible->Font.Size, designedSize);
  for (QWidget* w : std::initializer_list<QWidget*>{Part<TODComboBox>(form, "BookBox"),
                                                    Part<TMySpinEdit>(form, "SpinEdit1"),
                                                    Part<TMySpinEdit>(form, "SpinEdit2")})
    EXPECT_EQ(w->font().pointSize(), 14) << w->objectName().toStdString();
  EXPECT_EQ(form.MainFont().Size, 14);
  EXPECT_EQ(Part<QWidget>(form, "ToolBarStrip")->height(),
            Part<TMySpinEdit>(form, "SpinEdit1")->sizeHint().height() + 1);

  // Another version active: the controls take its font.
  Part<QMdiArea>(form, "MDIClient")->setActiveSubWindow(WindowOf(form, Veren));
  Settle();
  EXPECT_EQ(Part<TODComboBox>(form, "BookBox")->font().pointSize(), designedSize);
  EXPECT_EQ(form.MainFont().Size, designedSize);

  // One font for all: every window takes it, each version keeping its character set.
  DifferentFonts = false;
  const int charset = WindowOf(form, Ort)->Bible->Font.Charset;
  ChooseFont(options, 12);
  Settle();
  EXPECT_EQ(ViewSizes(form), (std::vector<int>{12, 12, 12}));
  EXPECT_EQ(WindowOf(form, Ort)->Bible->Font.Charset, charset);
  CloseAndEnd(started);
}
