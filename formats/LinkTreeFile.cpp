// SPDX-License-Identifier: GPL-2.0-or-later
#include "LinkTreeFile.h"

#include <algorithm>

#include "MessageList.h"

namespace {

// CR and LF are the only breaks: the reader ends lines at them and the writer strips them from
// names and links.
bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

TLinkTreeText ReadLinkTree(std::string_view text) {
  TLinkTreeText tree;
  int previousLevel = 0;
  size_t at = 0;
  // Empty lines are counted too, so the number in an error is the line's number in the file.
  int lineNo = 0;
  while (at < text.size()) {
    const size_t start = at;
    while (at < text.size() && !IsLineBreak(text[at]))
      ++at;
    const std::string_view line = text.substr(start, at - start);
    // CR LF, a lone CR and a lone LF each end one line; "\r\r" ends two.
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    ++lineNo;
    if (line.empty()) continue;

    size_t indent = 0;
    while (indent < line.size() && (line[indent] == '\t' || line[indent] == ' '))
      ++indent;
    // The clamp keeps a huge run of blanks from overflowing the int; any clamped level is far
    // above MaxLinkLevel and stops the reading.
    const int level = static_cast<int>(std::min<size_t>(indent, 1'000'000)) + 1;
    const std::string_view rest = line.substr(indent);
    const size_t bar = rest.find('|');
    // Written again, a line without a bar gets one.
    const bool tooLong = rest.size() + (bar == std::string_view::npos ? 1 : 0) > MaxLinkLineLength;
    // previousLevel starts at 0, so the first line must be level 1; a jump of two or more levels
    // stops the reading, while going up any number of levels is allowed.
    if (level > previousLevel + 1 || level > MaxLinkLevel || tooLong) {
      tree.Error = (tooLong ? MessageText("LinkLineTooLong") + " "
                            : std::string("Invalid outline level in line ")) +
                   std::to_string(lineNo);
      // Unread starts at the stopping line itself, its indentation included.
      tree.Unread = std::string(text.substr(start));
      return tree;
    }
    previousLevel = level;
    TLinkLine node;
    node.Level = level;
    // With no bar, substr up to npos makes the whole rest the name; otherwise the first bar ends
    // the name and later bars stay in the link.
    node.Name = std::string(rest.substr(0, bar));
    if (bar != std::string_view::npos) node.Link = std::string(rest.substr(bar + 1));
    tree.Lines.push_back(std::move(node));
  }
  return tree;
}

std::string LinkNodeName(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '|' && !IsLineBreak(c) && !(out.empty() && (c == ' ' || c == '\t'))) out += c;
  return out;
}

std::string LinkNodeLink(std::string_view link) {
  std::string out;
  for (char c : link)
    if (!IsLineBreak(c)) out += c;
  return out;
}

std::string WriteLinkTree(const std::vector<TLinkLine>& lines) {
  std::string text;
  for (const TLinkLine& line : lines) {
    // A level below 1 writes no tabs, as level 1 does.
    text.append(static_cast<size_t>(std::max(line.Level - 1, 0)), '\t');
    text += LinkNodeName(line.Name);
    text += '|';
    text += LinkNodeLink(line.Link);
    text += "\r\n";
  }
  return text;
}
