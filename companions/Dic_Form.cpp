#include "Dic_Form.h"

TDic_Form1::TDic_Form1(QWidget* parent) : TMyCaptionForm1(parent) {
  setObjectName(QStringLiteral("Dic_Form1"));
}
