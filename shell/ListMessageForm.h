#pragma once

// The list message dialog: warns when a history list has grown longer than MaxListCount.

#include <QDialog>

class TListMessageForm1 : public QDialog {
 public:
  explicit TListMessageForm1(QWidget* parent = nullptr);
};
