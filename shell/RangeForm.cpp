#include "RangeForm.h"

TRangeForm1::TRangeForm1(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("RangeForm1"));
  setWindowTitle(QStringLiteral("Област за търсене"));
  resize(303, 447);
}
