// SPDX-License-Identifier: GPL-2.0-or-later
#include "StringRoutines.h"

#include <gtest/gtest.h>

TEST(StringRoutinesTest, StripMarkupLeavesPlainWordsWithSingleSpaces) {
  const std::pair<const char*, const char*> cases[] = {
      // Strong's number and code between words, a space before a comma, '~' between words.
      {"In <H7225> the (8804) beginning , God~created", "In the beginning, God created"},
      {"word  , next", "word, next"},
      {"end .", "end."},
      {"Why ? Because !", "Why? Because!"},
      {"\\bold\\ and |italic|", "bold and italic"},
      {"\xB6Paragraph", "Paragraph"},
      {"text{note <G1> here} more", "text{note here} more"},
      {"a\r\nb\tc", "a b c"},
      {"<a~b>x", " x"},  // '~' gives a space even inside a Strong's number
      {"", ""},
  };
  for (const auto& [text, plain] : cases)
    EXPECT_EQ(StripMarkup(text), plain) << text;
}
