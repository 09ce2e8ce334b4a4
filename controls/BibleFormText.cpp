// SPDX-License-Identifier: GPL-2.0-or-later
#include "BibleFormText.h"

#include "BibleUnit.h"
#include "OptionValues.h"

namespace {

constexpr char Pilcrow = '\xB6';

bool CollapsesBlank(char c) {
  switch (c) {
    case ' ':
    case '*':
    case ',':
    case '.':
    case ':':
    case ';':
      return true;
    default:
      return false;
  }
}

}  // namespace

TVerseHeadOptions CurrentVerseHeadOptions() {
  TVerseHeadOptions options;
  options.BookName = GetOption(OptViewBN);
  options.Abbreviation = GetOption(OptAbrev);
  options.ChapterNumber = GetOption(OptViewCN);
  options.VerseNumber = GetOption(OptViewVN);
  return options;
}

// Reads from a moved-out copy and builds a new string, so tests on in[i - 1] and in[i + 1] see the
// text as it came. keepMarkup is true outside hidden groups and false inside one, where copy drops
// each character.
void FilterVerseText(std::string& text, const TVerseTextFilter& filter) {
  // Conditions look at the neighbours in the text as it came; the output is written apart.
  const std::string in = std::move(text);
  std::string out;
  out.reserve(in.size());
  bool keepMarkup = true;
  const auto copy = [&](char c) {
    if (!keepMarkup) return;
    // A pending blank gives way to the next collapsing character: "word ," becomes "word," and two
    // blanks become one. A blank already dropped inside a hidden group is never pending.
    if (!out.empty() && out.back() == ' ' && CollapsesBlank(c))
      out.back() = c;
    else
      out.push_back(c);
  };
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    const bool after = i > 0;
    switch (c) {
      case '(':
      case '<':
        // An opening bracket starts a hidden group only with a character on both sides and when it
        // is not part of "<>". keepMarkup is set before the copy, so the bracket itself is dropped
        // too.
        if (filter.StrongNumbers && after && in[i - 1] != '<' && i + 1 < in.size() &&
            in[i + 1] != '>')
          keepMarkup = filter.StrongShown;
        copy(c);
        break;
      case ')':
        // The closing bracket is copied while keepMarkup is still false, so it disappears with its
        // group; the reset comes only after it.
        copy(c);
        keepMarkup = true;
        break;
      case '>':
        copy(c);
        // The '>' of "<>" does not end a group, because its '<' never started one.
        if (after && in[i - 1] != '<') keepMarkup = true;
        break;
      case 'a':
      case 'b':
      case 's':
      case 't':
      case '=':
        // These letters are dropped anywhere in the text, not only inside a group, while Greek
        // codes go with hidden numbers.
        if (!(filter.GreekCodes && !filter.StrongShown)) copy(c);
        break;
      case '{':
        keepMarkup = filter.Footnotes;
        copy(c);
        break;
      case '}':
        copy(c);
        keepMarkup = true;
        break;
      default:
        copy(c);
        break;
    }
  }
  text = std::move(out);
}

std::string VerseHead(std::string& text, const TBook& book, int chapter, int verse,
                      bool paragraphLayout, const TVerseHeadOptions& options) {
  std::string head;
  if (!text.empty() && text.front() == Pilcrow) {
    text.erase(0, 1);
    head = "\r\n    ";
  } else if (paragraphLayout && verse > 1) {
    head = " ";
  } else {
    head = "\r\n";
  }
  // head is never empty here, so head.back() is safe. Example: book "Gen." abbreviated, chapter 3,
  // verse 16, all options on, not paragraph layout: "\r\nGen.3:16 ".
  if (options.BookName) {
    head += options.Abbreviation ? book.Abbreviation : book.Name;
    if (head.back() != '.') head += ' ';
  }
  if (options.ChapterNumber) {
    head += std::to_string(chapter);
    head += options.VerseNumber ? ':' : ' ';
  }
  if (options.VerseNumber) {
    head += std::to_string(verse);
    head += ' ';
  }
  return head;
}

int VerseAt(const std::vector<int>& verseEnds, int position) {
  // One entry more than verses. Ends {10, 25, 40} give count 2: position 30 gives verse 2, 5 gives
  // 1, 50 gives 2.
  const int count = static_cast<int>(verseEnds.size()) - 1;
  if (count < 1) return 0;
  for (int n = 1; n <= count; ++n) {
    const auto k = static_cast<size_t>(n);
    if (verseEnds[k - 1] <= position && position < verseEnds[k]) return n;
  }
  return position < verseEnds[0] ? 1 : count;
}

std::string TextAtPositions(std::string_view viewText, int from, int to) {
  std::string text;
  int position = 0;
  for (char c : viewText) {
    if (c == '\r' || c == '\n') continue;
    // Example: "ab\r\ncd", from 1 to 3, gives "bc", because line breaks take no position.
    if (position >= to) break;
    if (position >= from) text.push_back(c);
    ++position;
  }
  return text;
}
