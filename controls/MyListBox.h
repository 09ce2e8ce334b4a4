// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A list box that draws its lines itself in its own font, with a fixed line height that follows
// the font: the height of "gM" plus one pixel.

#include <QListWidget>

class TMyListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TMyListBox(QWidget* parent = nullptr);

  int ItemHeight() const { return itemHeight_; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FollowFont();

  int itemHeight_ = 0;
};
