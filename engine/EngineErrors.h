// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Typed errors the engine raises to its caller. The engine never ends the process: the program's
// start or its standard error box decides what a user sees.

#include <stdexcept>
#include <string>

class EOrvellaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that had to be opened could not be (a missing concordance or cross-reference file...).
class EFileOpenError : public EOrvellaError {
 public:
  explicit EFileOpenError(const std::string& fileName);
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// Malformed text in a data file: a token that is not a number, a read that failed.
class EInputError : public EOrvellaError {
 public:
  using EOrvellaError::EOrvellaError;
};

// A value read from a data file lies outside what its field can hold.
class ERangeError : public EOrvellaError {
 public:
  using EOrvellaError::EOrvellaError;
};

// A running total (verses of a version) grew past its type.
class EOverflowError : public EOrvellaError {
 public:
  using EOrvellaError::EOrvellaError;
};

// A text that should be a number is not one (an abbreviation-table value, for instance).
class EConvertError : public EOrvellaError {
 public:
  using EOrvellaError::EOrvellaError;
};

// A settings or user-data file that cannot be written: "Unable to write to <file>".
class EWriteError : public EOrvellaError {
 public:
  explicit EWriteError(const std::string& fileName);
};

// A file the program cannot run without is missing: "File not found: <path>". The program's start
// shows the message and ends.
class EFatalFileNotFound : public EOrvellaError {
 public:
  explicit EFatalFileNotFound(const std::string& fileName);
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// The one place where damage found in a stored file is reported, so that a debugger can stop on
// every such finding. It never throws.
void ReportDamage(const std::string& where, const std::string& what);
