#pragma once

// The dialog that creates and edits a node of the link tree.

#include "MyCaptionForm.h"

class TLinkForm1 : public TMyCaptionForm1 {
 public:
  explicit TLinkForm1(QWidget* parent = nullptr);
};
