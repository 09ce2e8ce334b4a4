// Clipboard text conversion: whatever the clipboard offers (UTF-16 text with any block size,
// 8-bit text, both or neither) gives a short 8-bit text or nothing.

#include <cstdint>
#include <string>

#include "ClipbrdRoutines.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // what is offered, the UTF-16 text (little-endian), the 8-bit text
  const std::vector<std::string> parts = SplitInput(data, size, 3);
  TOps ops(parts[0]);
  const uint8_t offered = ops.Byte();
  TClipboardContent content;
  if (offered & 1) {
    std::u16string wide;
    for (size_t k = 0; k + 1 < parts[1].size(); k += 2)
      wide += static_cast<char16_t>(static_cast<uint8_t>(parts[1][k]) |
                                    (static_cast<uint8_t>(parts[1][k + 1]) << 8));
    Expect(WideTo8Bit(wide).size() == wide.size(), "one byte per code unit");
    content.WideBlockSize = offered & 4 ? ops.Word() : ClipboardTextBlockSize(wide.size());
    content.WideText = std::move(wide);
  }
  if (offered & 2) content.AnsiText = parts[2];
  const std::string text = ReadClipboardText(content);
  Expect(text.size() <= 50, "a clipboard text read is short");
  return 0;
}
