// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Reads the numeric text files of a data set (BibleTitles.txt, BibleStructure.csv, _Diff_.txt,
// BibleStructure.txt): decimal numbers separated by any byte up to 32, mixed with whole lines.
// Errors name the file: a token that is not a number, or a number or line missing at the end of
// the file, is an EInputError.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class TDataTextReader {
 public:
  // A number token is at most this many characters.
  static constexpr int MaxTokenLength = 32;
  // Longer lines are damage, not text.
  static constexpr size_t MaxLineLength = 65535;

  // Opens the file; Opened() tells whether that worked.
  explicit TDataTextReader(const std::string& fileName);

  bool Opened() const { return opened_; }
  const std::string& FileName() const { return fileName_; }

  // Skips separators, then reads a decimal number with an optional sign. Throws EInputError for
  // a missing or malformed token, ERangeError for a number outside 32-bit range.
  int64_t ReadNumber();
  // ReadNumber, then ERangeError unless lo <= n <= hi; `what` names the value in the message.
  int64_t ReadNumber(int64_t lo, int64_t hi, const char* what);
  // One book of a structure file: its number of chapters n (at most 255, the largest chapter
  // number the program can address), then n verse counts of 0 to 255.
  std::vector<uint8_t> ReadChapterSizes();
  // Skips separators; true when nothing but separators was left.
  bool AtEnd();
  // Skips the rest of the current line, its line feed included.
  void SkipLine();
  // The next line without its CR LF (or LF). Throws EInputError at the end of the file.
  std::string ReadLine();

 private:
  int Peek();
  int Get();

  std::string fileName_;
  std::ifstream in_;
  bool opened_ = false;
};
