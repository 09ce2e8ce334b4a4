// SPDX-License-Identifier: GPL-2.0-or-later
// The link tree file "LinkTree.txt": any bytes read as nodes up to the first line that jumps two
// levels or is too long; the nodes written again (with the lines left unread) read back as the
// same nodes and the same unread lines. The same bytes are read again with a line near the length
// limit in their middle: two bytes under it to one over, of a byte the input chooses.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "LinkTreeFile.h"

namespace {

void Check(std::string_view input) {
  const TLinkTreeText tree = ReadLinkTree(input);
  for (size_t i = 0; i < tree.Lines.size(); ++i) {
    const int before = i == 0 ? 0 : tree.Lines[i - 1].Level;
    Expect(tree.Lines[i].Level >= 1 && tree.Lines[i].Level <= before + 1 &&
               tree.Lines[i].Level <= MaxLinkLevel,
           "a node is at most one level below the one before");
    Expect(tree.Lines[i].Name.find('|') == std::string::npos, "a name holds no bar");
    Expect(tree.Lines[i].Name.size() + 1 + tree.Lines[i].Link.size() <= MaxLinkLineLength,
           "a node read is no longer than the limit");
  }
  Expect(tree.Error.empty() == tree.Unread.empty(), "lines are left unread only after an error");
  const TLinkTreeText again = ReadLinkTree(WriteLinkTree(tree.Lines) + tree.Unread);
  Expect(again.Lines == tree.Lines, "the nodes written read back as themselves");
  Expect(again.Unread == tree.Unread, "the lines left unread stay as they were");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Check(input);
  if (size >= 2) {
    const size_t length = MaxLinkLineLength - 2 + data[0] % 4;
    const std::string_view rest = input.substr(2);
    const size_t middle = rest.size() / 2;
    Check(std::string(rest.substr(0, middle)) + std::string(length, static_cast<char>(data[1])) +
          std::string(rest.substr(middle)));
  }
  return 0;
}
