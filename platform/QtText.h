// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Text crosses into Qt only here: 8-bit text in a code page becomes a QString where it is drawn
// and comes back where the user typed it.

#include <QString>

#include <string>
#include <string_view>

#include "CodePages.h"

QString ToQString(std::string_view bytes, TCodePage codePage);
// Characters the code page lacks become '?'.
std::string FromQString(const QString& text, TCodePage codePage);

// The program's own texts (messages, captions of the language files) are Windows-1251.
QString ProgramText(std::string_view cp1251);

// File names and the texts of errors are UTF-8.
inline QString Utf8Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string Utf8String(const QString& text) {
  return text.toStdString();
}
