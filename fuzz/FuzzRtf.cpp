// SPDX-License-Identifier: GPL-2.0-or-later
// Notes in RTF (records of the notes file, the external n.rtf files, RTF pasted from other
// programs): any bytes read as a note with at least one paragraph; what the writer makes of it
// reads back as the same note and writes as the same bytes. A record that is plain text, given the
// fixed header, reads as well.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "NoteRtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const TRtfDocument note = ReadRtf(input);
  Expect(!note.Paragraphs.empty(), "a note has a paragraph");
  const std::string written = WriteRtf(note);
  const TRtfDocument again = ReadRtf(written);
  Expect(again == note, "a note written reads back as itself");
  Expect(WriteRtf(again) == written, "a note read back writes the same bytes");

  const TRtfDocument plain = ReadRtf(PlainNoteToRtf(input));
  Expect(ReadRtf(WriteRtf(plain)) == plain, "a plain-text note written reads back as itself");
  return 0;
}
