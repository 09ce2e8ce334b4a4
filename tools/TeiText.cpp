// SPDX-License-Identifier: GPL-2.0-or-later
#include "TeiText.h"

#include <vector>

#include "OsisMarks.h"

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Replaces the five XML entities, and nbsp with a plain space. Any other '&', including one with
// no ';' after it, is copied as is and scanning resumes just after it, so "&#233;" stays literal.
std::string Decode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] != '&') {
      out += s[i++];
      continue;
    }
    const size_t end = s.find(';', i);
    const std::string_view name =
        end == std::string_view::npos ? std::string_view() : s.substr(i + 1, end - i - 1);
    if (name == "amp")
      out += '&';
    else if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "quot")
      out += '"';
    else if (name == "apos")
      out += '\'';
    else if (name == "nbsp")
      out += ' ';
    else {
      out += '&';
      ++i;
      continue;
    }
    i = end + 1;
  }
  return out;
}

// Searches for " name=" with the leading space, so "target" does not match inside a longer
// attribute name. The value must be quoted; if the closing quote is missing, the value runs to the
// end of the tag. Returns empty when the attribute is absent or unquoted.
std::string AttributeOf(std::string_view tag, std::string_view name) {
  std::string key = " ";  // appended: g++ 12 warns falsely (-Wrestrict) on " " + string
  key += name;
  key += '=';
  const size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  size_t i = at + key.size();
  if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return {};
  const char quote = tag[i++];
  const size_t end = tag.find(quote, i);
  return Decode(tag.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
}

std::string TagName(std::string_view body) {
  // Skips the '/' of a closing tag and stops at a blank or '/', so "/p" and "lb/" give "p" and
  // "lb".
  size_t i = body.empty() || body[0] != '/' ? 0 : 1;
  std::string name;
  while (i < body.size() && !IsSpace(body[i]) && body[i] != '/')
    name += body[i++];
  return name;
}

// "StrongsHebrew:7218" -> "H07218"; "StrongsGreek:3588" -> "G3588"; empty otherwise.
std::string StrongsTarget(const std::string& target) {
  // The part before ':' must contain "Hebrew" or "Greek", and StrongNumberText must accept the
  // number; otherwise the result is empty and the reference is kept as ordinary text.
  const size_t colon = target.find(':');
  if (colon == std::string::npos) return {};
  const std::string module = target.substr(0, colon);
  const std::string number = target.substr(colon + 1);
  // The prefix goes in front by appending (g++ 12 warns falsely, -Wrestrict, on inserting).
  const bool hebrew = module.find("Hebrew") != std::string::npos;
  if (!hebrew && module.find("Greek") == std::string::npos) return {};
  const std::string text = StrongNumberText(number, hebrew);
  if (text.empty()) return {};
  std::string out(1, hebrew ? 'H' : 'G');
  out += text;
  return out;
}

}  // namespace

std::string TeiToPlainText(std::string_view tei) {
  std::string out;
  // A counter rather than a flag, so nested replaced references are each matched by their own
  // closing tag.
  int skipRef = 0;  // inside a reference whose text was replaced
  for (size_t i = 0; i < tei.size();) {
    if (tei[i] == '<') {
      const size_t end = tei.find('>', i + 1);
      // A '<' with no '>' after it ends the conversion, dropping the rest of the input.
      if (end == std::string_view::npos) break;
      const std::string_view body = tei.substr(i + 1, end - i - 1);
      i = end + 1;
      // Comments, declarations and processing instructions are dropped without output.
      if (!body.empty() && (body[0] == '!' || body[0] == '?')) continue;
      const std::string name = TagName(body);
      const bool closing = !body.empty() && body[0] == '/';
      const bool empty = !body.empty() && body.back() == '/';
      if (name == "lb") {
        out += '\n';
      } else if (name == "p" || name == "item" || name == "list" || name == "title" ||
                 name == "entryFree" || name == "sense") {
        // A block starts on a line of its own, without adding an empty line.
        const size_t last = out.find_last_not_of(" \t");
        // Only blanks are looked through, so a block right after a line break, or at the very
        // start, adds no newline.
        if (last != std::string::npos && out[last] != '\n') out += '\n';
      } else if (name == "ref" && !closing) {
        const std::string strongs = StrongsTarget(AttributeOf(body, "target"));
        // A self-closing reference has no text to hide, so it writes nothing and leaves the
        // counter unchanged.
        if (!strongs.empty() && !empty) {
          out += strongs;
          ++skipRef;
        }
      } else if (name == "ref" && closing && skipRef > 0) {
        --skipRef;
      } else if (name == "orth" || name == "pron" || name == "def" || name == "etym") {
        // These fields get a leading space so neighbours do not run together; doubled spaces are
        // collapsed later.
        out += ' ';
      }
      continue;
    }
    const size_t end = tei.find('<', i);
    const size_t stop = end == std::string_view::npos ? tei.size() : end;
    // Text inside a replaced reference is dropped, leaving only the headword, e.g. "H07218".
    if (skipRef == 0) out += Decode(tei.substr(i, stop - i));
    i = stop;
  }

  // Marks of the text view out; blanks tidied line by line; at most one empty line in a row.
  std::string clean;
  for (size_t k = 0; k < out.size(); ++k) {
    const char c = out[k];
    // The UTF-8 paragraph sign (C2 B6) is removed as a pair of bytes.
    if (c == '\xC2' && k + 1 < out.size() && out[k + 1] == '\xB6') {
      ++k;
      continue;
    }
    switch (c) {
      case '{':
      case '}':
        break;
      case '\\':
      case '|':
        clean += '/';
        break;
      case '~':
        clean += '-';
        break;
      case '\t':
      case '\r':
        clean += ' ';
        break;
      default:
        clean += c;
    }
  }
  std::vector<std::string> lines;
  std::string line;
  auto flush = [&] {
    std::string tidy;
    for (char c : line) {
      // Drops leading blanks and collapses runs of spaces to one.
      if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
      tidy += c;
    }
    while (!tidy.empty() && tidy.back() == ' ')
      tidy.pop_back();
    // An empty line is kept only after a non-empty one, so none lead the text and at most one
    // appears in a row.
    if (!tidy.empty() || (!lines.empty() && !lines.back().empty())) lines.push_back(tidy);
    line.clear();
  };
  for (char c : clean) {
    if (c == '\n')
      flush();
    else
      line += c;
  }
  flush();
  // The final flush can leave one empty line at the end; it is removed here.
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  std::string text;
  for (size_t k = 0; k < lines.size(); ++k) {
    // Lines are joined with CR LF, with no line end after the last one.
    if (k > 0) text += "\r\n";
    text += lines[k];
  }
  return text;
}
