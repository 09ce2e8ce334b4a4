#include "MsgForm.h"

TMsgForm1::TMsgForm1(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("MsgForm1"));
  setFixedSize(334, 138);
}
