// SPDX-License-Identifier: GPL-2.0-or-later
#include "NoteStore.h"

#include <algorithm>

#include "AtomicFile.h"
#include "EngineErrors.h"
#include "FileRoutines.h"
#include "NoteRtf.h"
#include "RFileStream.h"

TNoteStore::TNoteStore(std::string folder, bool readOnly) : folder_(std::move(folder)) {
  if (!readOnly) {
    file_ = TRFileStream::CreateFromBase(folder_ + "N", TOpenMode::ReadWrite);
    writable_ = !file_->OpenFailed();
    if (writable_) return;
  }
  // Notes that can be read but not written are shown: a pair that failed to open would show every
  // note as empty.
  file_ = TRFileStream::CreateFromBase(folder_ + "N", TOpenMode::Read);
}

TNoteStore::~TNoteStore() = default;

bool TNoteStore::OpenFailed() const {
  return file_->OpenFailed();
}

std::string TNoteStore::ExternalFileName(int verse) const {
  return folder_ + std::to_string(verse) + ".rtf";
}

std::string TNoteStore::Record(int verse) {
  if (verse < 0) return {};
  return file_->ReadRecordText(verse);
}

std::string TNoteStore::Load(int verse) {
  const std::string record = Record(verse);
  if (record == ExternalMarker) {
    const std::string name = ExternalFileName(verse);
    std::optional<std::string> text;
    if (RegularFileExists(name)) text = ReadWholeFile(name);
    if (!text || text->size() > MaxExternalFileSize) return {};
    return *text;
  }
  if (record.rfind("{\\rtf", 0) == 0) return record;
  return PlainNoteToRtf(record);
}

void TNoteStore::Save(int verse, std::string_view rtf) {
  if (rtf.size() <= MaxRecordNote) {
    file_->WriteRecord(verse, rtf);
    return;
  }
  // The file first, the marker after it: a failure or a kill between the two leaves the old
  // record, which still shows the old note.
  const std::string name = ExternalFileName(verse);
  if (!WriteFileAtomically(name, rtf)) throw EWriteError(name);
  if (Record(verse) != ExternalMarker) file_->WriteRecord(verse, ExternalMarker);
}

void TNoteStore::Delete(int verse) {
  file_->DeleteRecord(verse);
}

int TNoteStore::Previous(int from) {
  for (int v = std::min(from, file_->RecordCount()) - 1; v > 0; --v)
    if (file_->RecordLength(v) > 0) return v;
  return 0;
}

int TNoteStore::Next(int from) {
  const int count = file_->RecordCount();
  for (int v = std::max(from, 0) + 1; v < count; ++v)
    if (file_->RecordLength(v) > 0) return v;
  return 0;
}
