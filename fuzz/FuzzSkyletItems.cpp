// SPDX-License-Identifier: GPL-2.0-or-later
// Skylet's items: the text, the numbers and the macro a client pokes. Any bytes give a box text
// and positions that convert back and forth between the client's count (a line break is two
// characters) and the box's (one).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MemoText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the text, a number item's data, the macro, then the offsets to convert
  const std::vector<std::string> parts = SplitInput(data, size, 4);
  TMemoText memo;
  memo.SetText(parts[0]);
  const std::string& box = memo.BoxText();
  const int boxLength = static_cast<int>(box.size());
  Expect(box.find('\r') == std::string::npos, "the box text holds no CR");
  Expect(memo.LineCount() == 1 + static_cast<int>(std::count(box.begin(), box.end(), '\n')),
         "one line more than breaks");
  Expect(memo.Length() == boxLength + memo.LineCount() - 1, "a line break counts as two");

  int value = -7;
  if (ParseDecimal(parts[1], value)) {
    int again = 0;
    Expect(ParseDecimal(std::to_string(value), again) && again == value,
           "a number read is written back as itself");
  } else {
    Expect(value == -7, "a number refused changes nothing");
  }
  Expect(RestoreLineCount(parts[2]) <= static_cast<int>(TextLines(parts[2]).size()),
         "at most one restore a line");

  TOps ops(parts[3]);
  while (ops.More()) {
    // Four bytes make an offset of the full 32-bit range, as the number items carry it.
    const uint32_t low = ops.Word();
    const uint32_t high = ops.Word();
    const long long offset = static_cast<int32_t>(low | (high << 16));
    const int position = memo.BoxPosition(offset);
    Expect(position >= 0 && position <= boxLength, "a position within the box");
    const int back = memo.Offset(position);
    Expect(back >= 0 && back <= memo.Length(), "an offset within the text");
    Expect(memo.BoxPosition(back) == position, "a position survives the round trip");
    // An offset inside the text lands on itself, or on the CR before it when it is a break's LF.
    const long long inside = std::clamp<long long>(offset, 0, memo.Length());
    Expect(back <= inside && back >= inside - 1, "an offset maps to its own place");
  }
  return 0;
}
