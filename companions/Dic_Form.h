#pragma once

// The dictionary window: explains words from the dictionaries of the program folder.

#include "MyCaptionForm.h"

class TDic_Form1 : public TMyCaptionForm1 {
 public:
  explicit TDic_Form1(QWidget* parent = nullptr);
};
