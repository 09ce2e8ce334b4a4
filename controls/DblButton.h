// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The pair of arrow buttons beside the main window's book, chapter and verse boxes: an up button
// on top, a down button below, each a flat tool button with a filled triangle drawn over it.

#include <QColor>
#include <QPolygon>
#include <QToolButton>
#include <QWidget>

// A tool button that paints as usual and then its arrow in the figure colour.
class TArrowButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TArrowButton(QWidget* parent = nullptr);

  QColor FigColor() const { return figColor_; }
  void SetFigColor(const QColor& color);

  // The arrow's corners for a button of the given size.
  virtual QPolygon Figure(QSize size) const = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor figColor_ = Qt::black;
};

class TUpButton : public TArrowButton {
  Q_OBJECT

 public:
  using TArrowButton::TArrowButton;
  QPolygon Figure(QSize size) const override;
};

class TDnButton : public TArrowButton {
  Q_OBJECT

 public:
  using TArrowButton::TArrowButton;
  QPolygon Figure(QSize size) const override;
};

class TDblButton : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString HintUp READ HintUp WRITE SetHintUp)
  Q_PROPERTY(QString HintDn READ HintDn WRITE SetHintDn)

 public:
  explicit TDblButton(QWidget* parent = nullptr);

  // Owned by the widget (its children).
  TUpButton* const UpButton;
  TDnButton* const DnButton;

  QColor FigColor() const;
  void SetFigColor(const QColor& color);
  QString HintUp() const;
  void SetHintUp(const QString& hint);
  QString HintDn() const;
  void SetHintDn(const QString& hint);
  bool Flat() const;
  void SetFlat(bool flat);

 signals:
  void OnUpClick();
  void OnDnClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Arrange();
};
