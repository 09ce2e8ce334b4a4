// SPDX-License-Identifier: GPL-2.0-or-later
// A commentary: its index (Commentary.idx) and text (Commentary.txt). The commentary is opened,
// and verses and standard places taken from the operations are looked up.

#include <cstdint>
#include <filesystem>
#include <string>

#include "CommentaryFiles.h"
#include "EngineErrors.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // index, text, operations (verse places: position, chapter, verse; a flag byte picks the
  // standard numbering instead)
  const std::vector<std::string> parts = SplitInput(data, size, 3);
  static const std::string dir = [] {
    const std::string folder = ScratchDir() + "commentary/";
    std::filesystem::create_directories(folder);
    return folder;
  }();
  WriteFile(dir + CommentaryIndexName, parts[0]);
  WriteFile(dir + CommentaryTextName, parts[1]);
  try {
    const TCommentary commentary(dir);
    Expect(commentary.Title().size() <= parts[1].size(), "the title lies inside the text");
    Expect(commentary.EntryCount() <= commentary.VerseCount(), "no more entries than verses");
    Expect(!commentary.Books().empty(), "a commentary has a book");
    TOps ops(parts[2]);
    for (int k = 0; k < 64 && ops.More(); ++k) {
      const bool standard = ops.Byte() & 1;
      const int book = ops.Byte(), chapter = ops.Byte(), verse = ops.Byte();
      if (standard) {
        const std::optional<TCommentaryVerse> at =
            commentary.VerseAtStandard({book, chapter, verse});
        const std::optional<std::string> entry = commentary.EntryAtStandard({book, chapter, verse});
        Expect(at.has_value() == entry.has_value(), "a standard place has a verse and an entry");
        if (at) Expect(commentary.Entry(*at) == entry, "the verse there has the same entry");
      } else {
        const std::optional<std::string> entry = commentary.Entry({book, chapter, verse});
        if (entry) Expect(entry->size() <= parts[1].size(), "an entry lies inside the text");
        if (entry)
          Expect(
              commentary.PositionOf(commentary.Books()[static_cast<size_t>(book) - 1].Book) == book,
              "a verse's book is at its position");
      }
    }
  } catch (const EInputError&) {
  } catch (const EFileOpenError&) {
  }
  return 0;
}
