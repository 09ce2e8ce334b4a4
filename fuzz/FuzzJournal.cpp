// SPDX-License-Identifier: GPL-2.0-or-later
// The rollback journal of a record pair: any bytes found as a journal beside a pair. A whole
// journal decodes and encodes back to the same bytes, and opening the pair rolls it back to the
// sizes it names; anything else is discarded.

#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "RFileStream.h"
#include "RecordJournal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpProgram();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<TJournal> journal = DecodeJournal(bytes);
  if (journal) Expect(EncodeJournal(*journal) == bytes, "a whole journal encodes to its bytes");

  const std::string base = ScratchDir() + "pair";
  const std::string pointerFile = base + ".ibp", dataFile = base + ".ibf";
  WriteFile(pointerFile, std::string("\x04\x00\x00\x00\xFF\xFF\xFF\xFF", 8));
  WriteFile(dataFile, std::string("\xFF\xFF\xFF\xFF\x05\x00hello\x00\x00\x00", 14));
  WriteFile(JournalFileName(dataFile), bytes);
  auto pair = TRFileStream::CreateFromBase(base, TOpenMode::ReadWrite, TWriteSync::Unflushed);
  Expect(!pair->OpenFailed(), "a writable pair opens whatever its journal holds");
  Expect(!std::filesystem::exists(JournalFileName(dataFile)), "the journal is gone after opening");
  if (journal) {
    Expect(
        static_cast<int64_t>(std::filesystem::file_size(dataFile)) == journal->DataSize &&
            static_cast<int64_t>(std::filesystem::file_size(pointerFile)) == journal->PointerSize,
        "a rollback gives the files their old sizes");
  }
  (void)pair->ReadRecordText(0);
  return 0;
}
