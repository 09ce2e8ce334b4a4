// SPDX-License-Identifier: GPL-2.0-or-later
#include "ClipbrdRoutines.h"

#include <gtest/gtest.h>

#include <string>

// Each case pairs UTF-16 text with the single bytes WideTo8Bit must give for it, across Cyrillic,
// Greek and Latin letters. An embedded zero unit is passed through as a zero byte.
TEST(ClipbrdRoutinesTest, TextsOfEachCodePageBecomeItsBytes) {
  struct TCase {
    std::u16string Text;
    std::string Bytes;
  };
  const TCase cases[] = {
      {u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя",
       [] {
         std::string s;
         for (int b = 0xC0; b <= 0xFF; ++b)
           s += static_cast<char>(b);
         return s;
       }()},
      {u"Битие Ђорђе Ћирилица Љубав Њива Џеп ѓ ќ ѕ ј Ё Є І № – „“",
       "\xC1\xE8\xF2\xE8\xE5\x20\x80\xEE\xF0\x90\xE5\x20\x8E\xE8\xF0\xE8\xEB\xE8\xF6\xE0\x20\x8A"
       "\xF3\xE1\xE0\xE2\x20\x8C\xE8\xE2\xE0\x20\x8F\xE5\xEF\x20\x83\x20\x9D\x20\xBE\x20\xBC\x20"
       "\xA8\x20\xAA\x20\xB2\x20\xB9\x20\x96\x20\x84\x93"},
      {u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΪΫάέήίΰαβγδεζηθικλμνξοπρςστυφχψωϊϋόύώ",
       "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD3\xD4\xD5\xD6\xD7"
       "\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED"
       "\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE"},
      {u"Müller señor Ångström ©½ ÿ",
       "\x4D\xFC\x6C\x6C\x65\x72\x20\x73\x65\xF1\x6F\x72\x20\xC5\x6E\x67\x73\x74\x72\xF6\x6D\x20"
       "\xA9\xBD\x20\xFF"},
      {u"ăşţŞŢ", "\xE3\xBA\xFE\xAA\xDE"},  // Windows-1250
      {u"’‘”—…†", "\x92\x91\x94\x97\x85\x86"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(WideTo8Bit(c.Text), c.Bytes);
  EXPECT_EQ(WideTo8Bit(u"Ђ"), "\x80");
  EXPECT_EQ(WideTo8Bit(u"Ћ"), "\x8E");
}

// The byte order mark becomes a blank. Any other unit not in the table becomes one '?', so a
// surrogate pair gives two.
TEST(ClipbrdRoutinesTest, ByteOrderMarkIsABlankAndUnlistedUnitsAreQuestionMarks) {
  EXPECT_EQ(WideTo8Bit(u"\uFEFFМт"), " \xCC\xF2");
  // Letters the table leaves out, Romanian comma-below letters, accented Greek capitals, other
  // scripts, and each half of a surrogate pair: one "?" per code unit.
  EXPECT_EQ(WideTo8Bit(u"ĂЇЎёєіїўȘțΆΏ中•"), std::string(14, '?'));
  EXPECT_EQ(WideTo8Bit(u"😀"), "??");
}

// The block size counts the units plus a closing zero, at 2 bytes each: 49 units give 100 and 50
// give 102. Text is taken only from a block of at most 100 bytes. A larger block gives an empty
// result and does not fall back to AnsiText.
TEST(ClipbrdRoutinesTest, UnicodeTextIsReadOnlyFromBlocksOfAtMostOneHundredBytes) {
  std::u16string fits(49, u'Я');  // 49 units + zero = 100 bytes
  std::u16string tooLong(50, u'Я');
  ASSERT_EQ(ClipboardTextBlockSize(fits.size()), 100u);
  ASSERT_EQ(ClipboardTextBlockSize(tooLong.size()), 102u);

  TClipboardContent content;
  content.WideText = fits;
  content.WideBlockSize = ClipboardTextBlockSize(fits.size());
  EXPECT_EQ(ReadClipboardText(content), std::string(49, '\xDF'));

  content.WideText = tooLong;
  content.WideBlockSize = ClipboardTextBlockSize(tooLong.size());
  content.AnsiText = "Jn 3:16";  // not consulted when there is Unicode text
  EXPECT_EQ(ReadClipboardText(content), "");
}

// Reading stops at the first zero unit. A 6-byte block holds only 3 units, so "Мт 5:3" is cut to
// its first three characters.
TEST(ClipbrdRoutinesTest, UnicodeTextEndsAtItsFirstZeroAndWithinItsBlock) {
  TClipboardContent content;
  content.WideText = std::u16string(u"Мт 5:3\0tail", 11);
  content.WideBlockSize = 100;
  EXPECT_EQ(ReadClipboardText(content), "\xCC\xF2 5:3");

  content.WideText = u"Мт 5:3";
  content.WideBlockSize = 6;  // a block too small for the text it claims to hold
  EXPECT_EQ(ReadClipboardText(content), "\xCC\xF2 ");
}

// Text of 20 characters is accepted, while 21 gives an empty result, as does content with no text
// at all.
TEST(ClipbrdRoutinesTest, EightBitTextIsReadUpToTwentyCharacters) {
  TClipboardContent content;
  content.AnsiText = std::string(20, 'x');
  EXPECT_EQ(ReadClipboardText(content), std::string(20, 'x'));
  content.AnsiText = std::string(21, 'x');
  EXPECT_EQ(ReadClipboardText(content), "");
  EXPECT_EQ(ReadClipboardText(TClipboardContent{}), "");
}
