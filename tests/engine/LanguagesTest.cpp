// SPDX-License-Identifier: GPL-2.0-or-later
#include "Languages.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineErrors.h"

namespace {

// Keeps the program-wide Bulgarian layout choice from leaking between tests.
class LanguagesTest : public ::testing::Test {
 protected:
  void TearDown() override { TLanguage::SetFoneticCyr(false); }
};

char Translated(const TLanguage& language, char c, uint32_t activeLayout = LayoutUsEnglish) {
  language.TranslateKey(c, activeLayout);
  return c;
}

constexpr std::string_view Reference =
    "`1234567890-=\\qwertyuiop[]asdfghjkl;'zxcvbnm,./"
    "~!@#$%^&*()_+|QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?";

}  // namespace

TEST_F(LanguagesTest, AlphabetsHaveTheirLetterCountsAndPairTheCases) {
  const size_t counts[LanguageCount] = {30, 31, 30, 32, 29, 26, 25, 26, 30};
  for (uint8_t no = 0; no < LanguageCount; ++no) {
    SCOPED_TRACE(int{no});
    TLanguage language(no);
    EXPECT_EQ(language.LanguageNo(), no);
    ASSERT_EQ(language.Alphabet().size(), 2 * counts[no]);
    const std::string lower = language.Alphabet().substr(0, counts[no]);
    const std::string upper = language.Alphabet().substr(counts[no]);
    // Letters are distinct within each case, so the sets hold exactly the alphabet.
    EXPECT_EQ(language.LowerLetters().count(), counts[no]);
    EXPECT_EQ(language.UpperLetters().count(), counts[no]);
    EXPECT_EQ(language.Letters(), language.LowerLetters() | language.UpperLetters());
    for (size_t k = 0; k < counts[no]; ++k) {
      // Case partners weigh the same and the alphabet sorts in its own order after all else.
      EXPECT_EQ(language.SortWeights()[static_cast<uint8_t>(lower[k])], 257 + k);
      EXPECT_EQ(language.SortWeights()[static_cast<uint8_t>(upper[k])], 257 + k);
    }
  }
}

TEST_F(LanguagesTest, AlphabetsHoldTheLanguagesOwnLetters) {
  // Byte, language, expected membership in Letters.
  struct TCase {
    uint8_t Byte;
    uint8_t Language;
    bool Letter;
  } cases[] = {
      {0xFB, LangBulgarian, false},   // ы is Russian, not Bulgarian
      {0xFB, LangRussian, true},      //
      {0xB8, LangRussian, false},     // ё is not in the Russian alphabet
      {0x83, LangMacedonian, true},   // ѓ
      {0x81, LangMacedonian, true},   // Ѓ
      {0x90, LangMacedonian, false},  // ђ is Serbian
      {0x90, LangSerbian, true},      //
      {0x8E, LangSerbian, true},      // Ћ
      {'a', LangBulgarian, false},    // Latin letters are not Bulgarian letters
      {0xBA, LangRomanian, true},     // ş in Windows-1250
      {0xDE, LangRomanian, true},     // Ţ
      {'w', LangRomanian, false},     // no w and no y in Romanian
      {'Y', LangRomanian, false},     //
      {0xD2, LangGreek, true},        // the byte at the place of capital final sigma
      {0xF2, LangGreek, true},        // ς
      {0xDF, LangGerman, true},       // ß
      {'Z', LangEnglish, true},       //
      {'-', LangEnglish, false},      //
  };
  for (const TCase& c : cases) {
    TLanguage language(c.Language);
    EXPECT_EQ(language.IsLetter(static_cast<char>(c.Byte)), c.Letter)
        << "byte " << int{c.Byte} << " language " << int{c.Language};
  }
  TLanguage german(LangGerman);
  EXPECT_TRUE(german.LowerLetters()[0xDF]);
  EXPECT_TRUE(german.UpperLetters()[0xDF]);
  TLanguage greek(LangGreek);
  EXPECT_EQ(greek.Alphabet()[25 + 17], '\xD2');
}

TEST_F(LanguagesTest, CharsetStartsFromTheLanguageAndFollowsTheFont) {
  const int charsets[LanguageCount] = {204, 204, 204, 204, 238, 0, 161, 0, 238};
  const int codePages[LanguageCount] = {1251, 1251, 1251, 1251, 1250, 1252, 1253, 1252, 1250};
  for (uint8_t no = 0; no < LanguageCount; ++no) {
    TLanguage language(no);
    EXPECT_EQ(language.Charset(), charsets[no]) << int{no};
    EXPECT_EQ(static_cast<int>(language.CodePage()), codePages[no]) << int{no};
  }
  TLanguage bulgarian(LangBulgarian);
  bulgarian.SetCharset(0);
  EXPECT_EQ(bulgarian.Charset(), 0);
  EXPECT_EQ(TLanguage(LangBulgarian).Charset(), 204);
}

TEST_F(LanguagesTest, UnknownLanguageNumberIsARangeError) {
  EXPECT_THROW(TLanguage(9), ERangeError);
  EXPECT_THROW(TLanguage(255), ERangeError);
}

TEST_F(LanguagesTest, CompareOrdersByTheLanguagesWeights) {
  // Language, a, b, expected Compare(a, b); Compare(b, a) must be its negation.
  struct TCase {
    uint8_t Language;
    std::string A, B;
    int Expected;
  } cases[] = {
      {LangBulgarian, "\xE1\xEE\xE3", "\xC1\xEE\xE3", 0},       // бог / Бог
      {LangBulgarian, "\xE1\xEE\xE3", "\xE1\xEE\xE3\xE0", -1},  // бог / бога
      {LangBulgarian, "", "\xE0", -1},                          // empty first
      {LangBulgarian, "", "", 0},                               //
      {LangBulgarian, "zebra", "\xE0\xE1", -1},                 // z before а
      {LangBulgarian, "Zebra", "\xC0", -1},                     // Latin before Cyrillic
      {LangBulgarian, "\xFA", "\xFC", -1},                      // ъ before ь
      {LangBulgarian, "\xFC", "\xFE", -1},                      // ь before ю
      {LangBulgarian, "\xDA", "\xFE", -1},                      // Ъ before ю
      {LangBulgarian, "Apple", "apricot", -1},                  // Latin ignores case
      {LangBulgarian, "B", "a", 1},                             //
      {LangBulgarian, "1", "a", -1},                            // others by their code
      {LangMacedonian, "\xE4", "\x83", -1},                     // д before ѓ
      {LangMacedonian, "\x83", "\xE5", -1},                     // ѓ before е
      {LangMacedonian, "\x81", "\xE5", -1},                     // Ѓ before е
      {LangSerbian, "\x9E", "\xF3", -1},                        // ћ before у
      {LangEnglish, "Zion", "abba", 1},                         // Z after a
      {LangEnglish, "zion", "ABBA", 1},                         //
      {LangEnglish, "Word", "word", 0},                         //
      {LangRomanian, "\xE2", "b", -1},                          // â before b
      {LangRomanian, "y", "z", -1},                             // y, not Romanian, by code
      {LangRomanian, "Y", "a", -1},                             // ... and before every letter
      {LangGerman, "\xDF", "t", -1},                            // ß before t
      {LangGerman, "s", "\xDF", -1},                            // after s
      {LangGreek, "\xD2", "\xF2", 0},                           // 0xD2 partners ς
      {LangGreek, "\xF3", "\xD3", 0},                           // σ Σ
  };
  for (const TCase& c : cases) {
    TLanguage language(c.Language);
    EXPECT_EQ(language.Compare(c.A, c.B), c.Expected) << c.A << " / " << c.B;
    EXPECT_EQ(language.Compare(c.B, c.A), -c.Expected) << c.B << " / " << c.A;
  }
}

TEST_F(LanguagesTest, BulgarianStandardLayoutTranslatesUsKeys) {
  TLanguage bulgarian(LangBulgarian);
  EXPECT_EQ(Translated(bulgarian, 'w'), '\xF3');  // у
  EXPECT_EQ(Translated(bulgarian, '\\'), '(');
  EXPECT_EQ(Translated(bulgarian, 'q'), ',');
  EXPECT_EQ(Translated(bulgarian, 'W'), '\xD3');  // У
  EXPECT_EQ(Translated(bulgarian, '?'), '\xC1');  // Б, the last key
  EXPECT_EQ(Translated(bulgarian, '`'), '`');     // the first key
  EXPECT_EQ(Translated(bulgarian, ' '), ' ');     // outside the key block
  EXPECT_EQ(Translated(bulgarian, '\xE0'), '\xE0');
  // A German keyboard is not the language's own either.
  EXPECT_EQ(Translated(bulgarian, 'w', 0x04070407), '\xF3');
}

TEST_F(LanguagesTest, FoneticCyrSelectsTheBulgarianPhoneticLayout) {
  TLanguage bulgarian(LangBulgarian);
  EXPECT_FALSE(TLanguage::FoneticCyr());
  TLanguage::SetFoneticCyr(true);
  EXPECT_EQ(Translated(bulgarian, 'w'), '\xE2');  // в
  EXPECT_EQ(Translated(bulgarian, '`'), '\xFE');  // ю
  EXPECT_EQ(Translated(bulgarian, '\\'), '\\');
  // Other Cyrillic languages keep their own layouts.
  EXPECT_EQ(Translated(TLanguage(LangRussian), 'q'), '\xE9');  // й
  TLanguage::SetFoneticCyr(false);
  EXPECT_EQ(Translated(bulgarian, 'w'), '\xF3');
}

TEST_F(LanguagesTest, ActiveLayoutOfTheLanguageChangesNothing) {
  for (uint8_t no = 0; no < LanguageCount; ++no) {
    TLanguage language(no);
    for (char c : Reference)
      EXPECT_EQ(Translated(language, c, language.LayoutId()), c) << int{no} << ' ' << c;
  }
  TLanguage russian(LangRussian);
  EXPECT_EQ(Translated(russian, 'q', 0x04190419), 'q');
  EXPECT_EQ(Translated(russian, 'q', LayoutUsEnglish), '\xE9');
}

TEST_F(LanguagesTest, EnglishAndLatinNeverTranslate) {
  for (uint8_t no : {LangEnglish, LangLatin}) {
    TLanguage language(no);
    for (uint32_t active : {0x04020402u, 0x04190419u, 0u})
      for (char c : Reference)
        EXPECT_EQ(Translated(language, c, active), c);
  }
}

TEST_F(LanguagesTest, LayoutsKeepLetterKeysAlignedWithTheirShiftedPartners) {
  // On every letter key of the US block the shifted key gives the case partner of the unshifted
  // one; a character dropped or doubled in a layout string shifts this apart. The Greek w key
  // is the one exception (ς, Σ).
  const uint32_t nonNative = 0x00000000;
  for (bool phonetic : {false, true}) {
    TLanguage::SetFoneticCyr(phonetic);
    for (uint8_t no = 0; no < LanguageCount; ++no) {
      TLanguage language(no);
      const std::string& alphabet = language.Alphabet();
      const size_t n = alphabet.size() / 2;
      int checked = 0;
      for (size_t p = 0; p < 47; ++p) {
        if (Reference[p] < 'a' || Reference[p] > 'z') continue;
        const char lower = Translated(language, Reference[p], nonNative);
        const char upper = Translated(language, Reference[p + 47], nonNative);
        if (!language.LowerLetters()[static_cast<uint8_t>(lower)] ||
            (no == LangGreek && lower == '\xF2'))
          continue;
        const size_t k = alphabet.find(lower);
        EXPECT_EQ(upper, alphabet[n + k]) << int{no} << " key " << Reference[p];
        ++checked;
      }
      EXPECT_GE(checked, 24) << int{no};
    }
  }
}

TEST_F(LanguagesTest, LayoutsMatchTheirKeysForEveryLanguage) {
  // Spot checks of each layout, including the keys outside the letters.
  struct TCase {
    uint8_t Language;
    char Key, Expected;
  } cases[] = {
      {LangBulgarian, '=', '.'},     {LangBulgarian, '@', '?'},     {LangBulgarian, '#', '+'},
      {LangBulgarian, '^', '='},     {LangBulgarian, '|', ')'},     {LangBulgarian, '$', '"'},
      {LangBulgarian, '*', '/'},     {LangBulgarian, '(', '_'},     {LangBulgarian, ')', '\xB9'},
      {LangBulgarian, '_', '\xB2'},  {LangBulgarian, '+', 'V'},     {LangBulgarian, '}', '\xA7'},
      {LangMacedonian, '@', '\x84'}, {LangMacedonian, '^', '\x91'}, {LangMacedonian, ']', '\x83'},
      {LangMacedonian, '<', ';'},    {LangSerbian, ']', '\x90'},    {LangSerbian, '/', '-'},
      {LangSerbian, '\'', '\x9E'},   {LangRussian, '`', '\xB8'},    {LangRussian, '~', '\xA8'},
      {LangRussian, '#', '\xB9'},    {LangRussian, '/', '.'},       {LangRussian, '?', ','},
      {LangRomanian, '`', ']'},      {LangRomanian, '\\', '\xE2'},  {LangRomanian, ';', '\xBA'},
      {LangRomanian, '\'', '\xFE'},  {LangRomanian, '$', '\xA4'},   {LangRomanian, 'y', 'z'},
      {LangGreek, 'q', ';'},         {LangGreek, 'Q', ':'},         {LangGreek, ';', '\xB4'},
      {LangGreek, ':', '\xA8'},      {LangGreek, 'W', '\xD3'},      {LangGerman, '-', '\xDF'},
      {LangSerbian, 'q', '\x9A'},    {LangSerbian, '\\', '\xE6'},   {LangSerbian, 'W', '\x8C'},
      {LangGerman, '[', '\xFC'},     {LangGerman, '{', '\xDC'},     {LangGerman, '"', '\xC4'},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Translated(TLanguage(c.Language), c.Key), c.Expected)
        << int{c.Language} << " key " << c.Key;
}
