#include "MyCaptionForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>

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
