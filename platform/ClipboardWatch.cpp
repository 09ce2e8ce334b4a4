// SPDX-License-Identifier: GPL-2.0-or-later
#include "ClipboardWatch.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ProgramValues.h"

namespace {

// How deep the pauses are nested; AcceptClipboardChange follows it.
int pauses = 0;

}  // namespace

std::string ReadClipboardText() {
  return ReadClipboardText(ClipboardContentOf(QGuiApplication::clipboard()->mimeData()));
}

void PauseClipboardWatch() {
  ++pauses;
  AcceptClipboardChange = false;
}

void ResumeClipboardWatch() {
  if (pauses > 0) --pauses;
  AcceptClipboardChange = pauses == 0;
}

bool OwnClipboardChange() {
  // A platform that tells the program of its own writes only later (not inside the write) is
  // still answered right: while the program holds the clipboard, the content is its own.
  return !AcceptClipboardChange || QGuiApplication::clipboard()->ownsClipboard();
}

TClipboardWatch::TClipboardWatch(std::function<void()> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
          &TClipboardWatch::DataChanged);
}

void TClipboardWatch::DataChanged() {
  if (!OwnClipboardChange() && changed_) changed_();
}
