// SPDX-License-Identifier: GPL-2.0-or-later
#include "OsisMarks.h"

#include <cctype>
#include <cstdint>
#include <functional>

#include "TextApprox.h"

namespace {

// Only the four ASCII blanks separate tokens, attributes and words here.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text of an entity reference at s[i] ('&'); advances i past it. Unknown entities stay as
// written.
std::string DecodeEntity(std::string_view s, size_t& i) {
  // The same 10-byte limit as in the text decoding. A failed entity yields "&" and advances one
  // byte, so its name is then copied as ordinary text.
  const size_t end = s.find(';', i);
  if (end == std::string_view::npos || end - i > 10) {
    ++i;
    return "&";
  }
  const std::string_view name = s.substr(i + 1, end - i - 1);
  std::string out;
  if (name == "amp")
    out = "&";
  else if (name == "lt")
    out = "<";
  else if (name == "gt")
    out = ">";
  else if (name == "quot")
    out = "\"";
  else if (name == "apos")
    out = "'";
  else if (!name.empty() && name[0] == '#') {
    uint32_t code = 0;
    // "&#;" fails here. "&#x;" passes this test but ends with code 0, which is rejected below.
    bool ok = name.size() > 1;
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    for (size_t k = hex ? 2 : 1; k < name.size() && ok; ++k) {
      const char c = name[k];
      int digit = -1;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (hex && c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      // Accumulation stops once code exceeds 0x10FFFF, so code is at most 0x10FFFF * 16 + 15 and a
      // long digit run cannot wrap the 32-bit value.
      if (digit < 0 || code > 0x10FFFF)
        ok = false;
      else
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    // Zero, values past U+10FFFF and surrogates are not decoded; the '&' stays as written.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      ++i;
      return "&";
    }
    // Encoded directly as UTF-8. "&#xB6;" (182) gives 0xC0|2 = C2 and 0x80|0x36 = B6.
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  } else {
    ++i;
    return "&";
  }
  i = end + 1;
  return out;
}

// Decodes every entity in a run of text or an attribute value; unknown ones stay as written.
std::string DecodeText(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '&')
      out += DecodeEntity(s, i);
    else
      out += s[i++];
  }
  return out;
}

// One parsed tag. Name excludes the '/' of an end tag and of an empty element; attribute values
// are already decoded when quoted.
struct TTag {
  std::string Name;
  std::vector<std::pair<std::string, std::string>> Attributes;
  bool End = false;
  bool Empty = false;  // <name/>

  // The first attribute of that name wins. A missing attribute and an empty value both give "",
  // and Has() tells them apart.
  std::string Attribute(std::string_view name) const {
    for (const auto& [key, value] : Attributes)
      if (key == name) return value;
    return {};
  }
  bool Has(std::string_view name) const {
    for (const auto& attribute : Attributes)
      if (attribute.first == name) return true;
    return false;
  }
};

// The trailing '/' is cut before attributes are read, so in "lb/" the name is "lb" and the tag is
// marked Empty.
TTag ParseTag(std::string_view body) {
  TTag tag;
  size_t i = 0;
  if (i < body.size() && body[i] == '/') {
    tag.End = true;
    ++i;
  }
  if (!body.empty() && body.back() == '/') {
    tag.Empty = true;
    body.remove_suffix(1);
  }
  while (i < body.size() && !IsSpace(body[i]))
    tag.Name += body[i++];
  while (i < body.size()) {
    while (i < body.size() && IsSpace(body[i]))
      ++i;
    std::string key;
    // An attribute without '=' gets an empty value.
    while (i < body.size() && body[i] != '=' && !IsSpace(body[i]))
      key += body[i++];
    while (i < body.size() && IsSpace(body[i]))
      ++i;
    std::string value;
    if (i < body.size() && body[i] == '=') {
      ++i;
      while (i < body.size() && IsSpace(body[i]))
        ++i;
      // A quoted value is decoded. A missing closing quote makes it run to the end of the tag.
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        const char quote = body[i++];
        const size_t end = body.find(quote, i);
        const size_t stop = end == std::string_view::npos ? body.size() : end;
        value = DecodeText(body.substr(i, stop - i));
        i = stop == body.size() ? stop : stop + 1;
      } else {
        while (i < body.size() && !IsSpace(body[i]))
          value += body[i++];
      }
    }
    // Text with an empty key, such as a stray "=x", is consumed but not stored.
    if (!key.empty()) tag.Attributes.emplace_back(std::move(key), std::move(value));
  }
  return tag;
}

// Splits on blanks, so a lemma such as "strong:H1 strong:H2" yields one token per number.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string current;
  for (char c : text) {
    if (IsSpace(c)) {
      if (!current.empty()) tokens.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) tokens.push_back(current);
  return tokens;
}

// Walks the markup: each tag parsed, each run of text between tags as written (entities not yet
// decoded); comments, processing instructions and declarations are skipped, a cut-off tag ends
// the text.
void ScanOsis(std::string_view osis, const std::function<void(const TTag&)>& onTag,
              const std::function<void(std::string_view)>& onText) {
  size_t i = 0;
  while (i < osis.size()) {
    if (osis[i] == '<') {
      // A comment is skipped as a whole even if it contains '>'; an unclosed comment hides the
      // rest of the text.
      if (osis.substr(i, 4) == "<!--") {
        const size_t end = osis.find("-->", i + 4);
        i = end == std::string_view::npos ? osis.size() : end + 3;
        continue;
      }
      const size_t end = osis.find('>', i + 1);
      // An unclosed '<' ends the scan; the bytes from it on produce neither tag nor text.
      if (end == std::string_view::npos) break;
      const std::string_view body = osis.substr(i + 1, end - i - 1);
      i = end + 1;
      if (!body.empty() && (body[0] == '?' || body[0] == '!')) continue;
      onTag(ParseTag(body));
    } else {
      const size_t end = osis.find('<', i);
      const size_t stop = end == std::string_view::npos ? osis.size() : end;
      onText(osis.substr(i, stop - i));
      i = stop;
    }
  }
}

// What an open element does when it closes.
enum class TFrameKind { Plain, Word, Italic, Bold, Note, CrossReference, Dropped, DivineName };

// One frame per open, non-empty element. Close() pops it and undoes what Open() counted for its
// Kind.
struct TFrame {
  std::string Name;
  TFrameKind Kind = TFrameKind::Plain;
  std::string Lemma, Morph;  // of a word
  bool Spaced = false;       // a block element: its end separates words
};

// These elements separate words: Open and Close write a blank around them, and an empty one such
// as lb/ writes one.
bool IsBlockElement(std::string_view name) {
  return name == "l" || name == "lg" || name == "lb" || name == "p" || name == "div" ||
         name == "chapter" || name == "verse" || name == "item" || name == "list" ||
         name == "row" || name == "cell" || name == "table" || name == "title" || name == "head" ||
         name == "speech" || name == "closer" || name == "salute" || name == "signed";
}

// Only a start counts; a tag with eID is the end of a milestone-style element.
bool IsParagraphStart(const TTag& tag) {
  if (tag.End || tag.Has("eID")) return false;
  const std::string type = tag.Attribute("type");
  if (tag.Name == "p") return true;
  if (tag.Name == "div") return type == "paragraph" || type == "x-p";
  if (tag.Name == "milestone") return type == "x-p" || type == "pilcrow" || type == "x-paragraph";
  if (tag.Name == "lb") return type == "x-p" || type == "x-paragraph";
  return false;
}

// Used once per verse. Tag and Text callbacks append to out_ while the counters track how deeply
// the scan sits in dropped, note, italic, bold and divine-name elements.
class TConverter {
 public:
  explicit TConverter(const TOsisOptions& options) : options_(options) {}

  TOsisVerse Run(std::string_view osis) {
    ScanOsis(
        osis, [this](const TTag& tag) { Tag(tag); },
        [this](std::string_view text) { Text(DecodeText(text)); });
    // Elements the verse leaves open are closed here, so pending word marks and closing note and
    // bold signs are still written.
    while (!frames_.empty())
      Close();
    result_.Text = Normalize(out_);
    // The pilcrow is put in front only after normalising, so no blank precedes it.
    if (result_.Paragraph) result_.Text = "\xC2\xB6" + result_.Text;
    return result_;
  }

 private:
  bool Dropping() const { return dropped_ > 0; }
  bool InNote() const { return notes_ > 0; }

  // True while out_ holds only blanks, which is how a paragraph start or pilcrow is known to stand
  // at the verse's beginning.
  bool NothingWritten() const {
    for (char c : out_)
      if (!IsSpace(c)) return false;
    return true;
  }

  // Text inside a divine name is written in upper case.
  void Emit(std::string_view s) {
    if (divine_ > 0 && !s.empty())
      out_ += Utf8ToUpper(s);
    else
      out_ += s;
  }

  // A USFM character marker left in the text by the module's maker ("\nd ", "\+nd*") at
  // text[k]: its length (with the blank after an opening marker), 0 when there is none.
  static size_t UsfmMarker(const std::string& text, size_t k, bool& closesDivineName) {
    // "\nd " gives 4, "\+nd*" gives 5 and closes a divine name, and "\q1 " gives 4 because digits
    // may follow the name. "\nd," gives 0, so its backslash is then written as '/'.
    size_t i = k + 1;
    if (i < text.size() && text[i] == '+') ++i;
    const size_t nameStart = i;
    while (i < text.size() && text[i] >= 'a' && text[i] <= 'z')
      ++i;
    if (i == nameStart) return 0;
    const std::string name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
      ++i;
    const bool closing = i < text.size() && text[i] == '*';
    if (closing)
      ++i;
    else if (i < text.size() && text[i] == ' ')
      ++i;
    else if (i < text.size())
      return 0;
    closesDivineName = closing && name == "nd";
    return i - k;
  }

  void Text(const std::string& text) {
    if (Dropping()) return;
    std::string piece;
    for (size_t k = 0; k < text.size(); ++k) {
      const char c = text[k];
      bool closesDivineName = false;
      if (c == '\\') {
        if (const size_t length = UsfmMarker(text, k, closesDivineName)) {
          k += length - 1;
          // Text collected so far is emitted first, so it is still upper-cased, before the
          // divine-name frame and anything opened inside it are closed.
          if (closesDivineName && divine_ > 0) {
            Emit(piece);
            piece.clear();
            CloseDivineName();
          }
          continue;
        }
      }
      // The pilcrow itself is never written. It only sets Paragraph when it stands before any text
      // outside a note.
      if (c == '\xC2' && k + 1 < text.size() && text[k + 1] == '\xB6') {  // a pilcrow in the text
        ++k;
        if (!InNote() && NothingWritten() && piece.find_first_not_of(' ') == std::string::npos)
          result_.Paragraph = true;
        continue;
      }
      // Characters the program uses as marks are replaced: '|' and '\' mark italic and bold, '{'
      // and '}' notes, '<' and '>' Strong's numbers. With Strong's numbers on, parentheses become
      // brackets because "(8804)" is a morphology code.
      switch (c) {
        case '\\':
        case '|':
          piece += '/';
          break;
        case '{':
        case '<':
          piece += '[';
          break;
        case '}':
        case '>':
          piece += ']';
          break;
        case '~':
          piece += '-';
          break;
        case '(':
          piece += options_.StrongNumbers ? '[' : '(';
          break;
        case ')':
          piece += options_.StrongNumbers ? ']' : ')';
          break;
        case '\t':
        case '\r':
        case '\n':
          piece += ' ';
          break;
        default:
          piece += c;
      }
    }
    // A number or code stands apart from a word that follows it directly ("<01254> created").
    if (afterMark_ && !piece.empty() &&
        (static_cast<unsigned char>(piece[0]) >= 0x80 ||
         std::isalnum(static_cast<unsigned char>(piece[0]))))
      Emit(" ");
    // Only non-empty text ends the mark state; an empty piece leaves it for the next text.
    if (!piece.empty()) afterMark_ = false;
    Emit(piece);
  }

  // Closes the innermost divine-name frame and every frame opened inside it; with none open,
  // nothing changes.
  void CloseDivineName() {
    for (size_t k = frames_.size(); k-- > 0;) {
      if (frames_[k].Kind != TFrameKind::DivineName) continue;
      while (frames_.size() > k)
        Close();
      return;
    }
  }

  void Tag(const TTag& tag) {
    if (tag.End) {
      // Close up to the matching open element; an end tag without one is ignored.
      for (size_t k = frames_.size(); k-- > 0;) {
        if (frames_[k].Name != tag.Name) continue;
        while (frames_.size() > k)
          Close();
        break;
      }
      return;
    }
    if (IsParagraphStart(tag) && !Dropping() && !InNote() && NothingWritten())
      result_.Paragraph = true;
    // The quotation marker is passed through Text, so it gets the same character replacements as
    // ordinary text.
    if (tag.Name == "q" && !Dropping()) Text(tag.Attribute("marker"));
    // References inside a cross-reference note are collected even though the note's text is
    // dropped.
    if (tag.Name == "reference" && crossReferences_ > 0) {
      const std::string ref = tag.Attribute("osisRef");
      if (!ref.empty()) result_.CrossReferences.push_back(ref);
    }
    const bool block = IsBlockElement(tag.Name);
    // Empty elements push no frame: a block one only separates words, and an empty w writes its
    // marks at once.
    if (tag.Empty) {
      if (block && !Dropping()) Emit(" ");
      if (tag.Name == "w" && !Dropping()) WordMarks(tag.Attribute("lemma"), tag.Attribute("morph"));
      return;
    }
    Open(tag, block);
  }

  void Open(const TTag& tag, bool block) {
    TFrame frame;
    frame.Name = tag.Name;
    frame.Spaced = block;
    const std::string type = tag.Attribute("type");
    // Inside dropped content every element is Dropped, so its Close decrements the counter its
    // Open incremented.
    if (Dropping()) {
      frame.Kind = TFrameKind::Dropped;
    } else if (tag.Name == "w") {
      frame.Kind = TFrameKind::Word;
      frame.Lemma = tag.Attribute("lemma");
      frame.Morph = tag.Attribute("morph");
    } else if (tag.Name == "note") {
      // A cross-reference note counts as dropped and also as a cross reference, so its text
      // vanishes while Tag still records its osisRef values.
      if (type == "crossReference") {
        frame.Kind = TFrameKind::CrossReference;
      } else {
        frame.Kind = TFrameKind::Note;
        // A blank is put before '{' unless the verse has nothing yet or already ends in one.
        if (!NothingWritten() && out_.back() != ' ') Emit(" ");
        Emit("{");
      }
    } else if (tag.Name == "title") {
      // Canonical titles, and those of type psalm, are kept in bold outside notes; every other
      // title is dropped with its content.
      const bool canonical = tag.Attribute("canonical") == "true" || type == "psalm";
      frame.Kind = canonical && !InNote() ? TFrameKind::Bold : TFrameKind::Dropped;
    } else if ((tag.Name == "reference" && type == "annotateRef" && InNote()) ||
               tag.Name == "figure" || tag.Name == "index") {
      frame.Kind = TFrameKind::Dropped;
    } else if ((tag.Name == "transChange" && type == "added") ||
               (tag.Name == "hi" && type == "italic")) {
      frame.Kind = TFrameKind::Italic;
    } else if (tag.Name == "hi" && type == "bold") {
      frame.Kind = TFrameKind::Bold;
    } else if (tag.Name == "divineName") {
      frame.Kind = TFrameKind::DivineName;
    }
    // Written before the dropped counter rises, so even a dropped block element separates the
    // words around it.
    if (block && !Dropping()) Emit(" ");
    switch (frame.Kind) {
      case TFrameKind::Dropped:
        ++dropped_;
        break;
      case TFrameKind::CrossReference:
        ++crossReferences_;
        ++dropped_;
        break;
      case TFrameKind::Note:
        ++notes_;
        break;
      case TFrameKind::Italic:
        // Only the outermost italic or bold element writes its sign. Inside a note no sign is
        // written and the depth is not counted.
        if (!InNote() && italic_++ == 0) Emit("|");
        break;
      case TFrameKind::Bold:
        if (!InNote() && bold_++ == 0) Emit("\\");
        break;
      case TFrameKind::DivineName:
        ++divine_;
        break;
      default:
        break;
    }
    frames_.push_back(std::move(frame));
  }

  // Frames close strictly in reverse order of opening; each undoes its own counter.
  void Close() {
    TFrame frame = std::move(frames_.back());
    frames_.pop_back();
    switch (frame.Kind) {
      case TFrameKind::Dropped:
        --dropped_;
        break;
      case TFrameKind::CrossReference:
        --crossReferences_;
        --dropped_;
        break;
      case TFrameKind::Note:
        --notes_;
        // Blanks before the closing brace are removed and one blank follows it, so "{note }"
        // becomes "{note} ".
        while (!out_.empty() && out_.back() == ' ')
          out_.pop_back();
        Emit("} ");
        break;
      case TFrameKind::Italic:
        if (!InNote() && --italic_ == 0) Emit("|");
        break;
      case TFrameKind::Bold:
        // The closing bold sign follows the text directly; the blank goes after it.
        if (!InNote() && --bold_ == 0) {
          while (!out_.empty() && out_.back() == ' ')
            out_.pop_back();
          Emit("\\ ");
        }
        break;
      case TFrameKind::DivineName:
        --divine_;
        break;
      case TFrameKind::Word:
        // A word's marks come after its text: "beginning <07225>".
        WordMarks(frame.Lemma, frame.Morph);
        break;
      default:
        break;
    }
    if (frame.Spaced && !Dropping()) Emit(" ");
  }

  // " <07225>" for each Strong's number of the word, then " (8804)" for each morphology code.
  void WordMarks(const std::string& lemma, const std::string& morph) {
    // Marks are written only when the options ask for Strong's numbers, and never inside notes or
    // dropped content.
    if (!options_.StrongNumbers || InNote() || Dropping()) return;
    for (const std::string& token : Tokens(lemma)) {
      const size_t colon = token.find(':');
      if (colon == std::string::npos) continue;
      std::string prefix = token.substr(0, colon);
      for (char& c : prefix)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      if (prefix != "strong" && prefix != "x-strongs" && prefix != "strongs") continue;
      // "strong:H7225" gives "07225" and is written " <07225>". A token with no digits gives ""
      // and writes nothing.
      const std::string number = StrongNumberText(token.substr(colon + 1), options_.OldTestament);
      if (!number.empty()) {
        Emit(" <" + number + ">");
        afterMark_ = true;
      }
    }
    for (const std::string& token : Tokens(morph)) {
      const size_t colon = token.find(':');
      // A token without a colon is taken whole as the code.
      std::string code = colon == std::string::npos ? token : token.substr(colon + 1);
      const std::string prefix = colon == std::string::npos ? "" : token.substr(0, colon);
      // Strong's tense codes are written "TH8804": the number alone is the code.
      if ((prefix == "strongMorph" || prefix == "x-StrongsMorph") && code.size() > 2 &&
          code[0] == 'T' && (code[1] == 'H' || code[1] == 'G'))
        code = code.substr(2);
      std::string clean;
      // Bracket characters are removed so a code cannot break the marks around it; a code made
      // only of them writes nothing.
      for (char c : code)
        if (c != '(' && c != ')' && c != '<' && c != '>' && c != '{' && c != '}') clean += c;
      if (!clean.empty()) {
        Emit(" (" + clean + ")");
        afterMark_ = true;
      }
    }
  }

  // Runs of spaces become one; no space at either end, after '{' or '\' opening, or before '}'.
  static std::string Normalize(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
      if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '{')) continue;
      if (c == '}' && !out.empty() && out.back() == ' ') out.pop_back();
      out += c;
    }
    while (!out.empty() && out.back() == ' ')
      out.pop_back();
    return out;
  }

  // Only a reference; the options must outlive the converter, as they do inside ConvertOsisVerse.
  const TOsisOptions& options_;
  TOsisVerse result_;
  std::string out_;
  std::vector<TFrame> frames_;
  // Depths of the open frames of each kind. While dropped_ is above zero, no text or marks are
  // written.
  int dropped_ = 0;
  int notes_ = 0;
  int crossReferences_ = 0;
  int italic_ = 0;
  int bold_ = 0;
  int divine_ = 0;
  bool afterMark_ = false;  // the last thing written is a Strong's number or code
};

}  // namespace

// An 'H' or 'G' prefix overrides oldTestament. Leading zeros are removed and Hebrew numbers are
// padded to five digits: "G0026" gives "26", "H1254a" gives "01254", "H000" gives "00000", and ""
// or "abc" gives "".
std::string StrongNumberText(std::string_view number, bool oldTestament) {
  bool hebrew = oldTestament;
  if (!number.empty() && (number[0] == 'H' || number[0] == 'h')) {
    hebrew = true;
    number.remove_prefix(1);
  } else if (!number.empty() && (number[0] == 'G' || number[0] == 'g')) {
    hebrew = false;
    number.remove_prefix(1);
  }
  std::string digits;
  for (char c : number) {
    if (c < '0' || c > '9') break;  // a letter suffix ("1254a") is not part of the number
    digits += c;
  }
  const size_t first = digits.find_first_not_of('0');
  if (digits.empty()) return {};
  digits = first == std::string::npos ? "0" : digits.substr(first);
  if (hebrew && digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return digits;
}

// A fresh converter per verse, so no open element or counter carries over from one verse to the
// next.
TOsisVerse ConvertOsisVerse(std::string_view osis, const TOsisOptions& options) {
  return TConverter(options).Run(osis);
}

// Collects the osisRef of every reference start tag, in or out of notes, in document order; the
// text between tags is ignored.
std::vector<std::string> OsisReferenceTargets(std::string_view osis) {
  std::vector<std::string> targets;
  ScanOsis(
      osis,
      [&](const TTag& tag) {
        if (tag.Name == "reference" && !tag.End && tag.Has("osisRef"))
          targets.push_back(tag.Attribute("osisRef"));
      },
      [](std::string_view) {});
  return targets;
}
