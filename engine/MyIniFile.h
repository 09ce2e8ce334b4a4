// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The settings file: a Windows-style ini file (sections in brackets, key=value lines). Section
// and key names compare without regard to ASCII case, as Windows profiles do. Every write reaches
// the disk at once and atomically (a temporary file renamed over the old one), so an interrupted
// write never leaves a half-written file; a run of writes that belong together can be one such
// replacement (TMyIniFile::TBatch). A file that cannot be read gives every key its default. Every
// value and list line written reads back as written.
//
// Reads notice changes made to the file by another process (the file is parsed again when its
// size, times or inode changed). Values are bytes in the file's code page, kept as they are; the
// blanks around a key or value are not part of it. An object is used by one thread at a time.
// The file format and its limits: docs/formats/ini-file.md.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FontSpec.h"

// Placement keys of a window, as plain values: the GUI fills them from and applies them to a
// window, and the key logic lives here.
struct TFormPlacement {
  int WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
  int Top = 0;
  int Left = 0;
  int Width = 0;
  int Height = 0;
};

// A settings file larger than this is not read: every key gives its default and no write replaces
// the file (TooLarge). The program's own files stay far below it (a few hundred KiB with every
// version's bookmarks).
inline constexpr int64_t MaxSettingsFileSize = 16 << 20;
// The longest section name, key name (a list line) or value that is read, in bytes after the %
// form is undone; a longer value reads as the key's default, a longer name makes the line one
// that reads ignore. Writes cut texts to this length, so everything written reads back.
inline constexpr size_t MaxSettingsTextLength = 64 << 10;

class TMyIniFile {
 public:
  // `writesDisabled`: the program runs from read-only media; every write does nothing.
  explicit TMyIniFile(std::string fileName, bool writesDisabled = false);
  ~TMyIniFile();
  TMyIniFile(TMyIniFile&&) noexcept;
  TMyIniFile& operator=(TMyIniFile&&) noexcept;

  const std::string& FileName() const;
  bool WritesDisabled() const;
  // The file is larger than MaxSettingsFileSize: it was not read, every key gives its default and
  // every write raises EWriteError, so that the file is left as it is.
  bool TooLarge() const;

  // A run of writes committed as one replacement of the file, so that a kill or a failed write
  // leaves the old set or the new one. While a batch is open, writes change only the parsed file
  // and reads see them; Commit writes the file once (EWriteError as a single write gives, and the
  // file is then unchanged). A batch that ends without Commit, because an error stopped the run,
  // drops its writes. Batches nest: only the outermost one writes.
  class TBatch {
   public:
    explicit TBatch(TMyIniFile& ini);
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;
    void Commit();

   private:
    TMyIniFile& ini_;
    bool done_ = false;
  };

  // Plain values. Writes throw EWriteError ("Unable to write to <file>") when the file cannot be
  // written, and also when it exists but could not be read (so that its content is not replaced
  // by the few keys this program knows). A write that would leave the file as it is writes
  // nothing. Line breaks in a written section or key name become blanks, so that one write can
  // never add lines of its own; values keep theirs (docs/formats/ini-file.md).
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  void WriteInteger(std::string_view section, std::string_view key, int value);
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  void WriteBool(std::string_view section, std::string_view key, bool value);
  double ReadFloat(std::string_view section, std::string_view key, double def) const;
  void WriteFloat(std::string_view section, std::string_view key, double value);
  uint32_t ReadColor(std::string_view section, std::string_view key, uint32_t def) const;
  void WriteColor(std::string_view section, std::string_view key, uint32_t value);

  // "FontName", "FontSize", "FontStyle", "CharSet", "FontColor". Reading keeps `font`'s values as
  // defaults, except the style, whose default is 0.
  void ReadFont(std::string_view section, TFontSpec& font) const;
  void WriteFont(std::string_view section, const TFontSpec& font);

  // A list is a section of keys with empty values, in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;  // key names
  // Erases the section, then writes the lines as keys at the end of the file in one write. Lines
  // equal but for ASCII case are one key (the first is kept); an empty list leaves no section.
  void WriteList(std::string_view section, const std::vector<std::string>& lines);

  // A section exists when it holds at least one key.
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Removes every section of that name with all its lines.
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  // Window placement keys ("WindowState", then "Top", "Left", "Width", "Height" unless maximised).
  void WritePlacement(std::string_view section, const TFormPlacement& placement);
  // `placement` holds the window's current values, which serve as defaults. Returns whether "Top"
  // exists (the window then takes the stored position instead of being centred); when the stored
  // state is maximised only the state is read. A stored state other than 0, 1 or 2 is ignored.
  bool ReadPlacement(std::string_view section, TFormPlacement& placement) const;

 private:
  struct TDocument;
  // Brings the parsed file up to date with the disk.
  void Refresh() const;
  // Applies `change` to the up-to-date document and writes the file when it reports a change (at
  // the batch's commit when one is open).
  template <class TChange>
  void Update(TChange change);
  // Replaces the file by the document; on failure the document is read again from the disk.
  void WriteDocument();

  std::string fileName_;
  bool writesDisabled_;
  mutable std::unique_ptr<TDocument> doc_;
  int batchDepth_ = 0;
  bool batchChanged_ = false;  // the open batch holds writes the file does not have yet
};
