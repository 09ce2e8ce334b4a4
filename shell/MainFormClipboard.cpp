// SPDX-License-Identifier: GPL-2.0-or-later
// Clipboard watching in the main window: what the watch needs of the window, and the watch
// itself, from the window's creation to its end.

#include <QMdiArea>

#include "BibleForm.h"
#include "ClipboardWatch.h"
#include "ClipboardWatching.h"
#include "MainForm.h"
#include "Navigation.h"
#include "OptionValues.h"
#include "ProgramValues.h"
#include "SkyletClient.h"

class TMainClipboardHost : public TClipboardWatchingHost {
 public:
  explicit TMainClipboardHost(TOrvella2Form1& form) : form_(form) {}

  bool WatchingOn() const override {
    return form_.companions_.Options != nullptr && GetOption(OptCheckClipboard);
  }
  bool BibleWindowOpen() const override { return form_.ActiveBibleForm() != nullptr; }
  bool GoToReference(const std::string& text) override;
  void BringToFront() override;

 private:
  TOrvella2Form1& form_;
};

bool TMainClipboardHost::GoToReference(const std::string& text) {
  // A move like one typed into the book box: the history and every version follow.
  return form_.navigation_->GoToReference(text);
}

void TMainClipboardHost::BringToFront() {
  // With Skylet open, Skylet comes back in its place.
  if (form_.Skylet != nullptr && form_.Skylet->Restore()) return;
  // A stay-on-top dictionary window stays above the main window by itself. A window manager may
  // refuse the activation (docs/platform.md).
  form_.setWindowState((form_.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  form_.show();
  form_.raise();
  form_.activateWindow();
  form_.update();
}

void TOrvella2Form1::CreateClipboardWatch() {
  clipboardHost_ = std::make_unique<TMainClipboardHost>(*this);
  clipboardWatching_ = std::make_unique<TClipboardWatching>(*clipboardHost_);
  clipboardWatch_ = std::make_unique<TClipboardWatch>(
      [this] { clipboardWatching_->ClipboardChanged([] { return ReadClipboardText(); }); });
}
