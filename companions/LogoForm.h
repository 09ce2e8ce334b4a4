#pragma once

// The splash and about window: a borderless window that stays on top, shown at start and from the
// Help menu.

#include <QWidget>

class TLogoForm1 : public QWidget {
 public:
  explicit TLogoForm1(QWidget* parent = nullptr);
};
