// SPDX-License-Identifier: GPL-2.0-or-later
#include "Languages.h"

#include <algorithm>
#include <string>

#include "EngineErrors.h"

namespace {

struct TLanguageInfo {
  int Charset;
  uint32_t LayoutId;
  std::string_view Lower, Upper;
  // What the language's keyboard puts on the 94 keys of the reference layout, same order.
  std::string_view Layout;
};

// The keys of the main block of a US keyboard, unshifted then shifted: the key left of 1, 1 to 0,
// minus, equals, backslash, q to p and the brackets, a to l, semicolon, apostrophe, z to m,
// comma, full stop, slash. English and Latin type on it unchanged.
constexpr std::string_view ReferenceLayout =
    "`1234567890-=\\qwertyuiop[]asdfghjkl;'zxcvbnm,./"
    "~!@#$%^&*()_+|QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?";

// The strings below are bytes of each language's code page; the comments show them as letters.

// `1234567890-.(,уеишщксдзц;ьяаожгтнвмчюйъэфхпрлб
// ~!?+"%=:/_№ІV)ыУЕИШЩКСДЗЦ§ЬЯАОЖГТНВМЧЮЙЪЭФХПРЛБ
constexpr std::string_view BulgarianStandardLayout =
    "`1234567890-.(,\xF3\xE5\xE8\xF8\xF9\xEA\xF1\xE4\xE7\xF6;\xFC\xFF\xE0\xEE\xE6\xE3\xF2\xED\xE2"
    "\xEC\xF7\xFE\xE9\xFA\xFD\xF4\xF5\xEF\xF0\xEB\xE1"
    "~!?+\"%=:/_\xB9\xB2V)\xFB\xD3\xC5\xC8\xD8\xD9\xCA\xD1\xC4\xC7\xD6\xA7\xDC\xDF\xC0\xCE\xC6\xC3"
    "\xD2\xCD\xC2\xCC\xD7\xDE\xC9\xDA\xDD\xD4\xD5\xCF\xD0\xCB\xC1";

// ю1234567890-=\явертъуиопшщасдфгхйкл;чзьцжбнм,./
// Ю!@#$%^&*()_+|ЯВЕРТЪУИОПШЩАСДФГХЙКЛ:ЧЗЬЦЖБНМ<>?
constexpr std::string_view BulgarianPhoneticLayout =
    "\xFE"
    "1234567890-=\\\xFF\xE2\xE5\xF0\xF2\xFA\xF3\xE8\xEE\xEF\xF8\xF9\xE0\xF1\xE4\xF4\xE3\xF5\xE9"
    "\xEA\xEB;\xF7\xE7\xFC\xF6\xE6\xE1\xED\xEC,./"
    "\xDE!@#$%^&*()_+|\xDF\xC2\xC5\xD0\xD2\xDA\xD3\xC8\xCE\xCF\xD8\xD9\xC0\xD1\xC4\xD4\xC3\xD5\xC9"
    "\xCA\xCB:\xD7\xC7\xDC\xD6\xC6\xC1\xCD\xCC<>?";

// The phonetic layout is chosen at the time of each key, so it is kept out of the table.
constexpr TLanguageInfo Languages[LanguageCount] = {
    // 0 Bulgarian
    // абвгдежзийклмнопрстуфхцчшщъьюя / АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ
    {204, 0x04020402,
     "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6"
     "\xF7\xF8\xF9\xFA\xFC\xFE\xFF",
     "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6"
     "\xD7\xD8\xD9\xDA\xDC\xDE\xDF",
     BulgarianStandardLayout},
    // 1 Macedonian
    // абвгдѓежзѕијклљмнњопрстќуфхцчџш / АБВГДЃЕЖЗЅИЈКЛЉМНЊОПРСТЌУФХЦЧЏШ
    // `1234567890-=жљњертѕуиопшѓасдфгхјклчќзџцвбнм,./
    // ~!„“’%‘&*()_+ЖЉЊЕРТЅУИОПШЃАСДФГХЈКЛЧЌЗЏЦВБНМ;:?
    {204, 0x042F042F,
     "\xE0\xE1\xE2\xE3\xE4\x83\xE5\xE6\xE7\xBE\xE8\xBC\xEA\xEB\x9A\xEC\xED\x9C\xEE\xEF\xF0\xF1\xF2"
     "\x9D\xF3\xF4\xF5\xF6\xF7\x9F\xF8",
     "\xC0\xC1\xC2\xC3\xC4\x81\xC5\xC6\xC7\xBD\xC8\xA3\xCA\xCB\x8A\xCC\xCD\x8C\xCE\xCF\xD0\xD1\xD2"
     "\x8D\xD3\xD4\xD5\xD6\xD7\x8F\xD8",
     "`1234567890-=\xE6\x9A\x9C\xE5\xF0\xF2\xBE\xF3\xE8\xEE\xEF\xF8\x83\xE0\xF1\xE4\xF4\xE3\xF5\xBC"
     "\xEA\xEB\xF7\x9D\xE7\x9F\xF6\xE2\xE1\xED\xEC,./"
     "~!\x84\x93\x92%\x91&*()_+\xC6\x8A\x8C\xC5\xD0\xD2\xBD\xD3\xC8\xCE\xCF\xD8\x81\xC0\xD1\xC4\xD4"
     "\xC3\xD5\xA3\xCA\xCB\xD7\x8D\xC7\x8F\xD6\xC2\xC1\xCD\xCC;:?"},
    // 2 Serbian (Cyrillic)
    // абвгдђежзијклљмнњопрстћуфхцчџш / АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ
    // `1234567890'+жљњертзуиопшђасдфгхјклчћѕџцвбнм,.-
    // ~!"#$%&/()=?*ЖЉЊЕРТЗУИОПШЂАСДФГХЈКЛЧЋЅЏЦВБНМ;:_
    {204, 0x0C1A0C1A,
     "\xE0\xE1\xE2\xE3\xE4\x90\xE5\xE6\xE7\xE8\xBC\xEA\xEB\x9A\xEC\xED\x9C\xEE\xEF\xF0\xF1\xF2\x9E"
     "\xF3\xF4\xF5\xF6\xF7\x9F\xF8",
     "\xC0\xC1\xC2\xC3\xC4\x80\xC5\xC6\xC7\xC8\xA3\xCA\xCB\x8A\xCC\xCD\x8C\xCE\xCF\xD0\xD1\xD2\x8E"
     "\xD3\xD4\xD5\xD6\xD7\x8F\xD8",
     "`1234567890'+\xE6\x9A\x9C\xE5\xF0\xF2\xE7\xF3\xE8\xEE\xEF\xF8\x90\xE0\xF1\xE4\xF4\xE3\xF5\xBC"
     "\xEA\xEB\xF7\x9E\xBE\x9F\xF6\xE2\xE1\xED\xEC,.-"
     "~!\"#$%&/()=?*\xC6\x8A\x8C\xC5\xD0\xD2\xC7\xD3\xC8\xCE\xCF\xD8\x80\xC0\xD1\xC4\xD4\xC3\xD5"
     "\xA3\xCA\xCB\xD7\x8E\xBD\x8F\xD6\xC2\xC1\xCD\xCC;:_"},
    // 3 Russian
    // абвгдежзийклмнопрстуфхцчшщъыьэюя / АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ
    // ё1234567890-=\йцукенгшщзхъфывапролджэячсмитьбю.
    // Ё!"№;%:?*()_+/ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,
    {204, 0x04190419,
     "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6"
     "\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF",
     "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6"
     "\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF",
     "\xB8"
     "1234567890-=\\\xE9\xF6\xF3\xEA\xE5\xED\xE3\xF8\xF9\xE7\xF5\xFA\xF4\xFB\xE2\xE0\xEF\xF0\xEE"
     "\xEB\xE4\xE6\xFD\xFF\xF7\xF1\xEC\xE8\xF2\xFC\xE1\xFE."
     "\xA8!\"\xB9;%:?*()_+/\xC9\xD6\xD3\xCA\xC5\xCD\xC3\xD8\xD9\xC7\xD5\xDA\xD4\xDB\xC2\xC0\xCF\xD0"
     "\xCE\xCB\xC4\xC6\xDD\xDF\xD7\xD1\xCC\xC8\xD2\xDC\xC1\xDE,"},
    // 4 Romanian (Windows-1250: ş 0xBA, ţ 0xFE, Ş 0xAA, Ţ 0xDE)
    // aăâbcdefghiîjklmnopqrsştţuvxz / AĂÂBCDEFGHIÎJKLMNOPQRSŞTŢUVXZ
    // ]1234567890+'âqwertzuiopăîasdfghjklşţyxcvbnm,.-
    // [!"#¤%&/()=?*ÂQWERTZUIOPĂÎASDFGHJKLŞŢYXCVBNM;:_
    {238, 0x04180418,
     "a\xE3\xE2"
     "bcdefghi\xEEjklmnopqrs\xBAt\xFEuvxz",
     "A\xC3\xC2"
     "BCDEFGHI\xCEJKLMNOPQRS\xAAT\xDEUVXZ",
     "]1234567890+'\xE2qwertzuiop\xE3\xEE"
     "asdfghjkl\xBA\xFEyxcvbnm,.-"
     "[!\"#\xA4%&/()=?*\xC2QWERTZUIOP\xC3\xCE"
     "ASDFGHJKL\xAA\xDEYXCVBNM;:_"},
    // 5 English
    {0, 0x04090409, "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ReferenceLayout},
    // 6 Greek: the upper alphabet holds 0xD2 (unassigned in Windows-1253) at the place of ς
    // αβγδεζηθικλμνξοπρςστυφχψω / ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡ·ΣΤΥΦΧΨΩ
    // `1234567890-=\;ςερτυθιοπ[]ασδφγηξκλ΄'ζχψωβνμ,./
    // ~!@#$%^&*()_+|:ΣΕΡΤΥΘΙΟΠ{}ΑΣΔΦΓΗΞΚΛ¨"ΖΧΨΩΒΝΜ<>?
    {161, 0x04080408,
     "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7"
     "\xF8\xF9",
     "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7"
     "\xD8\xD9",
     "`1234567890-=\\;\xF2\xE5\xF1\xF4\xF5\xE8\xE9\xEF\xF0[]\xE1\xF3\xE4\xF6\xE3\xE7\xEE\xEA\xEB"
     "\xB4'\xE6\xF7\xF8\xF9\xE2\xED\xEC,./"
     "~!@#$%^&*()_+|:\xD3\xC5\xD1\xD4\xD5\xC8\xC9\xCF\xD0{}\xC1\xD3\xC4\xD6\xC3\xC7\xCE\xCA\xCB"
     "\xA8\"\xC6\xD7\xD8\xD9\xC2\xCD\xCC<>?"},
    // 7 Latin
    {0, 0x04090409, "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ReferenceLayout},
    // 8 German (Windows-1250): ß 0xDF in both alphabets
    // aäbcdefghijklmnoöpqrsßtuüvwxyz / AÄBCDEFGHIJKLMNOÖPQRSßTUÜVWXYZ
    // `1234567890ß=\qwertyuiopü]asdfghjklöäzxcvbnm,./
    // ~!@#$%^&*()_+|QWERTYUIOPÜ}ASDFGHJKLÖÄZXCVBNM<>?
    {238, 0x04070407,
     "a\xE4"
     "bcdefghijklmno\xF6pqrs\xDFtu\xFCvwxyz",
     "A\xC4"
     "BCDEFGHIJKLMNO\xD6PQRS\xDFTU\xDCVWXYZ",
     "`1234567890\xDF=\\qwertyuiop\xFC]asdfghjkl\xF6\xE4zxcvbnm,./"
     "~!@#$%^&*()_+|QWERTYUIOP\xDC}ASDFGHJKL\xD6\xC4ZXCVBNM<>?"},
};

// Every alphabet pairs its letters by position, and every layout covers the 94 reference keys.
constexpr bool TablesAreWellFormed() {
  for (const TLanguageInfo& info : Languages)
    if (info.Lower.size() != info.Upper.size() || info.Layout.size() != ReferenceLayout.size())
      return false;
  return ReferenceLayout.size() == 94 && BulgarianPhoneticLayout.size() == 94;
}
static_assert(TablesAreWellFormed());

bool foneticCyr = false;

const TLanguageInfo& Info(uint8_t languageNo) {
  return Languages[languageNo];
}

}  // namespace

TLanguage::TLanguage(uint8_t languageNo) : languageNo_(languageNo) {
  if (languageNo >= LanguageCount)
    throw ERangeError("Language number out of range: " + std::to_string(languageNo));
  const TLanguageInfo& info = Info(languageNo);
  charset_ = info.Charset;
  for (char c : info.Lower)
    lowerLetters_.set(static_cast<uint8_t>(c));
  for (char c : info.Upper)
    upperLetters_.set(static_cast<uint8_t>(c));
  letters_ = lowerLetters_ | upperLetters_;
  alphabet_ = std::string(info.Lower) + std::string(info.Upper);

  // Alphabet letters weigh more than any other byte, in the alphabet's order, a letter and its
  // case partner alike; Latin letters outside the alphabet sort without regard to case.
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    uint16_t weight = static_cast<uint16_t>(c);
    if (lowerLetters_[c])
      weight = static_cast<uint16_t>(256 + 1 + info.Lower.find(ch));
    else if (upperLetters_[c])
      weight = static_cast<uint16_t>(256 + 1 + info.Upper.find(ch));
    else if (c >= 'A' && c <= 'Z')
      weight = static_cast<uint16_t>(c + 32);
    sortWeights_[c] = weight;
  }
}

uint32_t TLanguage::LayoutId() const {
  return Info(languageNo_).LayoutId;
}

int TLanguage::Compare(std::string_view a, std::string_view b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k) {
    const uint16_t wa = sortWeights_[static_cast<uint8_t>(a[k])];
    const uint16_t wb = sortWeights_[static_cast<uint8_t>(b[k])];
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void TLanguage::TranslateKey(char& c, uint32_t activeLayout) const {
  const TLanguageInfo& info = Info(languageNo_);
  if (activeLayout == info.LayoutId) return;
  if (languageNo_ == LangEnglish || languageNo_ == LangLatin) return;
  std::string_view layout = info.Layout;
  if (languageNo_ == LangBulgarian && foneticCyr) layout = BulgarianPhoneticLayout;
  const size_t p = ReferenceLayout.find(c);
  if (p != std::string_view::npos && p < layout.size()) c = layout[p];
}

void TLanguage::SetFoneticCyr(bool phonetic) {
  foneticCyr = phonetic;
}

bool TLanguage::FoneticCyr() {
  return foneticCyr;
}
