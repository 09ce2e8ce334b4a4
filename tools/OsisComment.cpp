// SPDX-License-Identifier: GPL-2.0-or-later
#include "OsisComment.h"

#include <cstdint>

#include "CodePages.h"

namespace {

// Only the four ASCII blanks count; other whitespace characters stay part of the text.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A character of a note: NUL, which no note holds, counts among those without a UTF-8 form.
void AppendCharacter(std::string& out, uint32_t c) {
  // A NUL reaching here, from "&#0;" or a Latin-1 zero byte, is written as U+FFFD.
  AppendUtf8(out, c == 0 ? U'\uFFFD' : static_cast<char32_t>(c));
}

// Text between tags with its entities decoded; an '&' that starts no known entity stays.
void AppendDecoded(std::string& out, std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    // Only an '&' triggers the search for ';'. Every other byte is copied unchanged.
    const size_t end = s[i] == '&' ? s.find(';', i) : std::string_view::npos;
    // A ';' more than 10 bytes after the '&' means no entity: the '&' is copied and the rest is
    // scanned as text.
    if (end == std::string_view::npos || end - i > 10) {
      out += s[i++];
      continue;
    }
    const std::string_view name = s.substr(i + 1, end - i - 1);
    uint32_t code = 0;
    bool ok = true;
    if (name == "amp")
      code = '&';
    else if (name == "lt")
      code = '<';
    else if (name == "gt")
      code = '>';
    else if (name == "quot")
      code = '"';
    else if (name == "apos")
      code = '\'';
    else if (name == "nbsp")
      code = ' ';
    else if (name.size() > 1 && name[0] == '#') {
      // "&#x41;" gives 65 and "&#65;" gives 65 too. Any character that is not a digit of the
      // chosen base makes the entity invalid.
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      ok = !digits.empty();
      for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) ok = false;
        if (ok) code = code * (hex ? 16 : 10) + static_cast<uint32_t>(d);
      }
    } else {
      ok = false;
    }
    // An entity that fails to decode leaves its '&' and continues one byte later, so the name is
    // copied as plain text.
    if (!ok) {
      out += s[i++];
      continue;
    }
    AppendCharacter(out, code);
    i = end + 1;
  }
}

std::string TagName(std::string_view body) {
  // A leading '/' of an end tag is skipped. The name stops at a blank or '/', so "lb/" gives "lb".
  size_t i = body.empty() || body[0] != '/' ? 0 : 1;
  std::string name;
  while (i < body.size() && !IsSpace(body[i]) && body[i] != '/')
    name += body[i++];
  return name;
}

bool HasAttribute(std::string_view body, std::string_view name) {
  // A match counts only with a blank before it and '=' right after, so "eID" inside a longer name,
  // or "eID =", is not taken.
  for (size_t at = body.find(name); at != std::string_view::npos; at = body.find(name, at + 1))
    if (at > 0 && IsSpace(body[at - 1]) && at + name.size() < body.size() &&
        body[at + name.size()] == '=')
      return true;
  return false;
}

bool HasType(std::string_view body, std::string_view type) {
  // Matches only a double-quoted value; type='line' is not recognised.
  std::string key = "type=\"";  // appended: g++ 12 warns falsely (-Wrestrict) on concatenation
  key += type;
  key += '"';
  return body.find(key) != std::string_view::npos;
}

}  // namespace

// Two passes: tags are first turned into newline, parenthesis and blank marks in `out`, then each
// line is tidied and empty lines are dropped.
std::string OsisCommentToText(std::string_view osis) {
  std::string out;
  for (size_t i = 0; i < osis.size();) {
    if (osis[i] != '<') {
      const size_t end = osis.find('<', i);
      const size_t stop = end == std::string_view::npos ? osis.size() : end;
      AppendDecoded(out, osis.substr(i, stop - i));
      i = stop;
      continue;
    }
    const size_t end = osis.find('>', i + 1);
    if (end == std::string_view::npos) break;  // a tag cut off: the rest is no text
    const std::string_view body = osis.substr(i + 1, end - i - 1);
    i = end + 1;
    // Comments, declarations and processing instructions end at the first '>' and add nothing.
    if (body.empty() || body[0] == '!' || body[0] == '?') continue;
    const std::string name = TagName(body);
    const bool closing = body[0] == '/';
    // Both the start and the end of these elements break the line; the empty lines this produces
    // are dropped by flush.
    if (name == "lb" || name == "p" || name == "title" || name == "item" || name == "list" ||
        name == "row" || name == "lg" || name == "l") {
      out += '\n';
    } else if (name == "div") {
      // A paragraph's start, not its end, begins a line.
      if (!closing && !HasAttribute(body, "eID")) out += '\n';
    } else if (name == "milestone") {
      if (HasType(body, "line") || HasType(body, "x-p") || HasType(body, "pilcrow")) out += '\n';
    } else if (name == "note") {
      // The blank before "(" is removed again when it falls at a line start; the one after it is
      // removed in flush.
      out += closing ? ")" : " (";
    } else if (name == "cell") {
      out += ' ';
    }
  }

  // Blanks tidied line by line; empty lines dropped.
  std::string text, line;
  // Blanks are collapsed to one, leading and trailing blanks removed, and a non-empty result is
  // joined to `text` with LF.
  auto flush = [&] {
    std::string tidy;
    for (char c : line) {
      // Nothing is added while tidy is empty or ends in a blank, which drops leading blanks and
      // collapses runs.
      if (IsSpace(c) && (tidy.empty() || tidy.back() == ' ')) continue;
      tidy += IsSpace(c) ? ' ' : c;
    }
    while (!tidy.empty() && tidy.back() == ' ')
      tidy.pop_back();
    // A note's opening parenthesis keeps no blank after it.
    for (size_t at = tidy.find("( "); at != std::string::npos; at = tidy.find("( ", at))
      tidy.erase(at + 1, 1);
    if (!tidy.empty()) {
      if (!text.empty()) text += '\n';
      text += tidy;
    }
    line.clear();
  };
  for (char c : out) {
    if (c == '\n')
      flush();
    else
      line += c;
  }
  flush();
  return text;
}

// Each byte is its own code point, so bytes 0x80 to 0xFF become two-byte sequences; byte 0 becomes
// U+FFFD.
std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    AppendCharacter(out, static_cast<uint8_t>(c));
  return out;
}

// Lead bytes C0, C1, F5 to FF and stray continuation bytes get length 0 and are replaced. Each bad
// byte costs one U+FFFD and scanning resumes at the next byte, so E2 82 41 gives U+FFFD U+FFFD A.
std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    size_t length = 0;
    uint32_t code = 0;
    if (b < 0x80) {
      length = 1;
      code = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      code = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      code = b & 0x07;
    }
    // A sequence running past the end of the text fails here, before any byte beyond it is read.
    bool ok = length > 0 && i + length <= text.size();
    for (size_t k = 1; ok && k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not well formed either.
    if (ok &&
        ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
         (code >= 0xD800 && code <= 0xDFFF)))
      ok = false;
    if (!ok) {
      AppendCharacter(out, 0xFFFD);
      ++i;
      continue;
    }
    // A well-formed sequence is copied as its original bytes.
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}
