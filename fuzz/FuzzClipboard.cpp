// SPDX-License-Identifier: GPL-2.0-or-later
// Clipboard text conversion: whatever the clipboard offers (UTF-16 text with any block size,
// 8-bit text, both or neither; or, as the program reads it, mime data of any format and bytes)
// gives a short 8-bit text or nothing, and stripping its markup never makes it longer.

#include <QMimeData>

#include <cstdint>
#include <string>

#include "ClipboardText.h"
#include "ClipbrdRoutines.h"
#include "FuzzSupport.h"
#include "StringRoutines.h"

namespace {

// Bit 3 of the first byte: the bytes as mime data, under a format that bit 4 chooses.
void ReadMimeData(const std::string& bytes, bool plainText) {
  QMimeData data;
  data.setData(plainText ? QStringLiteral("text/plain") : QStringLiteral("image/png"),
               QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  const std::string text = ReadClipboardText(ClipboardContentOf(&data));
  Expect(text.size() <= 50, "mime data read is short");
  Expect(plainText || text.empty(), "only text is read");
  Expect(StripMarkup(text).size() <= text.size(), "stripping never lengthens");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // what is offered, the UTF-16 text (little-endian) or the mime data, the 8-bit text
  const std::vector<std::string> parts = SplitInput(data, size, 3);
  TOps ops(parts[0]);
  const uint8_t offered = ops.Byte();
  if (offered & 8) {
    ReadMimeData(parts[1], offered & 16);
    return 0;
  }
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
  Expect(StripMarkup(text).size() <= text.size(), "stripping never lengthens");
  return 0;
}
