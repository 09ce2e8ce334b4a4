// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Conversion between the 8-bit code pages of the Bible versions and UTF-8. Text inside the
// program stays in the version's code page; it becomes UTF-8 only where it leaves the program
// (a terminal, the clipboard, the bus, a Qt string).

#include <string>
#include <string_view>

enum class TCodePage {
  Windows1250 = 1250,
  Windows1251 = 1251,
  Windows1252 = 1252,
  Windows1253 = 1253
};

// The code page of a language number (0 Bulgarian, 1 Macedonian, 2 Serbian, 3 Russian,
// 4 Romanian, 5 English, 6 Greek, 7 Latin, 8 German). An unknown number gives Windows-1251, the
// program's own code page.
TCodePage LanguageCodePage(int languageNo);

// The code page in which text of a font character set (TFontSpec::Charset) is drawn: 161
// Windows-1253, 204 Windows-1251, 238 Windows-1250, 0 Windows-1252; any other set Windows-1251,
// the code page of the program's own texts.
TCodePage CharsetCodePage(int charset);

// The code page with this number (1250 to 1253), or false.
bool CodePageFromNumber(int number, TCodePage& codePage);

// The character of one byte; bytes the code page leaves undefined give U+FFFD.
char32_t CodePageChar(unsigned char byte, TCodePage codePage);

// Bytes in `codePage` to UTF-8. Undefined bytes become U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, TCodePage codePage);

// Appends the UTF-8 form of character `c`; a surrogate or a value beyond U+10FFFF, which has
// none, becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// UTF-8 to bytes in `codePage`. Characters the code page lacks, and every byte of a malformed
// UTF-8 sequence, become '?'.
std::string Utf8ToCodePage(std::string_view utf8, TCodePage codePage);
