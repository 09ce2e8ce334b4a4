// SPDX-License-Identifier: GPL-2.0-or-later
#include "MyCaptionForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>

#include "QtText.h"
#include "Settings.h"

// The watcher is a child of the window, so it is destroyed with it; active_ stays false until the
// first change. A subwindow is followed only through its state signal, and no event filter is
// installed on it.
TCaptionActive::TCaptionActive(QWidget* window) : QObject(window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) {
    // A subwindow is active while its area says so, whatever the top-level window's state.
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
              active_ = now.testFlag(Qt::WindowActive);
            });
    return;
  }
  window->installEventFilter(this);
}

bool TCaptionActive::eventFilter(QObject* watched, QEvent* event) {
  // The filter only reads the event; passing it to the base lets the window still handle the
  // event.
  if (event->type() == QEvent::ActivationChange)
    active_ = static_cast<QWidget*>(watched)->isActiveWindow();
  return QObject::eventFilter(watched, event);
}

TMyCaptionForm1::TMyCaptionForm1(QWidget* parent)
    : QDialog(parent), CaptionActive(new TCaptionActive(this)) {
  setObjectName(QStringLiteral("MyCaptionForm1"));
  setWindowTitle(QStringLiteral("Надпис на български"));
}

QFont DesignedFont(const QString& family, int pixelSize) {
  QFont font(family);
  // The sans-serif hint lets font matching pick the system's sans-serif face when the family is
  // missing; the size is in pixels rather than points.
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

void CentreOnScreen(QWidget* window) {
  QScreen* screen = window->screen();
  // A window not yet on a screen is centred on the primary one; with no screen at all it stays
  // where it is.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

QRect WithinScreens(const QRect& saved, const QList<QRect>& screens) {
  if (screens.isEmpty()) return saved;
  // The screen the window overlaps most; the first when it overlaps none.
  QRect area = screens.front();
  // Starting at zero means a screen the window does not touch never wins; on equal overlap the
  // earlier screen (the primary) is kept.
  qint64 most = 0;
  for (const QRect& screen : screens) {
    const QRect common = screen.intersected(saved);
    // The product is taken in 64 bits so that large rectangles cannot overflow int; an empty
    // intersection gives zero.
    const qint64 overlap = qint64{common.width()} * common.height();
    if (overlap > most) {
      most = overlap;
      area = screen;
    }
  }
  // The size is cut to the chosen area: 2000x900 on a 1920x1080 area becomes 1920x900.
  QRect placed(saved.topLeft(), QSize(std::min(saved.width(), area.width()),
                                      std::min(saved.height(), area.height())));
  if (most == 0) {
    placed.moveCenter(area.center());
    return placed;
  }
  // right() is inclusive, so right() - width + 1 is the last left edge at which the rectangle
  // still fits. For a 1920-wide area at 0 and a width of 1920, the bound is 0, and a left edge of
  // 100 moves to 0. Because the width never exceeds the area's, the upper bound is never below the
  // lower one, as std::clamp requires.
  placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
  placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
  return placed;
}

QList<QRect> AvailableScreenAreas() {
  QList<QRect> areas;
  if (const QScreen* primary = QGuiApplication::primaryScreen())
    areas.push_back(primary->availableGeometry());
  // The primary comes first because WithinScreens centres a window that overlaps no screen on the
  // first area.
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) areas.push_back(screen->availableGeometry());
  return areas;
}

void KeepFrameWithinScreens(QWidget* window) {
  if (window->isMaximized() || window->isMinimized() || window->isFullScreen()) return;
  const QRect frame = window->frameGeometry();
  const QRect placed = WithinScreens(frame, AvailableScreenAreas());
  // Only the position can change here; the size is left alone.
  if (placed.topLeft() != frame.topLeft()) window->move(placed.topLeft());
}

QFont QFontFromSpec(const TFontSpec& spec) {
  QFont font(Utf8Text(spec.Name));
  // A size of zero or less becomes 10 points.
  font.setPointSize(spec.Size > 0 ? spec.Size : 10);
  font.setBold((spec.Style & fsBold) != 0);
  font.setItalic((spec.Style & fsItalic) != 0);
  font.setUnderline((spec.Style & fsUnderline) != 0);
  font.setStrikeOut((spec.Style & fsStrikeOut) != 0);
  return font;
}

void ReadFormPlacement(QWidget* window, std::string_view section, const TPlacementRules& rules) {
  // Sides outside this range in the settings are damage, not a window the user made.
  const auto windowSide = [](int stored, int least, int current) {
    return stored >= least && stored <= 16384 ? stored : current;
  };
  // The placement is filled with the window's current state and geometry first, so values absent
  // from the settings keep the window's own.
  TFormPlacement placement;
  placement.WindowState = window->isMaximized() ? 2 : window->isMinimized() ? 1 : 0;
  placement.Top = window->y();
  placement.Left = window->x();
  placement.Width = window->width();
  placement.Height = window->height();
  const bool hasTop = Settings().ReadPlacement(section, placement);
  if (rules.TakesState) {
    // A maximised window keeps its normal geometry untouched; only the state is applied.
    if (placement.WindowState == 2) {
      window->setWindowState(window->windowState() | Qt::WindowMaximized);
      return;
    }
    // A window that reads its placement again (Skylet, at every conversation) leaves a state
    // that is no longer stored.
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
  }
  // A stored side outside the range falls back to the current one: a stored width of 20 with
  // MinWidth 50 keeps the window's width.
  const QRect saved(placement.Left, placement.Top,
                    windowSide(placement.Width, rules.MinWidth, window->width()),
                    windowSide(placement.Height, rules.MinHeight, window->height()));
  const QRect placed = WithinScreens(saved, AvailableScreenAreas());
  window->resize(placed.size());
  // Without a stored position the size is still applied; the window is centred only when the rules
  // ask for it.
  if (hasTop)
    window->move(placed.topLeft());
  else if (rules.CentreWithoutPlace)
    CentreOnScreen(window);
  // Minimising comes after resizing and moving, so restoring the window brings back the placement
  // just applied.
  if (rules.TakesState && placement.WindowState == 1)
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
}

void WriteFormPlacement(const QWidget* window, std::string_view section) {
  const bool normal = !window->isMaximized() && !window->isMinimized();
  // A maximised or minimised window gives its normal geometry, so the next start restores the
  // normal size rather than the screen size.
  const QRect geometry = normal ? window->geometry() : window->normalGeometry();
  TFormPlacement placement;
  placement.WindowState = window->isMaximized() ? 2 : window->isMinimized() ? 1 : 0;
  // For a normal window x() and y() give the frame's corner, the same position that move() takes
  // when it is read back.
  placement.Top = normal ? window->y() : geometry.y();
  placement.Left = normal ? window->x() : geometry.x();
  placement.Width = geometry.width();
  placement.Height = geometry.height();
  Settings().WritePlacement(section, placement);
}
