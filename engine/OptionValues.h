// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The options as plain values: their numbers, settings keys and defaults, read and written in
// section "MainWindow", and the options of the running program. The options dialog shows them in
// its controls and keeps ProgramOptions up to date with every change, so that the windows and
// controls below the dialog read an option here (GetOption); the key logic lives here too, where
// tests run it without a screen.

#include <array>
#include <string_view>

class TMyIniFile;

// Option numbers, the program's handles for the options.
inline constexpr int OptCheckClipboard = 0;
inline constexpr int OptAutoKeybd = 1;
inline constexpr int OptFoneticCyr = 2;
inline constexpr int OptViewBN = 3;
inline constexpr int OptViewCN = 4;
inline constexpr int OptViewVN = 5;
inline constexpr int OptAbrev = 6;
inline constexpr int OptShowHint = 7;
inline constexpr int OptNone = 8;  // always false
inline constexpr int OptShowAbout = 9;
inline constexpr int OptShowFootnotes = 10;
inline constexpr int OptAutoMin = 11;
inline constexpr int OptTextFromVerse = 12;
inline constexpr int OptNewVCheck = 13;
inline constexpr int OptionCount = 14;

struct TOptionKey {
  int Number;
  std::string_view Key;
  bool Default;
};

// The keyed options in the order the options are loaded.
inline constexpr std::array<TOptionKey, 13> OptionKeys = {{
    {OptAutoKeybd, "AutoKeybd", true},
    {OptCheckClipboard, "CheckClipboard", true},
    {OptFoneticCyr, "FoneticCyr", false},
    {OptViewBN, "ViewBN", false},
    {OptAbrev, "Abrev", false},
    {OptViewCN, "ViewCN", false},
    {OptViewVN, "ViewVN", true},
    {OptShowFootnotes, "ShowFootnotes", true},
    {OptShowHint, "ShowHint", true},
    {OptShowAbout, "ShowAbout", true},
    {OptAutoMin, "AutoMin", true},
    {OptTextFromVerse, "TextFromVerse", false},
    {OptNewVCheck, "NewVCheck", true},
}};

inline constexpr int PanelAlignLeft = 1;   // the control panel at the left edge, as designed
inline constexpr int PanelAlignRight = 0;  // the main window mirrored
inline constexpr int InterfaceLanguageCount = 3;
// The folder names of the interface languages, by the number of the "Language" option.
inline constexpr std::array<const char*, InterfaceLanguageCount> LanguageNames = {
    "Bulgarian", "English", "Macedonian"};
// The folder name of interface language `language`; a number out of range means the first one.
std::string_view LanguageName(int language);

struct TOptionValues {
  std::array<bool, OptionCount> Options{};
  int PanelAlign = PanelAlignLeft;
  int Language = 0;
};

// Every option at its default.
TOptionValues DefaultOptionValues();
// Reads every key. A "PanelAlign" other than 0 or 1 and a "Language" out of range keep their
// defaults; option 8 is false whatever the file says.
TOptionValues ReadOptionValues(const TMyIniFile& ini);
// Writes every key except "CheckClipboard", which the main window writes itself. Throws
// EWriteError at the first write that fails.
void WriteOptionValues(TMyIniFile& ini, const TOptionValues& values);

// The options of the running program, as the options dialog shows them (the dialog writes every
// change here). Program-wide, read without locking on the user-interface thread.
inline TOptionValues ProgramOptions = DefaultOptionValues();

// Option n of the running program; any other n is false.
bool GetOption(int n);
