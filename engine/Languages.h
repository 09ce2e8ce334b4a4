// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The letters of the nine languages of the Bible versions: alphabets in the language's code page,
// sort order, font character set and keyboard layout. Each opened version owns one TLanguage.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "CodePages.h"

// Language numbers: the language column of the version table.
enum : uint8_t {
  LangBulgarian = 0,
  LangMacedonian = 1,
  LangSerbian = 2,
  LangRussian = 3,
  LangRomanian = 4,
  LangEnglish = 5,
  LangGreek = 6,
  LangLatin = 7,
  LangGerman = 8,
  LanguageCount = 9
};

// Windows input-locale identifiers (language identifier in both halves); the platform layer maps
// the current input language onto these before asking TranslateKey.
inline constexpr uint32_t LayoutUsEnglish = 0x04090409;

class TLanguage {
 public:
  using TByteSet = std::bitset<256>;

  // Builds every field for language 0 to 8; any other number raises ERangeError.
  explicit TLanguage(uint8_t languageNo);

  uint8_t LanguageNo() const { return languageNo_; }
  const TByteSet& LowerLetters() const { return lowerLetters_; }
  const TByteSet& UpperLetters() const { return upperLetters_; }
  // The bytes that make up words in this language (both cases).
  const TByteSet& Letters() const { return letters_; }
  bool IsLetter(char c) const { return letters_[static_cast<uint8_t>(c)]; }
  const std::array<uint16_t, 256>& SortWeights() const { return sortWeights_; }
  // The lower-case alphabet followed by the upper-case one, in the language's code page.
  const std::string& Alphabet() const { return alphabet_; }

  // The code page of the language's text (Windows-1250, -1251, -1252 or -1253).
  TCodePage CodePage() const { return LanguageCodePage(languageNo_); }
  // Windows font character set (204, 238, 0, 161), an int like TFontSpec::Charset. Starts as the
  // language's own; the version's font replaces it once the font has been read from the settings.
  int Charset() const { return charset_; }
  void SetCharset(int charset) { charset_ = charset; }
  // The language's keyboard layout identifier (0x04020402 for Bulgarian...).
  uint32_t LayoutId() const;

  // -1, 0 or 1 by sort weights byte for byte; a proper prefix is the smaller.
  int Compare(std::string_view a, std::string_view b) const;

  // Replaces a key typed on the keyboard layout `activeLayout` by the character that this
  // language's layout puts on the same key. Nothing changes when the active layout is the
  // language's own, for English and Latin, and for characters outside the US key block.
  void TranslateKey(char& c, uint32_t activeLayout) const;

  // Program-wide: which Bulgarian layout TranslateKey uses, the phonetic one (true) or the
  // standard one (false). It follows the option "FoneticCyr"; until the options are loaded it is
  // false. The one writer is the options code on the user-interface thread.
  static void SetFoneticCyr(bool phonetic);
  static bool FoneticCyr();

 private:
  uint8_t languageNo_;
  int charset_;
  TByteSet lowerLetters_, upperLetters_, letters_;
  std::array<uint16_t, 256> sortWeights_;
  std::string alphabet_;
};
