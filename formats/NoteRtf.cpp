// SPDX-License-Identifier: GPL-2.0-or-later
#include "NoteRtf.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <unordered_set>

#include "CodePages.h"

namespace {

// --- Characters ---

constexpr char16_t LineBreak = u'\u2028';
// Stands for a lone surrogate half; it is also left out of the CP1251 table so no byte writes it.
constexpr char16_t Replacement = u'\uFFFD';

// What a note may hold: the reader keeps nothing else, so the writer never meets anything else.
bool IsNoteChar(char16_t c) {
  // The tab is the only character below 0x20 a note keeps; CR and LF never reach text, because
  // paragraphs are held apart.
  if (c == u'\t') return true;
  if (c < 0x20) return false;
  // An object's place holder and a paragraph separator would change the paragraphs in the editor.
  return c != u'\uFFFC' && c != u'\u2029';
}

// Font names are written between ';' separators.
bool IsFontNameChar(char16_t c) {
  // A tab or ';' in a written name would end or break its font table entry.
  return IsNoteChar(c) && c != u'\t' && c != u';';
}

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Lone halves of a pair become U+FFFD.
void MendSurrogates(std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i])) {
      // A well-formed pair skips its low half with the ++i, so only unpaired halves are replaced.
      if (i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        ++i;
      else
        text[i] = Replacement;
    } else if (IsLowSurrogate(text[i])) {
      text[i] = Replacement;
    }
  }
}

// The code page of an RTF character set; those the program has no table for read as Windows-1252.
TCodePage CharsetCodePage(int charset) {
  // RTF charset numbers mapped to the code pages the program has tables for.
  switch (charset) {
    case 204:
      return TCodePage::Windows1251;
    case 238:
      return TCodePage::Windows1250;
    case 161:
      return TCodePage::Windows1253;
    default:
      return TCodePage::Windows1252;
  }
}

// The writer gives every font this charset, so a reader decodes its \' fallback bytes as CP1251.
constexpr int CyrillicCharset = 204;

// --- Reading ---

// Numbers are read with at most this many digits' worth of value; further digits are read past.
constexpr int64_t MaxParameter = 1'000'000'000;
constexpr size_t MaxFontNameLength = 256;
// Caps the font and color tables so that a damaged file cannot grow them without end.
constexpr size_t MaxTableEntries = 4096;
constexpr int MaxUnicodeSkip = 16;

// Text: characters go into the document; Skip: everything is dropped until the group closes; the
// tables collect their entries.
enum class TDestination { Text, Skip, FontTable, ColorTable };

// The formatting and destination of a group, saved at '{' and restored at '}'.
struct TState {
  TDestination Destination = TDestination::Text;
  int FontNo = -1;  // -1: the default font (\deff)
  int ColorNo = 0;
  int HalfPoints = 24;
  bool Bold = false, Italic = false, Underline = false, Strike = false;
  TRtfAlign Align = TRtfAlign::Left;
  int UnicodeSkip = 1;
  // The group has met a control word or text: a control word now names no destination.
  bool Started = false;
};

struct TFont {
  std::u16string Name;
  int Charset = -1;  // -1: none given
};

// clang-format off
const std::unordered_set<std::string_view>& SkippedDestinations() {
  // Groups whose content is never note text; a word here only skips its group when it is the
  // group's first control word (Apply's `first`).
  static const std::unordered_set<std::string_view> words = {
      "author", "buptim", "colorschememapping", "comment", "creatim", "datastore", "doccomm",
      "fldinst", "filetbl", "footer", "footerf", "footerl", "footerr", "footnote", "ftncn",
      "ftnsep", "ftnsepc", "generator", "header", "headerf", "headerl", "headerr", "info",
      "keywords", "latentstyles", "listoverridetable", "listtable", "nonshppict", "object",
      "objdata", "operator", "pict", "printim", "private1", "revtbl", "revtim", "rsidtbl", "rxe",
      "shp", "stylesheet", "subject", "tc", "themedata", "title", "txe", "xe", "xmlnstbl",
      "pgdsctbl"};
  return words;
}

bool IsUnderlineOn(std::string_view word) {
  // Every underline style reads as plain underline; a parameter of 0 turns it off.
  static const std::unordered_set<std::string_view> words = {
      "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
      "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"};
  return words.count(word) != 0;
}
// clang-format on

std::optional<char16_t> NamedChar(std::string_view word) {
  // Control words that stand for one character: table cells become tabs and \line the line
  // separator.
  static const std::map<std::string_view, char16_t> chars = {
      {"emdash", u'\u2014'},    {"endash", u'\u2013'},  {"emspace", u'\u2003'},
      {"enspace", u'\u2002'},   {"qmspace", u'\u2005'}, {"bullet", u'\u2022'},
      {"lquote", u'\u2018'},    {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'},
      {"rdblquote", u'\u201D'}, {"zwj", u'\u200D'},     {"zwnj", u'\u200C'},
      {"ltrmark", u'\u200E'},   {"rtlmark", u'\u200F'}, {"tab", u'\t'},
      {"cell", u'\t'},          {"nestcell", u'\t'},    {"line", LineBreak}};
  const auto it = chars.find(word);
  if (it == chars.end()) return std::nullopt;
  return it->second;
}

class TRtfReader {
 public:
  // Keeps only a view: `rtf` must outlive Read.
  explicit TRtfReader(std::string_view rtf) : in_(rtf) {}

  TRtfDocument Read() {
    // Steps a byte or sequence at a time until the input ends or the outermost group closes.
    while (at_ < in_.size() && !finished_)
      Step();
    // The last paragraph ends without "\par" when it has text, or when it is the only one.
    if (!current_.Runs.empty() || document_.Paragraphs.empty()) EndParagraph();
    for (TRtfParagraph& p : document_.Paragraphs)
      for (TRtfRun& run : p.Runs)
        MendSurrogates(run.Text);
    // Moves the document out of the reader.
    return std::move(document_);
  }

 private:
  void Step() {
    const char c = in_[at_];
    if (c == '{') {
      ++at_;
      OpenGroup();
    } else if (c == '}') {
      ++at_;
      CloseGroup();
    } else if (c == '\\') {
      ++at_;
      ControlSequence();
    } else if (c == '\r' || c == '\n') {
      ++at_;
    } else {
      ++at_;
      if (Skipping()) return;
      Byte(static_cast<unsigned char>(c));
    }
  }

  void OpenGroup() {
    pendingSkip_ = 0;
    formatDirty_ = true;
    // Groups deeper than MaxRtfGroupDepth are only counted: no state is saved for them, so a
    // change made inside one stays in force after it closes.
    if (depth_ >= MaxRtfGroupDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(state_);
    ++depth_;
    state_.Started = false;
  }

  void CloseGroup() {
    pendingSkip_ = 0;
    formatDirty_ = true;
    // Counted groups close first, before any saved state is restored.
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    // Depth 1 is the group that holds the document; a '}' with no open group also ends the
    // reading.
    if (depth_ <= 1) {
      // The group that holds the document has closed: anything after it is not part of it. Its
      // state stays for the last paragraph.
      finished_ = true;
      return;
    }
    // Stores the last font entry even when no ';' ended it.
    if (state_.Destination == TDestination::FontTable) CommitFont();
    state_ = stack_.back();
    stack_.pop_back();
    --depth_;
  }

  // A fallback character of "\uN" is being skipped: true when this one is.
  bool Skipping() {
    if (pendingSkip_ == 0) return false;
    --pendingSkip_;
    return true;
  }

  void ControlSequence() {
    // A backslash at the very end of the input is ignored.
    if (at_ >= in_.size()) return;
    const char c = in_[at_];
    if (IsLetter(c)) {
      ControlWord();
      return;
    }
    ++at_;
    if (c == '\'') {
      int value = 0;
      int digits = 0;
      // \'hh reads up to two hex digits: "\'4x" reads one, and with none the sequence gives
      // nothing.
      while (digits < 2 && at_ < in_.size() && HexValue(in_[at_]) >= 0) {
        value = value * 16 + HexValue(in_[at_]);
        ++at_;
        ++digits;
      }
      // A hex byte counts as one fallback character too.
      if (Skipping() || digits == 0) return;
      Byte(static_cast<unsigned char>(value));
      return;
    }
    if (Skipping()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Char(static_cast<char16_t>(c));
        break;
      case '~':
        Char(u'\u00A0');
        break;
      case '-':
        Char(u'\u00AD');
        break;
      case '_':
        Char(u'\u2011');
        break;
      case '*':
        // \* only marks a destination when it is the first thing in its group: "{\*\name ...}" is
        // dropped whole.
        if (!state_.Started) state_.Destination = TDestination::Skip;
        break;
      case '\r':
      case '\n':
        // A backslash before a line break ends a paragraph, as \par does.
        Paragraph();
        break;
      default:
        break;
    }
    state_.Started = true;
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void ControlWord() {
    const size_t start = at_;
    while (at_ < in_.size() && IsLetter(in_[at_]))
      ++at_;
    // Words are at most 32 letters; a longer one names nothing this reader knows.
    const std::string_view word = in_.substr(start, std::min<size_t>(at_ - start, 33));
    std::optional<int> parameter;
    bool negative = false;
    // A minus counts only when a digit follows it; otherwise it stays in the input.
    if (at_ + 1 < in_.size() && in_[at_] == '-' && IsDigit(in_[at_ + 1])) {
      negative = true;
      ++at_;
    }
    if (at_ < in_.size() && IsDigit(in_[at_])) {
      int64_t value = 0;
      while (at_ < in_.size() && IsDigit(in_[at_])) {
        // Digits past MaxParameter are read past without growing the value: "\fs99999999999" gives
        // 1000000000, which fs then clamps to 3276.
        if (value < MaxParameter) value = value * 10 + (in_[at_] - '0');
        ++at_;
      }
      value = std::min(value, MaxParameter);
      parameter = static_cast<int>(negative ? -value : value);
    }
    // One blank after a control word delimits it and is not text.
    if (at_ < in_.size() && in_[at_] == ' ') ++at_;

    // \bin is handled before the skip checks, so its data is always read past, with the length
    // clamped to what is left of the input.
    if (word == "bin") {
      // Binary data of that many bytes follows; it is never text.
      const int64_t n = std::max(parameter.value_or(0), 0);
      at_ += static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(in_.size() - at_)));
      return;
    }
    if (Skipping()) return;
    const bool first = !state_.Started;
    state_.Started = true;
    // Inside a skipped group only Started changes.
    if (state_.Destination == TDestination::Skip) return;
    formatDirty_ = true;
    Apply(word, parameter, first);
  }

  void Apply(std::string_view word, std::optional<int> parameter, bool first) {
    // A word without a parameter is on with value 1; only an explicit 0 turns it off: "\b" sets
    // bold, "\b0" clears it.
    const int p = parameter.value_or(1);
    const bool on = !parameter.has_value() || *parameter != 0;
    // Destinations are recognized only as the first control word of their group.
    if (first) {
      if (word == "fonttbl") {
        state_.Destination = TDestination::FontTable;
        // Entering the font table drops any half-read entry.
        fontNo_.reset();
        fontName_.clear();
        return;
      }
      if (word == "colortbl") {
        state_.Destination = TDestination::ColorTable;
        return;
      }
      if (SkippedDestinations().count(word) != 0) {
        state_.Destination = TDestination::Skip;
        return;
      }
    }
    if (word == "u") {
      int unit = p;
      if (unit < 0) unit += 65536;
      if (unit >= 0 && unit <= 0xFFFF) Char(static_cast<char16_t>(unit));
      pendingSkip_ = state_.UnicodeSkip;
      return;
    }
    if (word == "uc") {
      state_.UnicodeSkip = std::clamp(p, 0, MaxUnicodeSkip);
      return;
    }
    // In the font table only \f and \fcharset matter; a \fcharset before any \f is ignored.
    if (state_.Destination == TDestination::FontTable) {
      if (word == "f") {
        CommitFont();
        // A new \f starts a new entry, so the one before is stored first.
        fontNo_ = p;
      } else if (word == "fcharset" && fontNo_) {
        fontCharset_ = p;
      }
      return;
    }
    if (state_.Destination == TDestination::ColorTable) {
      const int component = std::clamp(p, 0, 255);
      if (word == "red") red_ = component;
      if (word == "green") green_ = component;
      if (word == "blue") blue_ = component;
      if (word == "red" || word == "green" || word == "blue") colorGiven_ = true;
      return;
    }

    // Section, page and table row breaks all end a paragraph.
    if (word == "par" || word == "sect" || word == "page" || word == "row" || word == "nestrow") {
      Paragraph();
    } else if (const std::optional<char16_t> c = NamedChar(word)) {
      Char(*c);
    } else if (word == "pard") {
      state_.Align = TRtfAlign::Left;
    } else if (word == "ql") {
      state_.Align = TRtfAlign::Left;
    } else if (word == "qc") {
      state_.Align = TRtfAlign::Center;
    } else if (word == "qr") {
      state_.Align = TRtfAlign::Right;
    } else if (word == "qj" || word == "qd") {
      state_.Align = TRtfAlign::Justify;
    } else if (word == "plain") {
      state_.FontNo = -1;
      state_.ColorNo = 0;
      state_.HalfPoints = 24;
      state_.Bold = state_.Italic = state_.Underline = state_.Strike = false;
    } else if (word == "f") {
      state_.FontNo = p;
    } else if (word == "fs") {
      // A size of 0 or less falls back to 24 half points (12 pt); others are clamped to 2..3276.
      state_.HalfPoints = p > 0 ? std::clamp(p, 2, 3276) : 24;
    } else if (word == "b") {
      state_.Bold = on;
    } else if (word == "i") {
      state_.Italic = on;
    } else if (word == "strike" || word == "striked") {
      state_.Strike = on;
    } else if (word == "ulnone") {
      state_.Underline = false;
    } else if (IsUnderlineOn(word)) {
      state_.Underline = on;
    } else if (word == "cf") {
      state_.ColorNo = p;
    } else if (word == "deff") {
      // The font used while a group's FontNo is -1.
      defaultFont_ = p;
    } else if (word == "ansicpg") {
      TCodePage page;
      // An unknown code page number keeps the one before.
      if (CodePageFromNumber(p, page)) ansiCodePage_ = page;
    }
  }

  void CommitFont() {
    // Once MaxTableEntries fonts are held, no entry is stored or changed; a later entry with the
    // same number replaces the earlier one.
    if (fontNo_ && fonts_.size() < MaxTableEntries) {
      TFont& font = fonts_[*fontNo_];
      font.Name = fontName_;
      font.Charset = fontCharset_;
    }
    fontNo_.reset();
    fontName_.clear();
    fontCharset_ = -1;
  }

  // A byte of text in the code page of the current font.
  void Byte(unsigned char b) {
    if (state_.Destination == TDestination::Skip) return;
    // ';' ends an entry in a table; in text it is a character.
    if (b == ';' && TableSeparator()) return;
    const TCodePage page = CurrentCodePage();
    // Bytes below 0x80 read as ASCII whatever the code page.
    Char(b < 0x80 ? static_cast<char16_t>(b) : static_cast<char16_t>(CodePageChar(b, page)));
  }

  // A ';' in a table ends its entry.
  bool TableSeparator() {
    // A new color entry can change the color CurrentFormat finds.
    formatDirty_ = true;
    if (state_.Destination == TDestination::FontTable) {
      CommitFont();
      return true;
    }
    if (state_.Destination == TDestination::ColorTable) {
      if (colors_.size() < MaxTableEntries)
        colors_.push_back(colorGiven_ ? std::optional<uint32_t>(static_cast<uint32_t>(
                                            (red_ << 16) | (green_ << 8) | blue_))
                                      : std::nullopt);
      red_ = green_ = blue_ = 0;
      colorGiven_ = false;
      return true;
    }
    return false;
  }

  TCodePage CurrentCodePage() const {
    // In the font table a name is in the character set of the font it names.
    if (state_.Destination == TDestination::FontTable)
      return fontCharset_ >= 0 ? CharsetCodePage(fontCharset_) : ansiCodePage_;
    // Text takes the charset of the group's font, or the \deff font; fonts without \fcharset use
    // the \ansicpg page.
    const auto it = fonts_.find(state_.FontNo >= 0 ? state_.FontNo : defaultFont_);
    if (it != fonts_.end() && it->second.Charset >= 0) return CharsetCodePage(it->second.Charset);
    return ansiCodePage_;
  }

  void Char(char16_t c) {
    state_.Started = true;
    switch (state_.Destination) {
      case TDestination::Skip:
      // Color tables hold no text: characters there are dropped.
      case TDestination::ColorTable:
        return;
      case TDestination::FontTable:
        if (fontName_.size() < MaxFontNameLength && IsFontNameChar(c)) fontName_ += c;
        return;
      case TDestination::Text:
        break;
    }
    // Characters a note may not hold are dropped without counting; once MaxRtfDocumentUnits
    // characters and paragraph ends are read, all further text is dropped.
    if (!IsNoteChar(c) || Full()) return;
    ++units_;
    // The format changes only with a control word or a group: most characters reuse it.
    if (formatDirty_) {
      format_ = CurrentFormat();
      formatDirty_ = false;
      newFormat_ = true;
    }
    // A new run starts only when the format really differs from the last run's, so a control word
    // that changes nothing splits no run.
    if (current_.Runs.empty() || (newFormat_ && !(current_.Runs.back().Format == format_)))
      current_.Runs.push_back(TRtfRun{{}, format_});
    newFormat_ = false;
    current_.Runs.back().Text += c;
  }

  void Paragraph() {
    if (state_.Destination != TDestination::Text || Full()) return;
    ++units_;
    EndParagraph();
  }

  void EndParagraph() {
    // A paragraph takes the alignment and format in force where it ends, not where it began.
    current_.Align = state_.Align;
    current_.MarkFormat = CurrentFormat();
    document_.Paragraphs.push_back(std::move(current_));
    current_ = TRtfParagraph{};
  }

  bool Full() const { return units_ >= MaxRtfDocumentUnits; }

  TRtfFormat CurrentFormat() const {
    TRtfFormat f;
    const auto font = fonts_.find(state_.FontNo >= 0 ? state_.FontNo : defaultFont_);
    if (font != fonts_.end()) f.FontName = font->second.Name;
    f.HalfPoints = state_.HalfPoints;
    f.Bold = state_.Bold;
    f.Italic = state_.Italic;
    f.Underline = state_.Underline;
    f.Strike = state_.Strike;
    // Color 0 and numbers beyond the table give no color.
    if (state_.ColorNo > 0 && static_cast<size_t>(state_.ColorNo) < colors_.size())
      f.Color = colors_[static_cast<size_t>(state_.ColorNo)];
    return f;
  }

  std::string_view in_;
  size_t at_ = 0;
  bool finished_ = false;
  // Groups with saved state; those beyond MaxRtfGroupDepth are counted in overflow_.
  int depth_ = 0;
  int overflow_ = 0;
  int pendingSkip_ = 0;
  TState state_;
  std::vector<TState> stack_;

  // Fonts by their \f number; a number not in the map gives no font name.
  std::map<int, TFont> fonts_;
  int defaultFont_ = 0;
  // The number of the font entry being read; empty before its \f.
  std::optional<int> fontNo_;
  std::u16string fontName_;
  int fontCharset_ = -1;
  std::vector<std::optional<uint32_t>> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorGiven_ = false;
  TCodePage ansiCodePage_ = TCodePage::Windows1252;

  // The format of the last run, remade only when formatDirty_ is set.
  TRtfFormat format_;
  bool formatDirty_ = true;
  // format_ was made anew since the last character: the run may have to change.
  bool newFormat_ = true;
  TRtfDocument document_;
  TRtfParagraph current_;
  // Characters and paragraph ends read so far, counted against MaxRtfDocumentUnits.
  size_t units_ = 0;
};

// --- Writing ---

const std::array<unsigned char, 0x10000>& Cp1251Bytes() {
  // Maps a UTF-16 unit to its CP1251 byte; 0 means none, as every mapped byte is 0x80 or above.
  static const std::array<unsigned char, 0x10000> table = [] {
    std::array<unsigned char, 0x10000> t{};
    for (int b = 0x80; b <= 0xFF; ++b) {
      const char32_t c = CodePageChar(static_cast<unsigned char>(b), TCodePage::Windows1251);
      // Characters outside the 16-bit range and unmapped bytes get no entry.
      if (c < 0x10000 && c != Replacement) t[c] = static_cast<unsigned char>(b);
    }
    return t;
  }();
  return table;
}

void AppendHexByte(std::string& out, unsigned char b) {
  static const char hex[] = "0123456789abcdef";
  out += "\\'";
  out += hex[b >> 4];
  out += hex[b & 0xF];
}

void AppendChar(std::string& out, char16_t c) {
  switch (c) {
    case u'\\':
    case u'{':
    case u'}':
      out += '\\';
      out += static_cast<char>(c);
      return;
    case u'\t':
      out += "\\tab ";
      return;
    case LineBreak:
      out += "\\line ";
      return;
    case u'\u00A0':
      out += "\\~";
      return;
    case u'\u00AD':
      out += "\\-";
      return;
    case u'\u2011':
      out += "\\_";
      return;
    default:
      break;
  }
  // ASCII is written as it is; the escaped ones were handled above.
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  out += "\\u" + std::to_string(c > 0x7FFF ? static_cast<int>(c) - 0x10000 : static_cast<int>(c));
  const unsigned char fallback = Cp1251Bytes()[c];
  if (fallback != 0)
    AppendHexByte(out, fallback);
  else
    out += '?';
}

class TRtfWriter {
 public:
  explicit TRtfWriter(const TRtfDocument& document) : document_(document) {}

  // Registers every font and color first, so that Switch can number them, then writes the body,
  // and last the header with both tables.
  std::string Write() {
    for (const TRtfParagraph& p : document_.Paragraphs) {
      for (const TRtfRun& run : p.Runs)
        Register(run.Format);
      Register(p.MarkFormat);
    }
    std::string body;
    // The reader starts with the default font, font 0, at 12 points.
    TRtfFormat current;
    // The reader's font 0 is the first registered font, so the first run writes \f only when its
    // font differs.
    current.FontName = fonts_.empty() ? std::u16string() : fonts_.front();
    for (const TRtfParagraph& p : document_.Paragraphs) {
      // \pard resets the alignment of each paragraph; left alignment writes no word.
      body += "\\pard";
      body += AlignWord(p.Align);
      body += ' ';
      for (const TRtfRun& run : p.Runs) {
        Switch(body, current, run.Format);
        for (char16_t c : run.Text)
          if (IsNoteChar(c)) AppendChar(body, c);
      }
      // Switching to MarkFormat before \par gives the paragraph end its own format, as the reader
      // records it.
      Switch(body, current, p.MarkFormat);
      body += "\\par\r\n";
    }

    // Fonts are numbered in order of first use, each declared with the Cyrillic charset.
    std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i) {
      out +=
          "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(CyrillicCharset) + ' ';
      for (char16_t c : fonts_[i])
        if (IsFontNameChar(c)) AppendChar(out, c);
      out += ";}";
    }
    out += '}';
    if (!colors_.empty()) {
      // The leading ';' is entry 0, no color, so the registered colors are numbered from 1, as
      // Switch writes them.
      out += "{\\colortbl;";
      for (uint32_t c : colors_)
        out += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" +
               std::to_string((c >> 8) & 0xFF) + "\\blue" + std::to_string(c & 0xFF) + ';';
      out += '}';
    }
    out += "\r\n";
    out += body;
    out += "}";
    return out;
  }

 private:
  static const char* AlignWord(TRtfAlign align) {
    switch (align) {
      case TRtfAlign::Center:
        return "\\qc";
      case TRtfAlign::Right:
        return "\\qr";
      case TRtfAlign::Justify:
        return "\\qj";
      case TRtfAlign::Left:
        break;
    }
    return "";
  }

  // Each font name and color is registered once, in order of first use; an empty font name is
  // registered as well.
  void Register(const TRtfFormat& f) {
    if (std::find(fonts_.begin(), fonts_.end(), f.FontName) == fonts_.end())
      fonts_.push_back(f.FontName);
    if (f.Color && std::find(colors_.begin(), colors_.end(), *f.Color) == colors_.end())
      colors_.push_back(*f.Color);
  }

  // The control words that change `current` into `target`.
  void Switch(std::string& out, TRtfFormat& current, const TRtfFormat& target) {
    if (current == target) return;
    if (target.FontName != current.FontName) {
      const auto it = std::find(fonts_.begin(), fonts_.end(), target.FontName);
      // Always found: Write registered the format of every run and paragraph end.
      out += "\\f" + std::to_string(it - fonts_.begin());
    }
    if (target.HalfPoints != current.HalfPoints) out += "\\fs" + std::to_string(target.HalfPoints);
    if (target.Bold != current.Bold) out += target.Bold ? "\\b" : "\\b0";
    if (target.Italic != current.Italic) out += target.Italic ? "\\i" : "\\i0";
    if (target.Underline != current.Underline) out += target.Underline ? "\\ul" : "\\ulnone";
    if (target.Strike != current.Strike) out += target.Strike ? "\\strike" : "\\strike0";
    if (target.Color != current.Color) {
      // \cf0 stands for no color.
      size_t index = 0;
      if (target.Color)
        index = static_cast<size_t>(std::find(colors_.begin(), colors_.end(), *target.Color) -
                                    colors_.begin()) +
                1;
      out += "\\cf" + std::to_string(index);
    }
    // The blank ends the last control word, so a letter, digit or blank of text after it stays
    // text.
    out += ' ';
    current = target;
  }

  const TRtfDocument& document_;
  std::vector<std::u16string> fonts_;
  std::vector<uint32_t> colors_;
};

}  // namespace

std::u16string TRtfDocument::PlainText() const {
  std::u16string text;
  for (size_t i = 0; i < Paragraphs.size(); ++i) {
    // Paragraphs are joined by LF, with none after the last.
    if (i > 0) text += u'\n';
    for (const TRtfRun& run : Paragraphs[i].Runs)
      text += run.Text;
  }
  return text;
}

TRtfDocument ReadRtf(std::string_view rtf) {
  return TRtfReader(rtf).Read();
}

std::string WriteRtf(const TRtfDocument& document) {
  return TRtfWriter(document).Write();
}

// A CR becomes \par and an LF is dropped, so CR LF and a lone CR each end a paragraph while a lone
// LF ends none; bytes of 0x80 and above are written as \'hh and read in the font declared with
// charset 204.
std::string PlainNoteToRtf(std::string_view text) {
  std::string out =
      "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil MS Sans Serif;}{\\f1\\froman"
      "\\fcharset2 Symbol;}{\\f2\\fswiss\\fcharset204 Verdana;}}\\f2\\fs20 ";
  out.reserve(out.size() + text.size() + 1);
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n') continue;
    if (c == '\r') {
      out += "\\par ";
    } else if (b >= 0x80) {
      AppendHexByte(out, b);
    } else if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  out += '}';
  return out;
}
