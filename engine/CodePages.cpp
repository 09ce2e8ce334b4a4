// SPDX-License-Identifier: GPL-2.0-or-later
#include "CodePages.h"

#include <algorithm>
#include <array>
#include <utility>

#include "CodePageTables.h"
#include "FontSpec.h"

namespace {

// Windows-1251 is returned both for its own case and after the switch, so any value outside the
// four named ones also gets it.
const char16_t* HighTable(TCodePage codePage) {
  switch (codePage) {
    case TCodePage::Windows1250:
      return codepage_tables::kWindows1250High;
    case TCodePage::Windows1252:
      return codepage_tables::kWindows1252High;
    case TCodePage::Windows1253:
      return codepage_tables::kWindows1253High;
    case TCodePage::Windows1251:
      break;
  }
  return codepage_tables::kWindows1251High;
}

// (character, byte) pairs of the upper half sorted by character, for encoding.
using TReverseTable = std::array<std::pair<char16_t, unsigned char>, 128>;

// Builds (character, byte) pairs for bytes 0x80 to 0xFF and sorts them by character, so EncodeChar
// can binary search. If one character sits at two bytes, the pair with the lower byte sorts first
// and is the one found.
TReverseTable BuildReverse(TCodePage codePage) {
  TReverseTable table{};
  const char16_t* high = HighTable(codePage);
  for (int i = 0; i < 128; ++i)
    table[i] = {high[i], static_cast<unsigned char>(0x80 + i)};
  std::sort(table.begin(), table.end());
  return table;
}

// The function-local statics are built once, on the first call, and all four are built then,
// whichever page was asked for. The language makes that initialization happen exactly once.
const TReverseTable& Reverse(TCodePage codePage) {
  static const TReverseTable t1250 = BuildReverse(TCodePage::Windows1250);
  static const TReverseTable t1251 = BuildReverse(TCodePage::Windows1251);
  static const TReverseTable t1252 = BuildReverse(TCodePage::Windows1252);
  static const TReverseTable t1253 = BuildReverse(TCodePage::Windows1253);
  switch (codePage) {
    case TCodePage::Windows1250:
      return t1250;
    case TCodePage::Windows1252:
      return t1252;
    case TCodePage::Windows1253:
      return t1253;
    case TCodePage::Windows1251:
      break;
  }
  return t1251;
}

// Below 0x80 the byte is the character in every page, matching CodePageChar. U+FFFD is refused
// before the search, since undefined bytes decode to it and would otherwise be chosen. Values
// above 0xFFFF cannot be in a char16_t table and would be truncated by the cast.
char EncodeChar(char32_t c, TCodePage codePage) {
  if (c < 0x80) return static_cast<char>(c);
  if (c == 0xFFFD || c > 0xFFFF) return '?';
  const TReverseTable& table = Reverse(codePage);
  // The key carries byte 0, so it sorts at or before every real pair with the same character, and
  // lower_bound lands on the first of them.
  auto found = std::lower_bound(table.begin(), table.end(),
                                std::pair<char16_t, unsigned char>(static_cast<char16_t>(c), 0));
  if (found == table.end() || found->first != c) return '?';
  return static_cast<char>(found->second);
}

}  // namespace

// Works by range of the code point. U+0416 (Ж) is below 0x800 and takes two bytes: 0xC0 | (0x416
// >> 6) = 0xD0 and 0x80 | (0x416 & 0x3F) = 0x96, giving D0 96.
void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// Decodes one UTF-8 sequence at s[i]; advances i. A malformed sequence consumes one byte and
// gives nothing.
bool NextUtf8(std::string_view s, size_t& i, char32_t& c) {
  // Bytes are read as unsigned so that comparisons such as < 0x80 hold where char is signed.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  if (b < 0x80) {
    c = b;
    ++i;
    return true;
  }
  size_t extra;
  char32_t min;
  // The lead-byte patterns 110xxxxx, 1110xxxx and 11110xxx give 1, 2 or 3 continuation bytes. A
  // stray continuation byte, or a lead byte of 0xF8 or above, falls to the failing branch.
  if ((b & 0xE0) == 0xC0) {
    extra = 1;
    c = b & 0x1F;
    min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    c = b & 0x0F;
    min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    c = b & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return false;
  }
  // The sequence needs bytes i to i + extra inside s. A sequence cut short at the end fails here.
  if (i + extra >= s.size()) {
    ++i;
    return false;
  }
  for (size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below min 0x80), values beyond U+10FFFF and
  // surrogates. Every failure advances i by one byte only, so decoding resumes at the next byte.
  // For example, a truncated E2 80 at the end gives two failures.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += extra + 1;
  return true;
}

}  // namespace

TCodePage LanguageCodePage(int languageNo) {
  switch (languageNo) {
    case 4:  // Romanian
    case 8:  // German
      return TCodePage::Windows1250;
    case 5:  // English
    case 7:  // Latin
      return TCodePage::Windows1252;
    case 6:  // Greek
      return TCodePage::Windows1253;
    default:  // Bulgarian, Macedonian, Serbian, Russian
      return TCodePage::Windows1251;
  }
}

// The charset constants come from FontSpec.h. Any charset not named here gets Windows-1251.
TCodePage CharsetCodePage(int charset) {
  switch (charset) {
    case GREEK_CHARSET:
      return TCodePage::Windows1253;
    case EASTEUROPE_CHARSET:
      return TCodePage::Windows1250;
    case ANSI_CHARSET:
      return TCodePage::Windows1252;
    default:
      return TCodePage::Windows1251;
  }
}

// Only 1250 to 1253 are accepted. These equal the enumerator values, so the cast always yields a
// named page. On false, codePage is left untouched.
bool CodePageFromNumber(int number, TCodePage& codePage) {
  if (number < 1250 || number > 1253) return false;
  codePage = static_cast<TCodePage>(number);
  return true;
}

char32_t CodePageChar(unsigned char byte, TCodePage codePage) {
  // The lower half is shared by all four pages. The upper half is looked up at byte - 0x80.
  return byte < 0x80 ? byte : HighTable(codePage)[byte - 0x80];
}

std::string CodePageToUtf8(std::string_view bytes, TCodePage codePage) {
  std::string out;
  // Two output bytes per input byte covers two-byte forms. Characters needing three bytes make the
  // string grow past this.
  out.reserve(bytes.size() * 2);
  for (char b : bytes)
    AppendUtf8(out, CodePageChar(static_cast<unsigned char>(b), codePage));
  return out;
}

std::string Utf8ToCodePage(std::string_view utf8, TCodePage codePage) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c;
    // Each failed NextUtf8 call consumed one byte and writes one '?', so every byte of a malformed
    // sequence becomes '?'.
    out += NextUtf8(utf8, i, c) ? EncodeChar(c, codePage) : '?';
  }
  return out;
}
