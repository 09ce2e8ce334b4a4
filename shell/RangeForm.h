#pragma once

// The search range dialog: the books that word searches look in.

#include "MyCaptionForm.h"

class TRangeForm1 : public TMyCaptionForm1 {
 public:
  explicit TRangeForm1(QWidget* parent = nullptr);
};
