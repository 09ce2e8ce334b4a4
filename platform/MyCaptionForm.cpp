#include "MyCaptionForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

TMyCaptionForm1::TMyCaptionForm1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MyCaptionForm1"));
  setWindowTitle(QStringLiteral("Надпис на български"));
}

void TMyCaptionForm1::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) CaptionActive = isActiveWindow();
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
