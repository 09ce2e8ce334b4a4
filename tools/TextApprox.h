// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// UTF-8 text to the 8-bit code page of a version or dictionary, approximating what the code page
// lacks instead of losing it: accents it cannot show are dropped (keeping an acute or diaeresis
// when the code page has the letter with it, so polytonic Greek becomes monotonic), Romanian
// comma-below letters become their cedilla forms, and letters of other scripts are transliterated
// to Latin. Only what none of that reaches becomes '?'. Uses ICU.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "CodePages.h"

class TCodePageText {
 public:
  explicit TCodePageText(TCodePage codePage);
  ~TCodePageText();
  TCodePageText(const TCodePageText&) = delete;
  TCodePageText& operator=(const TCodePageText&) = delete;

  // The bytes of `utf8` in the code page. Malformed UTF-8 bytes become '?'.
  std::string Convert(std::string_view utf8);

  // Characters converted so far that the code page lacks: approximated, and of those the ones
  // that became '?'.
  size_t Approximated() const { return approximated_; }
  size_t Unknown() const { return unknown_; }
  // The characters that became '?', with their counts, as "U+05BE x20, U+00B4 x3" (most frequent
  // first, at most `limit`); empty when there were none.
  std::string UnknownSummary(size_t limit = 8) const;

 private:
  std::string Approximate(char32_t c);
  bool Encode(std::u32string_view text, std::string& out) const;

  TCodePage codePage_;
  std::unordered_map<char32_t, char> bytes_;         // code point -> byte of the code page
  std::unordered_map<char32_t, std::string> cache_;  // approximations made so far
  struct TIcu;
  std::unique_ptr<TIcu> icu_;
  std::unordered_map<char32_t, size_t> unknownChars_;
  size_t approximated_ = 0;
  size_t unknown_ = 0;
};

// Upper case of UTF-8 text by Unicode's rules (for the divine name).
std::string Utf8ToUpper(std::string_view utf8);
