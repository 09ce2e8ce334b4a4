// SPDX-License-Identifier: GPL-2.0-or-later
#include "DataTextReader.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "EngineErrors.h"

namespace {

// The value sgetc and sbumpc return at the end of input.
constexpr int kEof = std::char_traits<char>::eof();

// Every byte from 0 to 32 separates tokens: space, tab, CR, LF and the other control bytes. The
// stream buffer returns bytes above 127 as positive values, so those never separate.
bool IsSeparator(int c) {
  return c >= 0 && c <= 32;
}

}  // namespace

// If the file failed to open, Peek and Get return end of file, so the reader behaves as an empty
// file and the first read throws its "missing" error.
TDataTextReader::TDataTextReader(const std::string& fileName)
    : fileName_(fileName), in_(fileName, std::ios::binary) {
  opened_ = in_.is_open();
}

// Reads from the stream buffer directly, bypassing the stream's formatting and state flags.
int TDataTextReader::Peek() {
  if (!opened_) return kEof;
  return in_.rdbuf()->sgetc();
}

int TDataTextReader::Get() {
  if (!opened_) return kEof;
  return in_.rdbuf()->sbumpc();
}

// Consumes the separators as a side effect, so the next read starts on a token.
bool TDataTextReader::AtEnd() {
  while (Peek() != kEof && IsSeparator(Peek()))
    Get();
  return Peek() == kEof;
}

int64_t TDataTextReader::ReadNumber() {
  if (AtEnd()) throw EInputError(fileName_ + ": a number is missing at the end of the file");
  std::string token;
  while (Peek() != kEof && !IsSeparator(Peek())) {
    // The token is checked before a character is added, so a token of exactly MaxTokenLength is
    // accepted.
    if (static_cast<int>(token.size()) == MaxTokenLength)
      throw EInputError(fileName_ + ": token longer than 32 characters");
    token += static_cast<char>(Get());
  }
  const char* first = token.data();
  const char* last = token.data() + token.size();
  // from_chars does not accept a leading '+'. It is skipped only when followed by something other
  // than '-', so "+7" gives 7, while "+-7" and a lone "+" fail as not a number.
  if (*first == '+' && token.size() > 1 && token[1] != '-') ++first;
  int64_t value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // Range is judged first, but only for a fully parsed token, and the value must fit 32 bits even
  // though it is returned as int64. "3000000000" gives ERangeError; "12ab" gives EInputError.
  if (error == std::errc::result_out_of_range ||
      (error == std::errc() && end == last && (value < INT32_MIN || value > INT32_MAX)))
    throw ERangeError(fileName_ + ": number out of range: " + token);
  if (error != std::errc() || end != last || first == last)
    throw EInputError(fileName_ + ": '" + token + "' is not a number");
  return value;
}

int64_t TDataTextReader::ReadNumber(int64_t lo, int64_t hi, const char* what) {
  int64_t value = ReadNumber();
  if (value < lo || value > hi)
    throw ERangeError(fileName_ + ": " + what + " " + std::to_string(value) + " out of range " +
                      std::to_string(lo) + " to " + std::to_string(hi));
  return value;
}

// Reads a chapter count, then that many verse counts, each 0 to 255 so it fits uint8_t. A count of
// 0 gives an empty vector.
std::vector<uint8_t> TDataTextReader::ReadChapterSizes() {
  auto chapters = ReadNumber(0, 255, "chapter count");
  std::vector<uint8_t> sizes;
  sizes.reserve(static_cast<size_t>(chapters));
  for (int64_t k = 0; k < chapters; ++k)
    sizes.push_back(static_cast<uint8_t>(ReadNumber(0, 255, "verse count")));
  return sizes;
}

// Consumes everything through the next newline, or to the end of the file.
void TDataTextReader::SkipLine() {
  for (int c = Get(); c != kEof && c != '\n'; c = Get()) {
  }
}

std::string TDataTextReader::ReadLine() {
  // Only end of file throws, so an empty line before the end reads as "".
  if (Peek() == kEof) throw EInputError(fileName_ + ": a line is missing at the end of the file");
  std::string line;
  for (int c = Get(); c != kEof && c != '\n'; c = Get()) {
    // The check comes before the append, so a line of exactly MaxLineLength bytes is accepted.
    if (line.size() == MaxLineLength)
      throw EInputError(fileName_ + ": line longer than " + std::to_string(MaxLineLength) +
                        " bytes");
    line += static_cast<char>(c);
  }
  // Drops one trailing CR so that CRLF files read like LF files.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}
