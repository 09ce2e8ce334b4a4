// SPDX-License-Identifier: GPL-2.0-or-later
// The slot stream: a file of 32-bit slots, sought, read and written at any slot.

#include <cstdint>

#include "EngineErrors.h"
#include "FuzzSupport.h"
#include "LIFileStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the file, operations
  const std::vector<std::string> parts = SplitInput(data, size, 2);
  const std::string name = ScratchDir() + "slots.bin";
  WriteFile(name, parts[0]);
  TLIFileStream stream(name, TOpenMode::ReadWrite);
  TOps ops(parts[1]);
  for (int step = 0; step < 64 && ops.More(); ++step) {
    const uint8_t kind = ops.Byte() % 3;
    // The cast to int16_t keeps the word's low 16 bits as a signed value, so negative slots reach
    // Seek and ReadSlot.
    const int64_t slot = static_cast<int16_t>(ops.Word());
    if (kind == 0) {
      (void)stream.Seek(slot, static_cast<TSeekOrigin>(ops.Byte() % 3));
    } else if (kind == 1) {
      (void)stream.ReadSlot(slot);
    } else if (slot >= 0) {
      // The second word is shifted into the upper half before the cast, so values with the sign
      // bit set are written too.
      const auto value = static_cast<int32_t>(ops.Word() | (ops.Word() << 16));
      stream.WriteSlot(slot, value);
      Expect(stream.ReadSlot(slot) == value, "a slot just written reads back");
    }
    // This is checked after every step, including seeks and reads that go past the end.
    Expect(stream.Count() == stream.Size(), "the count is the size in slots");
  }
  return 0;
}
