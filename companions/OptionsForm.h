#pragma once

// The options dialog: the user's display and behaviour choices, asked for by number.

#include "MyCaptionForm.h"

class TOptions : public TMyCaptionForm1 {
 public:
  explicit TOptions(QWidget* parent = nullptr);
};
