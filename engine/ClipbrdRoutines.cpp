// SPDX-License-Identifier: GPL-2.0-or-later
#include "ClipbrdRoutines.h"

namespace {

// A UTF-16 block larger than 100 bytes, or 8-bit text longer than 20 characters, is too long to be
// a reference.
constexpr size_t MaxWideBlockSize = 100;
constexpr size_t MaxAnsiLength = 20;

// The ranges are tested before the switch, and no switch case falls inside them. For Greek, U+0391
// gives 0x0391 - 0x0390 + 0xC0 = 0xC1. For Cyrillic, U+0410 - 0x0350 gives 0xC0 and U+044F gives
// 0xFF.
char WideCharTo8Bit(char16_t c) {
  if (c <= 0xFF) return static_cast<char>(c);
  if (c >= 0x0391 && c <= 0x03CE) return static_cast<char>(c - 0x0390 + 0xC0);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<char>(c - 0x0350);
  switch (c) {
    case 0x0103:
      return '\xE3';  // ă
    case 0x015E:
      return '\xAA';  // Ş
    case 0x015F:
      return '\xBA';  // ş
    case 0x0162:
      return '\xDE';  // Ţ
    case 0x0163:
      return '\xFE';  // ţ
    case 0x0401:
      return '\xA8';  // Ё
    case 0x0402:
      return '\x80';  // Ђ
    case 0x0403:
      return '\x81';  // Ѓ
    case 0x0404:
      return '\xAA';  // Є
    case 0x0405:
      return '\xBD';  // Ѕ
    case 0x0406:
      return '\xB2';  // І
    case 0x0408:
      return '\xA3';  // Ј
    case 0x0409:
      return '\x8A';  // Љ
    case 0x040A:
      return '\x8C';  // Њ
    case 0x040B:
      return '\x8E';  // Ћ
    case 0x040C:
      return '\x8D';  // Ќ
    case 0x040F:
      return '\x8F';  // Џ
    case 0x0452:
      return '\x90';  // ђ
    case 0x0453:
      return '\x83';  // ѓ
    case 0x0455:
      return '\xBE';  // ѕ
    case 0x0458:
      return '\xBC';  // ј
    case 0x0459:
      return '\x9A';  // љ
    case 0x045A:
      return '\x9C';  // њ
    case 0x045B:
      return '\x9E';  // ћ
    case 0x045C:
      return '\x9D';  // ќ
    case 0x045F:
      return '\x9F';  // џ
    case 0x2013:
      return '\x96';  // –
    case 0x2014:
      return '\x97';  // —
    case 0x2018:
      return '\x91';  // ‘
    case 0x2019:
      return '\x92';  // ’
    case 0x201C:
      return '\x93';  // “
    case 0x201D:
      return '\x94';  // ”
    case 0x201E:
      return '\x84';  // „
    case 0x2020:
      return '\x86';  // †
    case 0x2026:
      return '\x85';  // …
    case 0x2116:
      return '\xB9';  // №
    case 0xFEFF:
      return ' ';  // byte-order mark
    // Each unlisted code unit, including each half of a surrogate pair, gives exactly one '?',
    // which keeps one byte per code unit.
    default:
      return '?';
  }
}

}  // namespace

std::string WideTo8Bit(std::u16string_view text) {
  std::string result;
  // There is one output byte per code unit, so this reservation is exact.
  result.reserve(text.size());
  for (char16_t c : text)
    result += WideCharTo8Bit(c);
  return result;
}

std::string ReadClipboardText(const TClipboardContent& content) {
  if (content.WideText) {
    // The block size is tested before the text, so an oversized block gives an empty result even
    // when its text is short.
    if (content.WideBlockSize > MaxWideBlockSize) return {};
    // Never past the block, whatever the text claims.
    std::u16string_view text = *content.WideText;
    // A block holds WideBlockSize / 2 code units, and an odd size rounds down. For a 7-unit text
    // the block is 16 bytes, so up to 8 units are kept. If the text holds no zero, find gives npos
    // and the whole kept prefix is converted.
    text = text.substr(0, content.WideBlockSize / 2);
    return WideTo8Bit(text.substr(0, text.find(u'\0')));
  }
  // The 8-bit text is read only when there is no UTF-16 text at all, even if that UTF-16 text
  // reads as empty.
  if (content.AnsiText) {
    if (content.AnsiText->size() > MaxAnsiLength) return {};
    // It is returned as the clipboard gave it, with no code-page conversion.
    return *content.AnsiText;
  }
  return {};
}
