// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A status line: one line of plain text that never sizes its window. A text wider than the line
// ends in an ellipsis, and its tooltip then shows the whole text (otherwise the line's own hint);
// the whole text is always the accessible description. (A label asks its layout for room for its
// whole text: a search expression of a thousand characters widened the main window past the
// screen, and the window was saved so.)

#include <QLabel>

class TStatusLine : public QLabel {
  Q_OBJECT

 public:
  explicit TStatusLine(QWidget* parent = nullptr);

  // The line's text (QLabel::text) and accessible description.
  void SetText(const QString& text);
  // The text does not fit the line and is shown cut.
  bool Cut() const;

  // As high as a line of the font, and no width of the text's own.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextArea() const;
};
