// SPDX-License-Identifier: GPL-2.0-or-later
#include "HintSwitch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Swallows the tool tip requests of one window while it exists. A tool tip request goes to the
// widget under the mouse, so the filter watches the whole application and looks at the window.
class THintBlocker : public QObject {
 public:
  explicit THintBlocker(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    return widget == window_ || window_->isAncestorOf(widget);
  }

 private:
  QWidget* window_;
};

THintBlocker* BlockerOf(const QWidget* window) {
  for (QObject* child : window->children())
    if (auto* blocker = dynamic_cast<THintBlocker*>(child)) return blocker;
  return nullptr;
}

}  // namespace

void SetHintsShown(QWidget* window, bool shown) {
  THintBlocker* blocker = BlockerOf(window);
  if (shown) {
    delete blocker;
  } else if (blocker == nullptr) {
    new THintBlocker(window);
  }
}

bool HintsShown(const QWidget* window) {
  return BlockerOf(window) == nullptr;
}
