#include "OptionsForm.h"

TOptions::TOptions(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("Options"));
}
