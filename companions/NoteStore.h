// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The notes file: one record file pair for the notes of every version, record n holding the
// note of the verse with standard index n, and the files n.rtf beside it for notes too long for a
// record. Plain code: the notebook window shows and edits what this keeps (docs/notes.md).
//
// A record holds the note as RTF (at most 65,535 bytes), the marker "$External$file$$" (the note
// is in n.rtf), or plain Windows-1251 text written by another tool; an absent record is no note.

#include <memory>
#include <string>
#include <string_view>

class TRFileStream;

class TNoteStore {
 public:
  static constexpr std::string_view ExternalMarker = "$External$file$$";
  // The longest note a record holds; longer ones go to their external file.
  static constexpr size_t MaxRecordNote = 65535;
  // External files beyond this size are not read (a note is a few pages of text).
  static constexpr size_t MaxExternalFileSize = 64u << 20;

  // `folder` ends in '/'. Read-only (the program writes nothing): nothing is created and a save
  // fails. A pair that cannot be opened for writing (files of mode 0444, an immutable file) is
  // opened for reading: its notes are shown, and it is not Writable. Never throws: a pair that
  // cannot be opened at all reads as empty and refuses saves.
  TNoteStore(std::string folder, bool readOnly);
  ~TNoteStore();
  TNoteStore(const TNoteStore&) = delete;
  TNoteStore& operator=(const TNoteStore&) = delete;

  bool OpenFailed() const;
  // Opened for reading and writing: a save can succeed.
  bool Writable() const { return writable_; }
  const std::string& Folder() const { return folder_; }
  // n.rtf in the folder.
  std::string ExternalFileName(int verse) const;

  // The note of `verse` as RTF to show: the record's RTF, the plain record with the fixed header,
  // the external file's text (empty when it is missing), or the fixed header alone for no note.
  std::string Load(int verse);
  // Stores `rtf` as the note of `verse`: in the record when it fits, else in the external file
  // (written whole and renamed into place) with the marker in the record. The old note stays
  // readable until the new one is in place. Throws EWriteError; the old note is then kept.
  void Save(int verse, std::string_view rtf);
  // Deletes the record of `verse` (an emptied note). Throws EWriteError.
  void Delete(int verse);

  // The nearest verse before (after) `from` whose record is not empty; 0 when there is none.
  int Previous(int from);
  int Next(int from);

  // The record as it stands (tests, tools).
  std::string Record(int verse);

 private:
  std::string folder_;
  std::unique_ptr<TRFileStream> file_;
  bool writable_ = false;
};
