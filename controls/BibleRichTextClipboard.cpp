// SPDX-License-Identifier: GPL-2.0-or-later
// The texts a copy of the verse text view puts on the clipboard: 8-bit, RTF and UTF-16.

#include <algorithm>
#include <string>

#include "BibleRichText.h"
#include "CaseFunctions.h"

namespace {

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

// The RTF font-table entry of a font: "\fswiss\fcharset204 Verdana;".
std::string FontEntry(const TFontSpec& font) {
  return "\\fswiss\\fcharset" + std::to_string(font.Charset) + " " + font.Name + ";";
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return ToLower1251(a) < ToLower1251(b);
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return ToLower1251(a) == ToLower1251(b);
}

// LF dropped, CR as "\par ", bytes from 0x80 on as "\'hh"; braces stay, so a footnote's braces
// open and close an RTF group ("\" cannot occur: it is the bold mark).
std::string RtfEscape(std::string_view t) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(t.size());
  for (char c : t) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n') continue;
    if (c == '\r') {
      out += "\\par ";
    } else if (b >= 0x80) {
      out += "\\'";
      out += hex[b >> 4];
      out += hex[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

char16_t Romanian238(unsigned char b) {
  switch (b) {
    case 0xAA:
      return u'\u0218';  // Ș
    case 0xBA:
      return u'\u0219';  // ș
    case 0xDE:
      return u'\u021A';  // Ț
    case 0xFE:
      return u'\u021B';  // ț
    default:
      return static_cast<char16_t>(CodePageChar(b, TCodePage::Windows1250));
  }
}

}  // namespace

EUnknownCharset::EUnknownCharset(int charset)
    : EOrvellaError("Unknown charset " + std::to_string(charset)) {}

std::u16string CharsetToUtf16(std::string_view text, int charset) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    switch (charset) {
      case GREEK_CHARSET:
        out += static_cast<char16_t>(CodePageChar(b, TCodePage::Windows1253));
        break;
      case RUSSIAN_CHARSET:
        out += static_cast<char16_t>(CodePageChar(b, TCodePage::Windows1251));
        break;
      case ANSI_CHARSET:
        out += static_cast<char16_t>(CodePageChar(b, TCodePage::Windows1252));
        break;
      case EASTEUROPE_CHARSET:
        out += b <= 0x80 ? static_cast<char16_t>(b) : Romanian238(b);
        break;
      default:
        if (b > 0x80) throw EUnknownCharset(charset);
        out += static_cast<char16_t>(b);
    }
  }
  return out;
}

void TBibleRichText::BuildClipboardTexts() {
  PlainSel.clear();
  RtfSel.clear();
  UnicodeSel.clear();

  // Every fragment, selected or not, has its entry in the font table, entries that differ only in
  // case counting as one; entry i is font i + 2.
  std::vector<std::string> table;
  for (const TTextFrag& frag : Frags)
    table.push_back(FontEntry(frag.Font));
  std::sort(table.begin(), table.end());
  table.erase(std::unique(table.begin(), table.end()), table.end());
  std::stable_sort(table.begin(), table.end(), LessIgnoringCase);
  table.erase(std::unique(table.begin(), table.end(), EqualIgnoringCase), table.end());
  auto fontNumber = [&](const TFontSpec& font) {
    const std::string entry = FontEntry(font);
    const auto at = std::lower_bound(table.begin(), table.end(), entry, LessIgnoringCase);
    return static_cast<int>(at - table.begin()) + 2;
  };

  std::string plain, body;
  std::u16string unicode;
  const int end = SelStart + SelLength;
  int c = 0;
  int lastFont = -1;
  for (size_t fi = 0; fi < Frags.size() && c < end; ++fi) {
    const TTextFrag& frag = Frags[fi];
    size_t from = 0, to = frag.Text.size();
    for (size_t i = 0; i < frag.Text.size(); ++i) {
      if (IsLineBreak(frag.Text[i])) continue;
      if (c == SelStart) from = i;
      if (c == end) {
        to = i;
        break;
      }
      ++c;
    }
    if (c <= SelStart) continue;
    const std::string_view t = std::string_view(frag.Text).substr(from, to - from);
    plain += t;
    const int n = fontNumber(frag.Font);
    if (n != lastFont) body += "\\f" + std::to_string(n) + " ";
    lastFont = n;
    std::string escaped = RtfEscape(t);
    if (frag.Font.Style & fsBold) escaped = "\\b " + escaped + "\\b0 ";
    if (frag.Font.Style & fsItalic) escaped = "\\i " + escaped + "\\i0 ";
    body += escaped;
    unicode += CharsetToUtf16(t, frag.Font.Charset);
  }

  std::string rtf =
      "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}"
      "{\\f1\\froman\\fcharset2 Symbol;}";
  for (size_t i = 0; i < table.size(); ++i)
    rtf += "{\\f" + std::to_string(i + 2) + table[i] + "}";
  rtf += "}" + body + "}";
  rtf += '\0';  // the terminating zero is part of the text
  PlainSel = std::move(plain);
  RtfSel = std::move(rtf);
  UnicodeSel = std::move(unicode);
}
