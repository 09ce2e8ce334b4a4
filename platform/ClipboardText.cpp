// SPDX-License-Identifier: GPL-2.0-or-later
#include "ClipboardText.h"

#include <QMimeData>

namespace {

// A text longer than this many code units cannot pass the size rule whatever its content.
constexpr qsizetype LongestReadable = 64;

}  // namespace

TClipboardContent ClipboardContentOf(const QMimeData* data) {
  TClipboardContent content;
  // QMimeData::text() would also make text of a list of files: only text itself is read.
  if (data == nullptr || !data->hasFormat(QStringLiteral("text/plain"))) return content;
  const QString text = data->text();
  content.WideBlockSize = ClipboardTextBlockSize(static_cast<size_t>(text.size()));
  const QString head = text.left(LongestReadable);
  content.WideText = std::u16string(reinterpret_cast<const char16_t*>(head.utf16()),
                                    static_cast<size_t>(head.size()));
  return content;
}
