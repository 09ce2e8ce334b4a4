#pragma once

// The message dialog: the program's own notices and yes/no questions.

#include "MyCaptionForm.h"

class TMsgForm1 : public TMyCaptionForm1 {
 public:
  explicit TMsgForm1(QWidget* parent = nullptr);
};
