// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the fuzz targets share. An input holds the files a reader reads, one after another,
// separated by the three bytes 01 02 03 (PartSeparator); a target reads as many parts as it has
// files and uses any rest as the operations it runs on them. Invariants that every input must
// keep are checked with Expect: a broken one is a finding, as a crash is. docs/reliability.md
// lists the targets and what each runs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view PartSeparator = "\x01\x02\x03";

// The first `count` parts of the input; missing parts are empty, and the last part runs to the
// end of the input.
std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t count);
// The parts joined into one input (the seed writer's form).
std::string JoinParts(const std::vector<std::string>& parts);

// A folder of this process's own, in memory where the system offers one (/dev/shm), ending in
// '/'; removed when the process ends.
const std::string& ScratchDir();
void WriteFile(const std::string& name, std::string_view bytes);
// Writes `bytes` as the file, or removes the file when `present` is false.
void PlaceFile(const std::string& name, std::string_view bytes, bool present);

// A broken invariant: prints `what` and aborts, which libFuzzer reports with the input.
void Expect(bool ok, const char* what);

// The program-wide state the engine's readers need, made once: silent prompts (no message box
// and no drive dialog), the settings over the scratch folder as the program folder (writes
// disabled), per-user values inside it, the real standard structure and abbreviation table.
void SetUpProgram();

class TBible;
// The small Bulgarian version of the search tests (AlphaBetaSet: Битие 1:1-8 and Матей 1:1-3 with
// its word list and concordance), written into the scratch folder as version 0 and opened once.
// SetUpProgram must have run.
const TBible& AlphaBetaVersion();

// Small numbers taken from the operations part, one byte at a time (0 once it is used up).
class TOps {
 public:
  explicit TOps(std::string_view bytes) : bytes_(bytes) {}
  bool More() const { return at_ < bytes_.size(); }
  uint8_t Byte() { return at_ < bytes_.size() ? static_cast<uint8_t>(bytes_[at_++]) : 0; }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
  // Up to `max` bytes of text, the length in front.
  std::string Text(size_t max);

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};
