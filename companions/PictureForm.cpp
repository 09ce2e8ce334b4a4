#include "PictureForm.h"

TPictureForm1::TPictureForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("PictureForm1"));
}
