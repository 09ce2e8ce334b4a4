#include "ListMessageForm.h"

TListMessageForm1::TListMessageForm1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ListMessageForm1"));
  setFixedSize(434, 170);
}
