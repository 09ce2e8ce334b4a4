#include "MyCaptionForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include "QtText.h"
#include "Settings.h"

TCaptionActive::TCaptionActive(QWidget* window) : QObject(window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) {
    // A subwindow is active while its area says so, whatever the top-level window's state.
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
              active_ = now.testFlag(Qt::WindowActive);
            });
    return;
  }
  window->installEventFilter(this);
}

bool TCaptionActive::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ActivationChange)
    active_ = static_cast<QWidget*>(watched)->isActiveWindow();
  return QObject::eventFilter(watched, event);
}

TMyCaptionForm1::TMyCaptionForm1(QWidget* parent)
    : QDialog(parent), CaptionActive(new TCaptionActive(this)) {
  setObjectName(QStringLiteral("MyCaptionForm1"));
  setWindowTitle(QStringLiteral("Надпис на български"));
}

QFont DesignedFont(const QString& family, int pixelSize) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

QFont QFontFromSpec(const TFontSpec& spec) {
  QFont font(Utf8Text(spec.Name));
  font.setPointSize(spec.Size > 0 ? spec.Size : 10);
  font.setBold((spec.Style & fsBold) != 0);
  font.setItalic((spec.Style & fsItalic) != 0);
  font.setUnderline((spec.Style & fsUnderline) != 0);
  font.setStrikeOut((spec.Style & fsStrikeOut) != 0);
  return font;
}

namespace {

int WindowSide(int stored, int current) {
  return stored >= 50 && stored <= 16384 ? stored : current;
}

bool OnSomeScreen(const QRect& rect) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(rect)) return true;
  return false;
}

}  // namespace

void ReadFormPlacement(QWidget* window, std::string_view section) {
  TFormPlacement placement;
  placement.WindowState = window->isMaximized() ? 2 : window->isMinimized() ? 1 : 0;
  placement.Top = window->y();
  placement.Left = window->x();
  placement.Width = window->width();
  placement.Height = window->height();
  const bool hasTop = Settings().ReadPlacement(section, placement);
  if (placement.WindowState == 2) {
    window->setWindowState(Qt::WindowMaximized);
    return;
  }
  window->resize(WindowSide(placement.Width, window->width()),
                 WindowSide(placement.Height, window->height()));
  // A place on a screen that is no longer attached would leave the window out of sight.
  if (hasTop &&
      OnSomeScreen(QRect(placement.Left, placement.Top, window->width(), window->height())))
    window->move(placement.Left, placement.Top);
  else
    CentreOnScreen(window);
  if (placement.WindowState == 1) window->setWindowState(Qt::WindowMinimized);
}

void WriteFormPlacement(const QWidget* window, std::string_view section) {
  const bool normal = !window->isMaximized() && !window->isMinimized();
  const QRect geometry = normal ? window->geometry() : window->normalGeometry();
  TFormPlacement placement;
  placement.WindowState = window->isMaximized() ? 2 : window->isMinimized() ? 1 : 0;
  placement.Top = normal ? window->y() : geometry.y();
  placement.Left = normal ? window->x() : geometry.x();
  placement.Width = geometry.width();
  placement.Height = geometry.height();
  Settings().WritePlacement(section, placement);
}
