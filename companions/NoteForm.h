#pragma once

// The notebook window: a formatted note for every verse, following the current verse.

#include "MyCaptionForm.h"

class TNoteForm1 : public TMyCaptionForm1 {
 public:
  explicit TNoteForm1(QWidget* parent = nullptr);
};
