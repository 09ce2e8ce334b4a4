// SPDX-License-Identifier: GPL-2.0-or-later
// The record file pair and its check: damaged pointer and data files (and a journal left beside
// them) are read, checked, written and deleted in. Nothing may crash or hang, a record just
// written reads back, and no journal stays behind a change that returned.

#include <cstdint>
#include <filesystem>
#include <map>

#include "EngineErrors.h"
#include "FuzzSupport.h"
#include "RFileStream.h"
#include "RecordFileCheck.h"
#include "RecordJournal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpProgram();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // pointer file, data file, journal (none when empty), operations
  const std::vector<std::string> parts = SplitInput(data, size, 4);
  const std::string base = ScratchDir() + "pair";
  const std::string pointerFile = base + ".ibp", dataFile = base + ".ibf";
  WriteFile(pointerFile, parts[0]);
  WriteFile(dataFile, parts[1]);
  PlaceFile(JournalFileName(dataFile), parts[2], !parts[2].empty());

  {
    auto pair = TRFileStream::CreateFromBase(base, TOpenMode::Read);
    const int count = std::min(pair->RecordCount(), 64);
    for (int i = 0; i < count; ++i) {
      const std::string text = pair->ReadRecordText(i);
      Expect(text.size() == pair->RecordLength(i), "a record is as long as its length word");
      (void)pair->ReadLine(i);
    }
  }
  (void)CheckRecordFiles(pointerFile, dataFile, 50);

  auto pair = TRFileStream::CreateFromBase(base, TOpenMode::ReadWrite, TWriteSync::Unflushed);
  TOps ops(parts[3]);
  for (int step = 0; step < 32 && ops.More(); ++step) {
    const uint8_t kind = ops.Byte() % 4;
    const int record = ops.Byte() % 24;
    try {
      if (kind == 0) {
        pair->DeleteRecord(record);
        Expect(pair->ReadRecordText(record).empty(), "a deleted record is absent");
      } else if (kind == 3) {
        (void)pair->ReadRecordText(record);
      } else {
        const size_t length = kind == 1 ? ops.Byte() % 8 : ops.Word() % 2000;
        std::string text(length, static_cast<char>('a' + step % 26));
        pair->WriteRecord(record, text);
        Expect(pair->ReadRecordText(record) == text, "a record just written reads back");
      }
    } catch (const EWriteError&) {
      // A pair whose journal could not be rolled back refuses writes; nothing else fails here.
      Expect(pair->OpenFailed(), "only a pair that failed to open refuses a write");
    }
    Expect(!std::filesystem::exists(JournalFileName(dataFile)), "no journal stays after a change");
  }
  return 0;
}
