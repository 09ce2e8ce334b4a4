// SPDX-License-Identifier: GPL-2.0-or-later
// The message list of an interface language (Messages.txt): any text, looked up by the keys it
// holds and by others.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MessageList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TMessageList list;
  list.SetText(text);
  Expect(list.Count() <= text.size(), "no more messages than the text has bytes");
  size_t start = 0;
  for (int k = 0; k < 64 && start < text.size(); ++k) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos)
      Expect(list.Contains(line.substr(0, eq)), "every key of the text is found");
    (void)list.Text(line);
    start = end + 1;
  }
  (void)list.Text("BibleNotFound");
  const std::string fileName = ScratchDir() + "Messages.txt";
  WriteFile(fileName, text);
  TMessageList fromFile;
  Expect(fromFile.LoadFromFile(fileName) && fromFile.Count() == list.Count(),
         "the file reads as its text");
  return 0;
}
