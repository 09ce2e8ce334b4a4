#include "StringRoutines.h"

std::string StripMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool skipping = false;
  for (char c : text) {
    switch (c) {
      case '<':
      case '(':
        skipping = true;
        continue;
      case '>':
      case ')':
        skipping = false;
        continue;
      case '\r':
      case '\t':
      case '~':
        out += ' ';
        continue;
      case '\n':
      case '|':
      case '\\':
      case '\xB6':
        continue;
      default:
        break;
    }
    if (skipping) continue;
    bool replacesSpace = !out.empty() && out.back() == ' ' &&
                         std::string_view(" !,.:;?").find(c) != std::string_view::npos;
    if (replacesSpace)
      out.back() = c;
    else
      out += c;
  }
  return out;
}
