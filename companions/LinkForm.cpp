#include "LinkForm.h"

TLinkForm1::TLinkForm1(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("LinkForm1"));
}
