// SPDX-License-Identifier: GPL-2.0-or-later
#include "PictureForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "EngineErrors.h"
#include "MyCaptionForm.h"
#include "Named.h"
#include "QtText.h"

namespace {

// Section of the settings under which FormCreate reads the window's placement and FormClose writes
// it; both must use this same name.
constexpr const char* PlacementSection = "PictureForm";

}  // namespace

// Qt::Window makes the form a top-level window even when it has a parent, and WindowStaysOnTopHint
// keeps it above the other windows.
TPictureForm1::TPictureForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  FormCreate();
}

void TPictureForm1::FormCreate() {
  setObjectName(QStringLiteral("PictureForm1"));
  setWindowTitle(QStringLiteral("Илюстрация"));

  // Zero margins and spacing let the toolbar and the picture touch the window's edges, so with
  // AutoSize on the window is exactly the toolbar plus the picture.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  ToolBar1 = Named(new QToolBar(this), "ToolBar1");
  ToolButton1 = Named(new QToolButton(ToolBar1), "ToolButton1");
  ToolButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  ToolButton1->setToolTip(QStringLiteral("Предишна илюстрация"));
  ToolButton2 = Named(new QToolButton(ToolBar1), "ToolButton2");
  ToolButton2->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  ToolButton2->setToolTip(QStringLiteral("Следваща илюстрация"));
  ToolBar1->addWidget(ToolButton1);
  ToolBar1->addWidget(ToolButton2);
  ToolBar1->addSeparator();
  Label1 = Named(new QLabel(ToolBar1), "Label1");
  QFont wordFont = DesignedFont(QStringLiteral("Tahoma"), 13);
  wordFont.setBold(true);
  Label1->setFont(wordFont);
  Label1->setContentsMargins(4, 0, 4, 0);
  ToolBar1->addWidget(Label1);
  layout->addWidget(ToolBar1);

  Image1 = Named(new QLabel(this), "Image1");
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setCursor(Qt::PointingHandCursor);
  // A QLabel has no click signal; eventFilter turns a left-button release on it into Image1Click.
  Image1->installEventFilter(this);
  layout->addWidget(Image1);

  connect(ToolButton1, &QToolButton::clicked, this, &TPictureForm1::ToolButton1Click);
  connect(ToolButton2, &QToolButton::clicked, this, &TPictureForm1::ToolButton2Click);
  // The buttons must not take the arrow keys from the window.
  for (QToolButton* button : {ToolButton1, ToolButton2})
    button->setFocusPolicy(Qt::NoFocus);
  // The window itself takes keyboard focus, so that keyPressEvent gets the Left and Right keys.
  setFocusPolicy(Qt::StrongFocus);

  // A starting size that any placement saved earlier in the settings replaces.
  resize(240, 200);
  ReadFormPlacement(this, PlacementSection);
}

void TPictureForm1::SetAutoSize(bool on) {
  autoSize_ = on;
  // With a fixed-size constraint the window is always as large as the toolbar and the picture.
  layout()->setSizeConstraint(on ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
  // The fixed-size constraint leaves the window's minimum and maximum at its last size; switching
  // it off resets both, so the user can resize the window again.
  if (!on) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

const QScreen* TPictureForm1::ShownScreen() const {
  // Falls back to the primary screen while the widget has no screen; callers handle null when
  // there is neither.
  return screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
}

QSize TPictureForm1::RoomForPicture() const {
  const QScreen* shown = ShownScreen();
  if (shown == nullptr) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The frame's thickness is known only once the window is visible; before that it counts as zero.
  // Example: available 1920x1040, frame 16x39, toolbar 30 high gives room 1904x971. The floor of 1
  // keeps the size valid on very small screens.
  const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
  const QSize available = shown->availableGeometry().size();
  return QSize(std::max(1, available.width() - frame.width()),
               std::max(1, available.height() - frame.height() - ToolBar1->sizeHint().height()));
}

bool TPictureForm1::LoadPicture(const QString& fileName) {
  QImageReader reader(fileName);
  // Applies any orientation stored in the file, so a rotated photo shows upright.
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) {
    // An unreadable file clears the old picture, so HasPicture turns false and the window shrinks
    // to the toolbar.
    Image1->clear();
    FitToContents();
    return false;
  }
  // Only a picture larger than the screen is scaled; smaller ones keep their own size.
  QPixmap pixmap = QPixmap::fromImage(image);
  const QSize room = RoomForPicture();
  if (pixmap.width() > room.width() || pixmap.height() > room.height())
    pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  Image1->setPixmap(pixmap);
  FitToContents();
  return true;
}

void TPictureForm1::FitToContents() {
  // Without AutoSize the window keeps its size and position; nothing here moves it.
  if (!autoSize_) return;
  // At once, not at the next turn of the event loop, so that the window shows at its new size.
  layout()->activate();
  // A window grown past the screen's edge moves back onto the screen.
  const QScreen* shown = ShownScreen();
  if (shown == nullptr) return;
  const QRect room = shown->availableGeometry();
  const QRect frame = frameGeometry();
  // Clamps the left edge between the screen's left and right edges. Example: screen 0 to 1919,
  // window 500 wide at 1600 moves to 1420. A window wider than the screen ends at the screen's
  // left edge, because max is applied last.
  const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
  const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top()) move(x, y);
}

bool TPictureForm1::HasPicture() const {
  return !Image1->pixmap().isNull();
}

void TPictureForm1::SetWord(std::string_view word) {
  word_ = std::string(word);
  // The word is kept in its Windows-1251 bytes for PictureClicked; ProgramText gives the label its
  // displayable text. The label's width changes the toolbar's, hence the refit.
  Label1->setText(ProgramText(word));
  FitToContents();
}

void TPictureForm1::ToolButton1Click() {
  // With no host the buttons do nothing.
  if (host_ != nullptr) host_->PictureBack();
}

void TPictureForm1::ToolButton2Click() {
  if (host_ != nullptr) host_->PictureForward();
}

void TPictureForm1::Image1Click() {
  // A click is ignored until a word has been set.
  if (host_ != nullptr && !word_.empty()) host_->PictureClicked(word_);
}

void TPictureForm1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left) {
    ToolButton1Click();
  } else if (event->key() == Qt::Key_Right) {
    ToolButton2Click();
  } else {
    // Other keys go to QWidget and are not accepted here.
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

bool TPictureForm1::eventFilter(QObject* watched, QEvent* event) {
  // Only a release inside the label counts, so pressing and dragging off the picture cancels the
  // click. Returning true keeps the label from handling the event itself.
  if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      Image1->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    Image1Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TPictureForm1::closeEvent(QCloseEvent* event) {
  // The placement is saved on every close, including hiding the window with its close button.
  FormClose();
  event->accept();
}

void TPictureForm1::FormClose() {
  // Only EWriteError is swallowed; any other exception still leaves closeEvent.
  try {
    WriteFormPlacement(this, PlacementSection);
  } catch (const EWriteError&) {
    // The settings file is the main window's too, which tells of the failure when it closes.
  }
}
