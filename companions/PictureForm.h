#pragma once

// The picture window: shows the illustrations of dictionary words and stays on top.

#include <QWidget>

class TPictureForm1 : public QWidget {
 public:
  explicit TPictureForm1(QWidget* parent = nullptr);

  // Whether the window takes the size of its picture; the program start switches it on.
  bool AutoSize = false;
};
