// SPDX-License-Identifier: GPL-2.0-or-later
#include "CodePages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// These are the four code pages every round-trip test walks through.
const TCodePage kAll[] = {TCodePage::Windows1250, TCodePage::Windows1251, TCodePage::Windows1252,
                          TCodePage::Windows1253};

// Bytes each code page leaves undefined.
std::set<int> Undefined(TCodePage codePage) {
  // These are the bytes that have no character in each page. The round-trip test expects a
  // different result for them.
  switch (codePage) {
    case TCodePage::Windows1250:
      return {0x81, 0x83, 0x88, 0x90, 0x98};
    case TCodePage::Windows1251:
      return {0x98};
    case TCodePage::Windows1252:
      return {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    case TCodePage::Windows1253:
      return {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98,
              0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xAA, 0xD2, 0xFF};
  }
  return {};
}

}  // namespace

// Each defined byte must decode and then encode back to itself. Every undefined byte decodes to
// the same three-byte sequence, which encodes to '?' rather than to the byte.
TEST(CodePagesTest, EveryDefinedByteSurvivesARoundTripThroughUtf8) {
  for (TCodePage codePage : kAll) {
    std::set<int> undefined = Undefined(codePage);
    for (int b = 0; b < 256; ++b) {
      std::string byte(1, static_cast<char>(b));
      std::string utf8 = CodePageToUtf8(byte, codePage);
      if (undefined.count(b)) {
        EXPECT_EQ(utf8, "\xEF\xBF\xBD") << static_cast<int>(codePage) << " byte " << b;
        EXPECT_EQ(Utf8ToCodePage(utf8, codePage), "?");
      } else {
        EXPECT_EQ(Utf8ToCodePage(utf8, codePage), byte)
            << static_cast<int>(codePage) << " byte " << b;
      }
    }
  }
}

// Each case is checked in both directions, so the mapping is the same whichever way it is used.
TEST(CodePagesTest, LettersOfEachLanguageMapToTheirBytes) {
  struct Case {
    TCodePage CodePage;
    const char* Utf8;
    const char* Bytes;
  };
  const Case cases[] = {
      {TCodePage::Windows1251, "Глава Ѓѓ Ѕѕ Јј Џџ",
       "\xC3\xEB\xE0\xE2\xE0 \x81\x83 \xBD\xBE \xA3\xBC \x8F\x9F"},
      {TCodePage::Windows1250, "ăâîşţ ĂÂÎŞŢ äöüß",
       "\xE3\xE2\xEE\xBA\xFE \xC3\xC2\xCE\xAA\xDE \xE4\xF6\xFC\xDF"},
      {TCodePage::Windows1252, "¶ café €", "\xB6 caf\xE9 \x80"},
      {TCodePage::Windows1253, "αβγ ΑΩ ς ά", "\xE1\xE2\xE3 \xC1\xD9 \xF2 \xDC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCodePage(c.Utf8, c.CodePage), c.Bytes) << c.Utf8;
    EXPECT_EQ(CodePageToUtf8(c.Bytes, c.CodePage), c.Utf8) << c.Utf8;
  }
}

TEST(CodePagesTest, CharactersOutsideTheCodePageAndMalformedUtf8BecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCodePage("Ω", TCodePage::Windows1251), "?");
  EXPECT_EQ(Utf8ToCodePage("я", TCodePage::Windows1252), "?");
  EXPECT_EQ(Utf8ToCodePage("a\xF0\x9F\x98\x80z", TCodePage::Windows1252), "a?z");  // emoji
  EXPECT_EQ(Utf8ToCodePage("a\xC3", TCodePage::Windows1252), "a?");                // cut short
  EXPECT_EQ(Utf8ToCodePage("\xC0\x80", TCodePage::Windows1252), "??");             // overlong
  EXPECT_EQ(Utf8ToCodePage("\xED\xA0\x80", TCodePage::Windows1252), "???");        // surrogate
  EXPECT_EQ(Utf8ToCodePage("\xE2\x82x", TCodePage::Windows1252), "??x");
}

// Language numbers 0..8 each have a fixed page. CodePageFromNumber succeeds only for the supported
// pages, so 1254 and 65001 fail.
TEST(CodePagesTest, LanguagesUseTheirCodePages) {
  const TCodePage expected[] = {
      TCodePage::Windows1251, TCodePage::Windows1251, TCodePage::Windows1251,
      TCodePage::Windows1251, TCodePage::Windows1250, TCodePage::Windows1252,
      TCodePage::Windows1253, TCodePage::Windows1252, TCodePage::Windows1250};
  for (int language = 0; language < 9; ++language)
    EXPECT_EQ(LanguageCodePage(language), expected[language]) << language;
  TCodePage codePage;
  EXPECT_TRUE(CodePageFromNumber(1253, codePage));
  EXPECT_EQ(codePage, TCodePage::Windows1253);
  EXPECT_FALSE(CodePageFromNumber(1254, codePage));
  EXPECT_FALSE(CodePageFromNumber(65001, codePage));
}

// Charsets 161, 204, 238 and 0 each select their own page. Others, such as 1 and -7, fall back to
// Windows-1251.
TEST(CodePagesTest, FontCharacterSetsDrawInTheirCodePages) {
  const struct {
    int Charset;
    TCodePage CodePage;
  } sets[] = {{161, TCodePage::Windows1253}, {204, TCodePage::Windows1251},
              {238, TCodePage::Windows1250}, {0, TCodePage::Windows1252},
              {1, TCodePage::Windows1251},   {-7, TCodePage::Windows1251}};
  for (const auto& s : sets)
    EXPECT_EQ(CharsetCodePage(s.Charset), s.CodePage) << s.Charset;
}
