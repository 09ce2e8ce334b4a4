// SPDX-License-Identifier: GPL-2.0-or-later
#include "TextApprox.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

// Characters whose nearest form in the code pages is a different code point, not a
// decomposition. None of them may give a mark of the verse text (< > ( ) | \ { } ~).
struct TReplacement {
  char32_t From;
  std::u32string_view To;
};
// clang-format off
constexpr TReplacement kReplacements[] = {
    {U'\u0218', U"\u015E"},  // Romanian S with comma below -> with cedilla
    {U'\u0219', U"\u015F"},  // s with comma below -> with cedilla
    {U'\u021A', U"\u0162"},  // T with comma below -> with cedilla
    {U'\u021B', U"\u0163"},  // t with comma below -> with cedilla
    {U'\u02BC', U"'"},       // modifier letter apostrophe
    {U'\u02BB', U"'"},       // modifier letter turned comma
    {U'\u02BD', U"'"},       // modifier letter reversed comma
    {U'\u02B9', U"'"},       // modifier letter prime
    {U'\u02CA', U"'"},       // modifier letter acute
    {U'\u00B4', U"'"},       // an acute accent standing for an apostrophe
    {U'\u2019', U"'"},       // right single quotation mark
    {U'\u2192', U"-"},       // arrows: '<' and '>' are marks
    {U'\u2190', U"-"},
    {U'\u2010', U"-"},       // hyphens and the minus sign
    {U'\u2011', U"-"},
    {U'\u2012', U"-"},
    {U'\u2212', U"-"},
    {U'\u2002', U" "},       // en, em and thin spaces
    {U'\u2003', U" "},
    {U'\u2009', U" "},
    {U'\u200B', U""},        // zero-width space
    {U'\uFEFF', U""},        // byte order mark
    {U'\u05BE', U"-"},       // Hebrew maqaf
    {U'\u05C0', U" "},       // Hebrew paseq
    {U'\u05C3', U":"},       // Hebrew sof pasuq
    {U'\u03DB', U"st"},      // Greek stigma
    {U'\u0387', U"\u00B7"},  // Greek ano teleia -> middle dot
    {U'\u037E', U";"},       // Greek question mark
};
// clang-format on

// Decodes one UTF-8 sequence at `i`; U+FFFD for a malformed one (one byte consumed).
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  int length = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    c = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<size_t>(length) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < length; ++k) {
    const uint8_t b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(length);
  return c;
}

std::u32string ToU32(const icu::UnicodeString& text) {
  std::u32string out;
  for (int32_t k = 0; k < text.length();) {
    const UChar32 c = text.char32At(k);
    out += static_cast<char32_t>(c);
    k += U16_LENGTH(c);
  }
  return out;
}

}  // namespace

struct TCodePageText::TIcu {
  const icu::Normalizer2* Nfd = nullptr;
  const icu::Normalizer2* Nfc = nullptr;
  std::unique_ptr<icu::Transliterator> ToLatin;
};

TCodePageText::TCodePageText(TCodePage codePage) : codePage_(codePage), icu_(new TIcu) {
  for (int b = 0; b < 256; ++b) {
    const char32_t c = CodePageChar(static_cast<unsigned char>(b), codePage);
    if (c != 0xFFFD) bytes_.emplace(c, static_cast<char>(b));
  }
  UErrorCode status = U_ZERO_ERROR;
  icu_->Nfd = icu::Normalizer2::getNFDInstance(status);
  icu_->Nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) icu_->Nfd = icu_->Nfc = nullptr;
  status = U_ZERO_ERROR;
  icu_->ToLatin.reset(
      icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
  if (U_FAILURE(status)) icu_->ToLatin.reset();
}

TCodePageText::~TCodePageText() = default;

bool TCodePageText::Encode(std::u32string_view text, std::string& out) const {
  std::string bytes;
  for (char32_t c : text) {
    auto it = bytes_.find(c);
    if (it == bytes_.end()) return false;
    bytes += it->second;
  }
  out = bytes;
  return true;
}

std::string TCodePageText::Approximate(char32_t c) {
  std::string out;
  for (const TReplacement& r : kReplacements)
    if (r.From == c && Encode(r.To, out)) return out;
  if (icu_->Nfd != nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed =
        icu_->Nfd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
    if (U_SUCCESS(status)) {
      // The base letters with, first, the acute and diaeresis kept (recomposed), then bare.
      std::u32string base, kept;
      for (char32_t d : ToU32(decomposed)) {
        if (u_charType(static_cast<UChar32>(d)) == U_NON_SPACING_MARK) {
          if (d == U'\u0301' || d == U'\u0308') kept += d;
          continue;
        }
        base += d;
        kept += d;
      }
      icu::UnicodeString keptText;
      for (char32_t d : kept)
        keptText.append(static_cast<UChar32>(d));
      const icu::UnicodeString composed = icu_->Nfc->normalize(keptText, status);
      if (U_SUCCESS(status) && Encode(ToU32(composed), out)) return out;
      if (!base.empty() && Encode(base, out)) return out;
    }
  }
  if (icu_->ToLatin) {
    icu::UnicodeString text(static_cast<UChar32>(c));
    icu_->ToLatin->transliterate(text);
    const std::u32string latin = ToU32(text);
    if (latin != std::u32string(1, c)) {
      std::string bytes;
      for (char32_t d : latin) {
        auto it = bytes_.find(d);
        if (it != bytes_.end()) {
          bytes += it->second;
          continue;
        }
        if (u_charType(static_cast<UChar32>(d)) == U_NON_SPACING_MARK) continue;
        bytes.clear();
        break;
      }
      if (!bytes.empty() || latin.empty()) return bytes;
    }
  }
  ++unknown_;
  return "?";
}

std::string TCodePageText::Convert(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const uint8_t b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const char32_t c = DecodeUtf8(utf8, i);
    auto direct = bytes_.find(c);
    if (direct != bytes_.end() && c != 0xFFFD) {
      out += direct->second;
      continue;
    }
    ++approximated_;
    if (c == 0xFFFD) {
      ++unknown_;
      ++unknownChars_[c];
      out += '?';
      continue;
    }
    auto cached = cache_.find(c);
    if (cached == cache_.end()) {
      const size_t unknownBefore = unknown_;
      cached = cache_.emplace(c, Approximate(c)).first;
      unknown_ = unknownBefore;  // counted below, for every occurrence alike
    }
    if (cached->second == "?") {
      ++unknown_;
      ++unknownChars_[c];
    }
    out += cached->second;
  }
  return out;
}

std::string Utf8ToUpper(std::string_view utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  text.toUpper();
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string TCodePageText::UnknownSummary(size_t limit) const {
  std::vector<std::pair<char32_t, size_t>> chars(unknownChars_.begin(), unknownChars_.end());
  std::sort(chars.begin(), chars.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::string text;
  for (size_t k = 0; k < chars.size() && k < limit; ++k) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(chars[k].first));
    if (!text.empty()) text += ", ";
    text += std::string(code) + " x" + std::to_string(chars[k].second);
  }
  if (chars.size() > limit) text += ", ...";
  return text;
}
