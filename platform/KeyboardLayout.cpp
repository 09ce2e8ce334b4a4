// SPDX-License-Identifier: GPL-2.0-or-later
#include "KeyboardLayout.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include "Languages.h"

namespace {

// The language of the table a locale's language is; -1 for none.
int TableLanguage(QLocale::Language language) {
  // Only these seven Qt languages map to a table language; every other gives -1.
  switch (language) {
    case QLocale::Bulgarian:
      return LangBulgarian;
    case QLocale::Macedonian:
      return LangMacedonian;
    case QLocale::Serbian:
      return LangSerbian;
    case QLocale::Russian:
      return LangRussian;
    case QLocale::Romanian:
      return LangRomanian;
    case QLocale::Greek:
      return LangGreek;
    case QLocale::German:
      return LangGerman;
    default:
      return -1;
  }
}

}  // namespace

uint32_t ActiveKeyboardLayout() {
  QInputMethod* input = QGuiApplication::inputMethod();
  // Without an input method the system locale stands in.
  const QLocale locale = input != nullptr ? input->locale() : QLocale::system();
  const int language = TableLanguage(locale.language());
  if (language < 0) return LayoutUsEnglish;
  // The non-negative table index becomes a TLanguage, whose layout identifier is returned.
  return TLanguage(static_cast<uint8_t>(language)).LayoutId();
}
