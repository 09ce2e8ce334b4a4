// The link tree file "LinkTree.txt": any bytes read as nodes up to the first line that jumps two
// levels; the nodes written again (with the lines left unread) read back as the same nodes and the
// same unread lines.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "LinkTreeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const TLinkTreeText tree = ReadLinkTree(input);
  for (size_t i = 0; i < tree.Lines.size(); ++i) {
    const int before = i == 0 ? 0 : tree.Lines[i - 1].Level;
    Expect(tree.Lines[i].Level >= 1 && tree.Lines[i].Level <= before + 1 &&
               tree.Lines[i].Level <= MaxLinkLevel,
           "a node is at most one level below the one before");
    Expect(tree.Lines[i].Name.find('|') == std::string::npos, "a name holds no bar");
  }
  Expect(tree.Error.empty() == tree.Unread.empty(), "lines are left unread only after an error");
  const TLinkTreeText again = ReadLinkTree(WriteLinkTree(tree.Lines) + tree.Unread);
  Expect(again.Lines == tree.Lines, "the nodes written read back as themselves");
  Expect(again.Unread == tree.Unread, "the lines left unread stay as they were");
  return 0;
}
