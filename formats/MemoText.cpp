// SPDX-License-Identifier: GPL-2.0-or-later
#include "MemoText.h"

#include <algorithm>
#include <charconv>

void TMemoText::SetText(std::string_view text) {
  boxText_.clear();
  boxText_.reserve(text.size());
  lineStarts_.assign(1, 0);
  int offset = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      boxText_.push_back(c);
      ++offset;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    boxText_.push_back('\n');
    offset += 2;
    lineStarts_.push_back(offset);
  }
}

int TMemoText::Length() const {
  // Every break adds one character to the box's count.
  return BoxLength() + LineCount() - 1;
}

int TMemoText::BoxPosition(long long offset) const {
  if (offset <= 0) return 0;
  if (offset >= Length()) return BoxLength();
  const int o = static_cast<int>(offset);
  const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), o);
  const int line = static_cast<int>(next - lineStarts_.begin()) - 1;
  // The line's last character ends two before the next line's start.
  const int lineEnd = next == lineStarts_.end() ? Length() : *next - 2;
  // The lines above hold `line` breaks, each one character shorter in the box.
  return std::min(o, lineEnd) - line;
}

int TMemoText::Offset(int boxPosition) const {
  const int p = std::clamp(boxPosition, 0, BoxLength());
  // Line k begins at box position lineStarts_[k] - k, which grows with k.
  int low = 0;
  int high = LineCount() - 1;
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (lineStarts_[static_cast<size_t>(mid)] - mid <= p)
      low = mid;
    else
      high = mid - 1;
  }
  return p + low;
}

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t begin = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(begin, i - begin));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

bool ParseDecimal(std::string_view text, int& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  // from_chars takes a minus sign but no plus sign.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  value = parsed;
  return true;
}

int RestoreLineCount(std::string_view command) {
  const std::vector<std::string_view> lines = TextLines(command);
  return static_cast<int>(std::count(lines.begin(), lines.end(), std::string_view("Restore")));
}
