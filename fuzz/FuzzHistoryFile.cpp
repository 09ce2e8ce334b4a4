// SPDX-License-Identifier: GPL-2.0-or-later
// History files (VerseHistory.txt, Search_List.txt): any bytes are read up to the first damage;
// what was read is written again and reads back as the same file, and the list's operations work
// on it.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "HistoryList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the file, operations
  const std::vector<std::string> parts = SplitInput(data, size, 2);
  THistoryList list;
  (void)list.ReadFileText(parts[0]);
  const std::string written = list.FileText("box");
  THistoryList again;
  Expect(again.ReadFileText(written), "a history file written reads whole");
  Expect(again.FileText("box") == written, "a history file written reads back as itself");

  TOps ops(parts[1]);
  for (int step = 0; step < 16 && ops.More(); ++step) {
    switch (ops.Byte() % 4) {
      case 0:
        list.SetSorted(static_cast<TSorted>(ops.Byte() % 3));
        break;
      case 1:
        (void)list.Add(ops.Word(), ops.Text(64), ops.Word() / 7.0);
        break;
      case 2:
        (void)list.IndexOfText(ops.Text(64));
        break;
      default:
        list.CurrentTime = ops.Word() / 3.0;
        list.UpdateButtons();
        break;
    }
  }
  THistoryList reread;
  Expect(reread.ReadFileText(list.FileText("")), "a list added to still writes a whole file");
  return 0;
}
