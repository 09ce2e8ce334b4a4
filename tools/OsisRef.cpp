// SPDX-License-Identifier: GPL-2.0-or-later
#include "OsisRef.h"

#include <algorithm>
#include <charconv>

#include "OsisBooks.h"

namespace {

// A parsed point of an OSIS reference; a dash range is read as two of these.
struct TPoint {
  int Book = 0;
  int Chapter = 0;  // 0: the whole book is not supported, so this is always set
  int Verse = 0;    // 0: the whole chapter
};

// "'text' why"; built by appending, since g++ 12 warns falsely (-Wrestrict) on "'" + string.
std::string Quoted(std::string_view text, std::string_view why) {
  std::string out = "'";
  out += text;
  out += "' ";
  out += why;
  return out;
}

// Succeeds only when the whole text is decimal digits giving a positive int that fits, so "", "0",
// "3a" and an overflowing number all fail.
bool ParseNumber(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0;
}

// "KJV:John.3.16!b" is cut to "John.3.16": the grain after '!' goes first, then the work name
// before ':'. The rest splits on '.' into book, chapter and an optional verse.
bool ParsePoint(std::string_view text, TPoint& point, std::string& problem) {
  const size_t grain = text.find('!');
  if (grain != std::string_view::npos) text = text.substr(0, grain);
  const size_t colon = text.find(':');
  if (colon != std::string_view::npos) text = text.substr(colon + 1);
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    // With no dot left the length is npos, so the last part runs to the end.
    parts.push_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // "Gen" alone (one part) or "Gen.1.1.2" (four parts) is refused.
  if (parts.size() < 2 || parts.size() > 3) {
    problem = Quoted(text, "is not a reference to a chapter or verse");
    return false;
  }
  point.Book = BookNumberFromOsis(parts[0]);
  if (point.Book == 0) {
    problem = "unknown book ";
    // Quoted with an empty reason ends in a blank, which pop_back drops: "unknown book 'Xyz'".
    problem += Quoted(parts[0], "");
    problem.pop_back();
    return false;
  }
  if (!ParseNumber(parts[1], point.Chapter) ||
      (parts.size() == 3 && !ParseNumber(parts[2], point.Verse))) {
    problem = Quoted(text, "has a malformed chapter or verse");
    return false;
  }
  return true;
}

// The chapter's verse count in the version, 0 when it lacks the book or chapter.
int ChapterSize(const TDataSetShape& shape, int book, int chapter) {
  // Position is 0 for a book the version lacks; otherwise it counts from 1 into ChapterSizes.
  const int position = shape.Position(book);
  if (position == 0) return 0;
  const auto& chapters = shape.ChapterSizes[static_cast<size_t>(position) - 1];
  if (chapter < 1 || chapter > static_cast<int>(chapters.size())) return 0;
  return chapters[static_cast<size_t>(chapter) - 1];
}

}  // namespace

std::vector<uint16_t> ResolveOsisRef(std::string_view ref, const TDataSetShape& shape,
                                     std::string& problem) {
  std::vector<uint16_t> verses;
  size_t start = 0;
  // Blanks, ';' and ',' separate pieces; each piece is one point or one dash range, and any
  // failing piece empties the whole result.
  while (start < ref.size()) {
    while (start < ref.size() && (ref[start] == ' ' || ref[start] == ';' || ref[start] == ','))
      ++start;
    if (start >= ref.size()) break;
    size_t end = start;
    while (end < ref.size() && ref[end] != ' ' && ref[end] != ';' && ref[end] != ',')
      ++end;
    const std::string_view one = ref.substr(start, end - start);
    start = end;

    const size_t dash = one.find('-');
    TPoint first, last;
    if (!ParsePoint(one.substr(0, dash), first, problem)) return {};
    if (dash == std::string_view::npos)
      last = first;
    else if (!ParsePoint(one.substr(dash + 1), last, problem))
      return {};
    // "Ps.23" becomes Ps.23.1 through the chapter's last verse, taken from the version's own
    // shape.
    if (first.Verse == 0) first.Verse = 1;
    if (last.Verse == 0) last.Verse = ChapterSize(shape, last.Book, last.Chapter);
    const int from = shape.VerseIndex(first.Book, first.Chapter, first.Verse);
    const int to = shape.VerseIndex(last.Book, last.Chapter, last.Verse);
    if (from == 0 || to == 0) {
      problem = Quoted(one, "lies outside the version");
      return {};
    }
    // At most MaxReferenceVerses verses per piece: from 10 to 1009 passes, to 1010 is refused.
    if (to < from || to - from >= MaxReferenceVerses) {
      problem = Quoted(one, "is not a usable range");
      return {};
    }
    for (int v = from; v <= to; ++v)
      verses.push_back(static_cast<uint16_t>(v));
  }
  if (verses.empty() && problem.empty()) problem = "empty reference";
  // Overlapping pieces such as "Gen.1.1-Gen.1.3 Gen.1.2" would repeat verse indexes, so they are
  // sorted and made unique.
  std::sort(verses.begin(), verses.end());
  verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
  return verses;
}
