// SPDX-License-Identifier: GPL-2.0-or-later
#include "MyIniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "AtomicFile.h"
#include "EngineErrors.h"

namespace {

enum class TLineKind : uint8_t { Other, Section, Key };

// One line of the file without its line break. `Name` and `Value` are what the line means (a
// section name, or a key and its value); `Text` is what the file holds, kept byte for byte.
struct TLine {
  TLineKind Kind = TLineKind::Other;
  std::string Text;
  std::string Name;
  std::string Value;
  // A key whose value is longer than MaxSettingsTextLength: reads give their default.
  bool ValueTooLong = false;
};

// What identifies one version of the file on disk. Renaming a new file over the old one changes
// the inode; an edit in place changes the size or the times.
struct TFileStamp {
  bool Exists = false;
  dev_t Dev = 0;
  ino_t Ino = 0;
  off_t Size = 0;
  timespec MTime{};
  timespec CTime{};

  bool operator==(const TFileStamp& o) const {
    if (Exists != o.Exists) return false;
    if (!Exists) return true;
    return Dev == o.Dev && Ino == o.Ino && Size == o.Size && MTime.tv_sec == o.MTime.tv_sec &&
           MTime.tv_nsec == o.MTime.tv_nsec && CTime.tv_sec == o.CTime.tv_sec &&
           CTime.tv_nsec == o.CTime.tv_nsec;
  }
};

TFileStamp StampOf(const struct stat& st) {
  TFileStamp s;
  s.Exists = true;
  s.Dev = st.st_dev;
  s.Ino = st.st_ino;
  s.Size = st.st_size;
  s.MTime = st.st_mtim;
  s.CTime = st.st_ctim;
  return s;
}

constexpr size_t npos = std::string::npos;

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t'))
    ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
    --e;
  return s.substr(b, e - b);
}

// Texts that would not read back as written (a list item beginning with "[" or ";" or holding
// "=", blanks at either end, a line break) are stored as "%" followed by the text with every byte
// below 0x20 and every blank, "%", "=", "[" and ";" as %XX. A stored text that begins with "%" is
// always such a form: a text of the program's that begins with "%" is stored this way too.
constexpr char EscapeMark = '%';

bool IsEscapedByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || c == ' ' || c == EscapeMark || c == '=' || c == '[' || c == ';';
}

bool NeedsEscape(std::string_view s, bool key) {
  if (s.empty()) return false;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (s.front() == EscapeMark || blank(s.front()) || blank(s.back()) ||
      s.find_first_of("\r\n") != std::string_view::npos)
    return true;
  return key && (s.front() == '[' || s.front() == ';' || s.find('=') != std::string_view::npos);
}

std::string EncodeText(std::string_view s, bool key) {
  if (!NeedsEscape(s, key)) return std::string(s);
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out(1, EscapeMark);
  for (char c : s) {
    if (!IsEscapedByte(c)) {
      out += c;
      continue;
    }
    const auto u = static_cast<unsigned char>(c);
    out += EscapeMark;
    out += Hex[u >> 4];
    out += Hex[u & 15];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A text that EncodeText would not have stored so (a hand-written "%" value) stays as it is.
std::string DecodeText(std::string_view s, bool key) {
  if (s.empty() || s.front() != EscapeMark) return std::string(s);
  std::string out;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] != EscapeMark) {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return std::string(s);
    const int high = HexDigit(s[i + 1]);
    const int low = HexDigit(s[i + 2]);
    if (high < 0 || low < 0) return std::string(s);
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return EncodeText(out, key) == s ? out : std::string(s);
}

// A written section or key name must stay on its own line.
std::string OneLine(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

TLine ParseLine(std::string text, bool firstLine) {
  TLine line;
  std::string_view t = text;
  // An editor may have put a UTF-8 byte-order mark in front of the first section.
  if (firstLine && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  t = Trim(t);
  if (!t.empty() && t[0] == '[') {
    size_t close = t.find(']');
    const std::string_view name = close == npos ? "" : Trim(t.substr(1, close - 1));
    if (close != npos && name.size() <= MaxSettingsTextLength) {
      line.Kind = TLineKind::Section;
      line.Name = name;
    }
  } else if (!t.empty() && t[0] != ';') {
    size_t eq = t.find('=');
    const std::string_view name = eq == npos ? "" : Trim(t.substr(0, eq));
    // A list line is a key: the % form takes at most three bytes for one.
    if (eq != npos && (name.size() <= MaxSettingsTextLength ||
                       (name.size() <= 3 * MaxSettingsTextLength + 1 &&
                        DecodeText(name, /*key=*/true).size() <= MaxSettingsTextLength))) {
      line.Kind = TLineKind::Key;
      line.Name = name;
      const std::string_view value = Trim(t.substr(eq + 1));
      if (value.size() <= 3 * MaxSettingsTextLength + 1)
        line.Value = DecodeText(value, /*key=*/false);
      if (line.Value.size() > MaxSettingsTextLength ||
          value.size() > 3 * MaxSettingsTextLength + 1) {
        line.ValueTooLong = true;
        line.Value.clear();
      }
    }
  }
  line.Text = std::move(text);
  return line;
}

TLine SectionLine(std::string_view section) {
  // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) about "[" + std::string(...).
  std::string text = "[";
  text += section;
  text += ']';
  return ParseLine(std::move(text), false);
}

TLine KeyLine(std::string_view key, std::string_view value) {
  return ParseLine(std::string(key) + "=" + std::string(value), false);
}

std::optional<int> ParseInteger(std::string_view s) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    // Hexadecimal holds the 32 bits of the value, so colours above 0x7FFFFFFF read as negative
    // integers, the form they are written in.
    std::string_view digits = s.substr(2);
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
    if (ec != std::errc() || end != digits.data() + digits.size() || v > UINT32_MAX ||
        !std::isxdigit(static_cast<unsigned char>(digits[0])))
      return std::nullopt;
    return static_cast<int>(static_cast<uint32_t>(v));
  }
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (s.empty() || s[0] == '-') return std::nullopt;
  }
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseFloat(std::string s) {
  // Either separator reads, whatever the machine that wrote the value used.
  for (char& c : s)
    if (c == ',') c = '.';
  std::string_view t = s;
  if (!t.empty() && t[0] == '+') {
    t.remove_prefix(1);
    if (t.empty() || t[0] == '-') return std::nullopt;
  }
  double v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

}  // namespace

struct TMyIniFile::TDocument {
  std::vector<TLine> Lines;
  std::string LineBreak = "\r\n";
  TFileStamp Stamp;
  bool Loaded = false;
  // The file exists but its content could not be read: writing would lose it.
  bool Unreadable = false;
  // The file was larger than MaxSettingsFileSize and not read (Unreadable too).
  bool TooLarge = false;

  void Parse(const std::string& bytes) {
    Lines.clear();
    size_t lf = bytes.find('\n');
    LineBreak = lf != npos && lf > 0 && bytes[lf - 1] == '\r' ? "\r\n" : lf != npos ? "\n" : "\r\n";
    size_t pos = 0;
    while (pos < bytes.size()) {
      size_t end = bytes.find('\n', pos);
      size_t next = end == npos ? bytes.size() : end + 1;
      if (end == npos) end = bytes.size();
      if (end > pos && bytes[end - 1] == '\r') --end;
      Lines.push_back(ParseLine(bytes.substr(pos, end - pos), pos == 0));
      pos = next;
    }
  }

  std::string Bytes() const {
    std::string out;
    for (const TLine& line : Lines)
      out += line.Text + LineBreak;
    return out;
  }

  // The first section of that name; reads look only there, as Windows profiles do.
  size_t FindSection(std::string_view section) const {
    for (size_t i = 0; i < Lines.size(); ++i)
      if (Lines[i].Kind == TLineKind::Section && SameName(Lines[i].Name, section)) return i;
    return npos;
  }

  size_t SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < Lines.size() && Lines[i].Kind != TLineKind::Section)
      ++i;
    return i;
  }

  const TLine* FindKey(std::string_view section, std::string_view key) const {
    size_t s = FindSection(section);
    if (s == npos) return nullptr;
    for (size_t i = s + 1, end = SectionEnd(s); i < end; ++i)
      if (Lines[i].Kind == TLineKind::Key && SameName(Lines[i].Name, key)) return &Lines[i];
    return nullptr;
  }

  // Returns whether the document changed.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string sec(Trim(OneLine(section.substr(0, MaxSettingsTextLength))));
    std::string k(Trim(OneLine(key.substr(0, MaxSettingsTextLength))));
    std::string v = EncodeText(value.substr(0, MaxSettingsTextLength), /*key=*/false);
    size_t s = FindSection(sec);
    if (s == npos) {
      Lines.push_back(SectionLine(sec));
      Lines.push_back(KeyLine(k, v));
      return true;
    }
    size_t end = SectionEnd(s);
    size_t insertAt = s + 1;
    for (size_t i = s + 1; i < end; ++i) {
      if (Lines[i].Kind != TLineKind::Key) continue;
      if (SameName(Lines[i].Name, k)) {
        // Keep the spelling of the key already in the file.
        TLine updated = KeyLine(Lines[i].Name, v);
        if (updated.Text == Lines[i].Text) return false;
        Lines[i] = std::move(updated);
        return true;
      }
      insertAt = i + 1;
    }
    Lines.insert(Lines.begin() + static_cast<long>(insertAt), KeyLine(k, v));
    return true;
  }

  bool EraseSection(std::string_view section) {
    std::string sec(Trim(OneLine(section)));
    bool changed = false;
    for (size_t s = FindSection(sec); s != npos; s = FindSection(sec)) {
      Lines.erase(Lines.begin() + static_cast<long>(s),
                  Lines.begin() + static_cast<long>(SectionEnd(s)));
      changed = true;
    }
    return changed;
  }

  bool DeleteKey(std::string_view section, std::string_view key) {
    std::string k(Trim(OneLine(key)));
    size_t s = FindSection(Trim(OneLine(section)));
    if (s == npos) return false;
    size_t end = SectionEnd(s);
    bool changed = false;
    for (size_t i = s + 1; i < end;) {
      if (Lines[i].Kind == TLineKind::Key && SameName(Lines[i].Name, k)) {
        Lines.erase(Lines.begin() + static_cast<long>(i));
        --end;
        changed = true;
      } else {
        ++i;
      }
    }
    return changed;
  }
};

TMyIniFile::TMyIniFile(std::string fileName, bool writesDisabled)
    : fileName_(std::move(fileName)),
      writesDisabled_(writesDisabled),
      doc_(std::make_unique<TDocument>()) {}

TMyIniFile::~TMyIniFile() = default;
TMyIniFile::TMyIniFile(TMyIniFile&&) noexcept = default;
TMyIniFile& TMyIniFile::operator=(TMyIniFile&&) noexcept = default;

const std::string& TMyIniFile::FileName() const {
  return fileName_;
}

bool TMyIniFile::WritesDisabled() const {
  return writesDisabled_;
}

bool TMyIniFile::TooLarge() const {
  Refresh();
  return doc_->TooLarge;
}

void TMyIniFile::Refresh() const {
  if (batchChanged_) return;  // the batch's writes are newer than the disk
  TDocument& doc = *doc_;
  struct stat st {};
  TFileStamp now;
  if (::stat(fileName_.c_str(), &st) == 0) now = StampOf(st);
  if (doc.Loaded && now == doc.Stamp) return;

  doc.Lines.clear();
  doc.LineBreak = "\r\n";
  doc.Unreadable = false;
  doc.TooLarge = false;
  doc.Stamp = now;
  doc.Loaded = true;
  if (!now.Exists) return;

  // O_NONBLOCK: a FIFO in the file's place must not stop the program.
  int fd = ::open(fileName_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    doc.Unreadable = true;
    return;
  }
  doc.Stamp = StampOf(st);
  std::string bytes;
  char buffer[65536];
  // A file too large is not read at all (a sparse file of gigabytes reads in no time and fills the
  // memory); one that grows past the limit while it is read is left the same way.
  doc.TooLarge = st.st_size > MaxSettingsFileSize;
  while (!doc.TooLarge) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      doc.Unreadable = true;
      break;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    doc.TooLarge = static_cast<int64_t>(bytes.size()) > MaxSettingsFileSize;
  }
  if (doc.TooLarge) {
    doc.Unreadable = true;
    bytes.clear();
  }
  ::close(fd);
  if (!doc.Unreadable) doc.Parse(bytes);
}

template <class TChange>
void TMyIniFile::Update(TChange change) {
  if (writesDisabled_) return;
  Refresh();
  if (doc_->Unreadable) throw EWriteError(fileName_);
  if (!change(*doc_)) return;
  if (batchDepth_ > 0) {
    batchChanged_ = true;
    return;
  }
  WriteDocument();
}

void TMyIniFile::WriteDocument() {
  // A file the program wrote must read back: one that writes would take past the size limit is
  // left as it was, as on a full disk.
  const std::string bytes = doc_->Bytes();
  if (static_cast<int64_t>(bytes.size()) > MaxSettingsFileSize ||
      !WriteFileAtomically(fileName_, bytes)) {
    doc_->Loaded = false;  // the document no longer matches the disk
    throw EWriteError(fileName_);
  }
  struct stat st {};
  if (::stat(fileName_.c_str(), &st) == 0)
    doc_->Stamp = StampOf(st);
  else
    doc_->Loaded = false;
}

TMyIniFile::TBatch::TBatch(TMyIniFile& ini) : ini_(ini) {
  ++ini_.batchDepth_;
}

TMyIniFile::TBatch::~TBatch() {
  if (--ini_.batchDepth_ > 0 || !ini_.batchChanged_) return;
  // Ended without Commit: the writes of the run are dropped, the disk is read again.
  ini_.batchChanged_ = false;
  ini_.doc_->Loaded = false;
}

void TMyIniFile::TBatch::Commit() {
  if (done_ || ini_.batchDepth_ > 1) {
    done_ = true;
    return;
  }
  done_ = true;
  if (!ini_.batchChanged_) return;
  ini_.batchChanged_ = false;
  ini_.WriteDocument();
}

std::string TMyIniFile::ReadString(std::string_view section, std::string_view key,
                                   std::string_view def) const {
  Refresh();
  const TLine* line = doc_->FindKey(section, key);
  return line != nullptr && !line->ValueTooLong ? line->Value : std::string(def);
}

void TMyIniFile::WriteString(std::string_view section, std::string_view key,
                             std::string_view value) {
  Update([&](TDocument& doc) { return doc.SetValue(section, key, value); });
}

int TMyIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  Refresh();
  const TLine* line = doc_->FindKey(section, key);
  if (line == nullptr || line->ValueTooLong) return def;
  return ParseInteger(line->Value).value_or(def);
}

void TMyIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

bool TMyIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TMyIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

double TMyIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  std::string text = ReadString(section, key, "");
  if (text.empty()) return def;
  return ParseFloat(std::move(text)).value_or(def);
}

void TMyIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  // The shortest text that reads back as the same number, always with a point.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  WriteString(section, key, ec == std::errc() ? std::string_view(buffer, end - buffer) : "0");
}

uint32_t TMyIniFile::ReadColor(std::string_view section, std::string_view key, uint32_t def) const {
  return static_cast<uint32_t>(ReadInteger(section, key, static_cast<int>(def)));
}

void TMyIniFile::WriteColor(std::string_view section, std::string_view key, uint32_t value) {
  WriteInteger(section, key, static_cast<int>(value));
}

void TMyIniFile::ReadFont(std::string_view section, TFontSpec& font) const {
  font.Name = ReadString(section, "FontName", font.Name);
  font.Size = ReadInteger(section, "FontSize", font.Size);
  font.Style = ReadInteger(section, "FontStyle", 0);
  font.Charset = ReadInteger(section, "CharSet", font.Charset);
  font.Color = ReadColor(section, "FontColor", font.Color);
}

void TMyIniFile::WriteFont(std::string_view section, const TFontSpec& font) {
  Update([&](TDocument& doc) {
    bool changed = doc.SetValue(section, "FontName", font.Name);
    changed |= doc.SetValue(section, "FontSize", std::to_string(font.Size));
    changed |= doc.SetValue(section, "FontStyle", std::to_string(font.Style));
    changed |= doc.SetValue(section, "CharSet", std::to_string(font.Charset));
    changed |= doc.SetValue(section, "FontColor", std::to_string(static_cast<int>(font.Color)));
    return changed;
  });
}

std::vector<std::string> TMyIniFile::ReadSection(std::string_view section) const {
  Refresh();
  std::vector<std::string> keys;
  size_t s = doc_->FindSection(section);
  if (s == npos) return keys;
  for (size_t i = s + 1, end = doc_->SectionEnd(s); i < end; ++i)
    if (doc_->Lines[i].Kind == TLineKind::Key)
      keys.push_back(DecodeText(doc_->Lines[i].Name, /*key=*/true));
  return keys;
}

void TMyIniFile::WriteList(std::string_view section, const std::vector<std::string>& lines) {
  Update([&](TDocument& doc) {
    std::string before = doc.Bytes();
    doc.EraseSection(section);
    std::vector<TLine> added;
    std::vector<std::string_view> written;
    for (const std::string& whole : lines) {
      const std::string_view item = std::string_view(whole).substr(0, MaxSettingsTextLength);
      bool seen = false;
      for (std::string_view other : written)
        seen = seen || SameName(other, item);
      if (seen) continue;
      written.push_back(item);
      added.push_back(KeyLine(EncodeText(item, /*key=*/true), ""));
    }
    if (!added.empty()) {
      doc.Lines.push_back(SectionLine(Trim(OneLine(section))));
      doc.Lines.insert(doc.Lines.end(), std::make_move_iterator(added.begin()),
                       std::make_move_iterator(added.end()));
    }
    return doc.Bytes() != before;
  });
}

bool TMyIniFile::SectionExists(std::string_view section) const {
  return !ReadSection(section).empty();
}

bool TMyIniFile::ValueExists(std::string_view section, std::string_view key) const {
  Refresh();
  return doc_->FindKey(section, key) != nullptr;
}

void TMyIniFile::EraseSection(std::string_view section) {
  Update([&](TDocument& doc) { return doc.EraseSection(section); });
}

void TMyIniFile::DeleteKey(std::string_view section, std::string_view key) {
  Update([&](TDocument& doc) { return doc.DeleteKey(section, key); });
}

void TMyIniFile::WritePlacement(std::string_view section, const TFormPlacement& placement) {
  Update([&](TDocument& doc) {
    bool changed = doc.SetValue(section, "WindowState", std::to_string(placement.WindowState));
    // A maximised window keeps the position of its last normal close.
    if (placement.WindowState != 2) {
      changed |= doc.SetValue(section, "Top", std::to_string(placement.Top));
      changed |= doc.SetValue(section, "Left", std::to_string(placement.Left));
      changed |= doc.SetValue(section, "Width", std::to_string(placement.Width));
      changed |= doc.SetValue(section, "Height", std::to_string(placement.Height));
    }
    return changed;
  });
}

bool TMyIniFile::ReadPlacement(std::string_view section, TFormPlacement& placement) const {
  int state = ReadInteger(section, "WindowState", placement.WindowState);
  if (state >= 0 && state <= 2) placement.WindowState = state;
  if (placement.WindowState == 2) return false;
  bool hasTop = ValueExists(section, "Top");
  placement.Top = ReadInteger(section, "Top", placement.Top);
  placement.Left = ReadInteger(section, "Left", placement.Left);
  placement.Width = ReadInteger(section, "Width", placement.Width);
  placement.Height = ReadInteger(section, "Height", placement.Height);
  return hasTop;
}
