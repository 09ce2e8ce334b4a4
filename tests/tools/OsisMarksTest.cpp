// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "CodePages.h"
#include "OsisMarks.h"
#include "TextApprox.h"

// Each fragment is converted twice, once with StrongNumbers on and once with the default options,
// so each row shows what the option changes.
TEST(OsisMarksTest, MarkupBecomesTheMarksOfTheVerseText) {
  struct TCase {
    const char* Osis;
    const char* Strongs;  // with StrongNumbers (Old Testament)
    const char* Plain;    // without
  };
  // Strong's lemmas become numbers in angle brackets after the word (before the next word for an
  // empty w element), with Hebrew padded to five digits, and morphology is kept in parentheses
  // only when numbers are on; that is why literal parentheses turn into square brackets only in
  // the numbered form. Angle brackets and braces from the text always become square brackets.
  // transChange is wrapped in '|', a psalm title in backslashes, and other titles are dropped.
  // Footnotes go in braces and cross-reference notes leave no text.
  const TCase cases[] = {
      {"<w lemma=\"strong:H7225 strong:H0853\" morph=\"strongMorph:TH8804\">word</w>.",
       "word <07225> <00853> (8804).", "word."},
      {"<w lemma=\"strong:G25\" morph=\"robinson:V-AAI-3S\">loved</w>", "loved <25> (V-AAI-3S)",
       "loved"},
      {"<w lemma=\"strong:1254a\"/>created", "<01254> created", "created"},
      {"<w lemma=\"lemma.TR:logos\">word</w>", "word", "word"},
      {"a (b) c &lt;d&gt; {e} x\\y|z~", "a [b] c [d] [e] x/y/z-", "a (b) c [d] [e] x/y/z-"},
      {"<transChange type=\"added\">it <hi type=\"italic\">was</hi></transChange> good",
       "|it was| good", "|it was| good"},
      {"<title type=\"psalm\">A Psalm</title>LORD", "\\A Psalm\\ LORD", "\\A Psalm\\ LORD"},
      {"<title>ALEPH</title>Blessed", "Blessed", "Blessed"},
      {"<divineName>Lord</divineName> God", "LORD God", "LORD God"},
      {"end.<note placement=\"foot\"><reference type=\"annotateRef\">1.4 </reference>Heb. "
       "<w lemma=\"strong:H1\">between</w> (them)</note> next",
       "end. {Heb. between [them]} next", "end. {Heb. between (them)} next"},
      {"x<note type=\"crossReference\"><reference osisRef=\"Gen.1.1\">Gen 1:1</reference></note>",
       "x", "x"},
      {"<div type=\"x-milestone\" subType=\"x-preverse\" sID=\"pv1\"/><div sID=\"p4\" "
       "type=\"x-p\"/>And",
       "\xC2\xB6"
       "And",
       "\xC2\xB6"
       "And"},
      {"And<div eID=\"p4\" type=\"x-p\"/> then<lb type=\"x-p\"/>more", "And then more",
       "And then more"},
      {"\xC2\xB6 And it was \xC2\xB6 so",
       "\xC2\xB6"
       "And it was so",
       "\xC2\xB6"
       "And it was so"},
      {"<q marker=\"&#8220;\" who=\"Jesus\">Come</q>",
       "\xE2\x80\x9C"
       "Come",
       "\xE2\x80\x9C"
       "Come"},
      {"<l>line one</l><l>line two</l>", "line one line two", "line one line two"},
      {"the {note} <note>The \\nd LORD\\+nd* my banner</note>", "the [note] {The LORD my banner}",
       "the [note] {The LORD my banner}"},
      {"<note>The <divineName>LORD\\+nd* my banner</note>", "{The LORD my banner}",
       "{The LORD my banner}"},
      {"cut off <w lemma=\"strong:H1\"", "cut off", "cut off"},
      {"", "", ""},
  };
  for (const TCase& c : cases) {
    TOsisOptions strongs;
    strongs.StrongNumbers = true;
    EXPECT_EQ(ConvertOsisVerse(c.Osis, strongs).Text, c.Strongs) << c.Osis;
    EXPECT_EQ(ConvertOsisVerse(c.Osis, TOsisOptions{}).Text, c.Plain) << c.Osis;
  }
}

// A p element sets Paragraph. Each reference's osisRef is collected in document order, with ranges
// kept as written, even though the note itself leaves no text.
TEST(OsisMarksTest, CrossReferenceTargetsAreCollectedAndParagraphsNoted) {
  const TOsisVerse verse = ConvertOsisVerse(
      "<p>Text<note type=\"crossReference\"><reference osisRef=\"Ps.3.1\">Ps 3:1</reference>; "
      "<reference osisRef=\"Gen.1.1-Gen.1.3\">Gen 1</reference></note></p>",
      TOsisOptions{});
  EXPECT_TRUE(verse.Paragraph);
  EXPECT_EQ(verse.CrossReferences, (std::vector<std::string>{"Ps.3.1", "Gen.1.1-Gen.1.3"}));
}

// An H or G prefix decides the form: H is padded to five digits and G loses its leading zeros. For
// an unprefixed number the second argument decides, and true gives the five-digit form. A number
// that cannot be read gives an empty string.
TEST(OsisMarksTest, StrongNumbersAreWrittenAsTheTextFormShowsThem) {
  EXPECT_EQ(StrongNumberText("H7225", false), "07225");
  EXPECT_EQ(StrongNumberText("H0430", false), "00430");
  EXPECT_EQ(StrongNumberText("G0746", true), "746");
  EXPECT_EQ(StrongNumberText("G2316", true), "2316");
  EXPECT_EQ(StrongNumberText("430", true), "00430");
  EXPECT_EQ(StrongNumberText("430", false), "430");
  EXPECT_EQ(StrongNumberText("G0", false), "0");
  EXPECT_EQ(StrongNumberText("Hx", true), "");
}

// Each TCodePageText converts UTF-8 into the code page and counts the characters it had to
// replace. Unknown counts those that became '?', and those are counted as approximated too, as the
// last row's 2 and 2 show.
TEST(TextApproxTest, MissingCharactersAreApproximatedAndCounted) {
  struct TCase {
    TCodePage CodePage;
    const char* Utf8;
    const char* Expected;  // UTF-8 of the code-page bytes
    size_t Approximated, Unknown;
  };
  const TCase cases[] = {
      // Polytonic Greek keeps the acute as tonos and loses the breathings.
      {TCodePage::Windows1253,
       "\xE1\xBC\x84\xCE\xBD\xCE\xB8\xCF\x81\xCF\x89\xCF\x80\xCE\xBF\xCF\x82",
       "\xCE\xAC\xCE\xBD\xCE\xB8\xCF\x81\xCF\x89\xCF\x80\xCE\xBF\xCF\x82", 1, 0},
      // Romanian comma-below letters become the cedilla forms of Windows-1250.
      {TCodePage::Windows1250, "\xC8\x99i \xC8\x9B", "\xC5\x9Fi \xC5\xA3", 2, 0},
      // Bulgarian: и with grave loses the grave; Latin accents outside 1251 are dropped.
      {TCodePage::Windows1251, "\xD1\x9D caf\xC3\xA9", "\xD0\xB8 cafe", 2, 0},
      // Other scripts are transliterated.
      {TCodePage::Windows1252, "\xCE\xB8\xCE\xB5\xCF\x8C\xCF\x82", "theos", 4, 0},
      // Characters the code page has stay as they are.
      {TCodePage::Windows1252, "caf\xC3\xA9 \xC2\xB6", "caf\xC3\xA9 \xC2\xB6", 0, 0},
      // Nothing to approximate with: '?'.
      {TCodePage::Windows1252, "\xE2\x98\x83 \xFF", "? ?", 2, 2},
  };
  for (const TCase& c : cases) {
    TCodePageText text(c.CodePage);
    // The result is turned back into UTF-8, so the expected text can be written in UTF-8 whatever
    // the code page.
    EXPECT_EQ(CodePageToUtf8(text.Convert(c.Utf8), c.CodePage), c.Expected) << c.Utf8;
    EXPECT_EQ(text.Approximated(), c.Approximated) << c.Utf8;
    EXPECT_EQ(text.Unknown(), c.Unknown) << c.Utf8;
  }
}

// Letters outside ASCII are upper-cased as well, not only a to z.
TEST(TextApproxTest, UpperCaseFollowsUnicode) {
  EXPECT_EQ(Utf8ToUpper("Lord \xD0\xB3\xD0\xBE\xD1\x81\xD0\xBF\xD0\xBE\xD0\xB4"),
            "LORD \xD0\x93\xD0\x9E\xD0\xA1\xD0\x9F\xD0\x9E\xD0\x94");
}
