// SPDX-License-Identifier: GPL-2.0-or-later
#include "OptionValues.h"

#include "MyIniFile.h"

namespace {
// Every option key, "PanelAlign" and "Language" are read and written in this one section.
constexpr std::string_view Section = "MainWindow";
}

// Options is value-initialised to all false, and only the numbers listed in OptionKeys get a key's
// default; number 8 has no entry, so it stays false.
TOptionValues DefaultOptionValues() {
  TOptionValues values;
  for (const TOptionKey& key : OptionKeys)
    values.Options[static_cast<size_t>(key.Number)] = key.Default;
  return values;
}

TOptionValues ReadOptionValues(const TMyIniFile& ini) {
  // Starting from the defaults means a rejected "PanelAlign" or "Language" keeps its default, and
  // option 8, which has no key, stays false.
  TOptionValues values = DefaultOptionValues();
  for (const TOptionKey& key : OptionKeys)
    values.Options[static_cast<size_t>(key.Number)] = ini.ReadBool(Section, key.Key, key.Default);
  // A stored 5, for example, matches neither 1 nor 0, so PanelAlign keeps PanelAlignLeft.
  const int align = ini.ReadInteger(Section, "PanelAlign", PanelAlignLeft);
  if (align == PanelAlignLeft || align == PanelAlignRight) values.PanelAlign = align;
  const int language = ini.ReadInteger(Section, "Language", 0);
  if (language >= 0 && language < InterfaceLanguageCount) values.Language = language;
  return values;
}

void WriteOptionValues(TMyIniFile& ini, const TOptionValues& values) {
  // In the order of the option numbers, as the keys are listed for the user.
  for (int n = 0; n < OptionCount; ++n) {
    if (n == OptCheckClipboard) continue;
    for (const TOptionKey& key : OptionKeys)
      if (key.Number == n) ini.WriteBool(Section, key.Key, values.Options[static_cast<size_t>(n)]);
  }
  ini.WriteInteger(Section, "PanelAlign", values.PanelAlign);
  ini.WriteInteger(Section, "Language", values.Language);
}

bool GetOption(int n) {
  // Number 8 is refused here too, whatever ProgramOptions holds.
  if (n < 0 || n >= OptionCount || n == OptNone) return false;
  return ProgramOptions.Options[static_cast<size_t>(n)];
}

std::string_view LanguageName(int language) {
  // For example -1 or 3 both give the name at index 0.
  if (language < 0 || language >= InterfaceLanguageCount) language = 0;
  return LanguageNames[static_cast<size_t>(language)];
}
