// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A check box and a radio button that show their caption through a label child. The control's
// own text is only blanks as wide as the label, so the native caption area still spans the
// label (and is clickable) while the label draws the words.

#include <QCheckBox>
#include <QRadioButton>

class QLabel;

class TMyCheckBox : public QCheckBox {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  explicit TMyCheckBox(QWidget* parent = nullptr);
  explicit TMyCheckBox(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const;
  void SetCaption(const QString& caption);
  QLabel* Label() const { return label_; }

  // Finishes the set-up once the form has placed the control (also run when first shown).
  void Loaded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void PlaceLabel();

  QLabel* const label_;
  bool labelPressed_ = false;
  bool shown_ = false;
};

class TMyRadio : public QRadioButton {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  explicit TMyRadio(QWidget* parent = nullptr);
  // The initial text becomes the caption.
  explicit TMyRadio(const QString& text, QWidget* parent = nullptr);

  QString Caption() const;
  void SetCaption(const QString& caption);
  QLabel* Label() const { return label_; }

  // Finishes the set-up once the form has placed and named the control (also run when first
  // shown): a button left without a caption shows its object name.
  void Loaded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void PlaceLabel();

  QLabel* const label_;
  bool labelPressed_ = false;
  bool shown_ = false;
};
