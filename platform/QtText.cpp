// SPDX-License-Identifier: GPL-2.0-or-later
#include "QtText.h"

QString ToQString(std::string_view bytes, TCodePage codePage) {
  return Utf8Text(CodePageToUtf8(bytes, codePage));
}

std::string FromQString(const QString& text, TCodePage codePage) {
  return Utf8ToCodePage(text.toStdString(), codePage);
}

QString ProgramText(std::string_view cp1251) {
  return ToQString(cp1251, TCodePage::Windows1251);
}
