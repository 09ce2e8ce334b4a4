// SPDX-License-Identifier: GPL-2.0-or-later
#include "QtText.h"

QString ToQString(std::string_view bytes, TCodePage codePage) {
  // An empty text keeps the QString that the UTF-8 conversion gives it.
  if (bytes.empty()) return Utf8Text(CodePageToUtf8(bytes, codePage));
  // Each byte is one character of the Basic Multilingual Plane, so one UTF-16 unit: the text is
  // written directly, without the UTF-8 text between (a list of thousands of lines converts
  // each of them).
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char b : bytes)
    *out++ = QChar(static_cast<char16_t>(CodePageChar(static_cast<unsigned char>(b), codePage)));
  return text;
}

std::string FromQString(const QString& text, TCodePage codePage) {
  return Utf8ToCodePage(text.toStdString(), codePage);
}

QString ProgramText(std::string_view cp1251) {
  return ToQString(cp1251, TCodePage::Windows1251);
}
