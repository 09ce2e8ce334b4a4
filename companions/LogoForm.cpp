#include "LogoForm.h"

TLogoForm1::TLogoForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("LogoForm1"));
}
