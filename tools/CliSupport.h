// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the orvella-cli commands share: argument helpers, opening the version a command names,
// and the text conversion between UTF-8 on the command line and a code page inside.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Cli.h"
#include "CodePages.h"

class TBible;

// A whole number from 0 that fits an int, written with digits only; nothing otherwise.
std::optional<int> ParseCliNumber(std::string_view text);
// The same into `number`, which is left alone when `text` is no such number; false then.
bool ParseCliNumber(std::string_view text, int& number);
// Reads args[first], args[first + 1], ... into `numbers`: the first of them that is no such
// number, or nullopt when all are.
std::optional<std::string> ParseCliNumbers(const std::vector<std::string>& args, size_t first,
                                           std::span<int> numbers);

// Removes every `flag` from `args`; returns whether there was one.
bool TakeFlag(std::vector<std::string>& args, std::string_view flag);

// The version named on the command line (a number 0 to 11 or a folder name such as KJVSN),
// opened. Null, with a message on ctx.Err naming `command`, when the name is unknown or the
// version's data set is not found. Errors of the data files propagate as EOrvellaError.
std::unique_ptr<TBible> OpenCliVersion(TCliContext& ctx, std::string_view command,
                                       const std::string& name);

// The reference of a verse ("Genesis 1:1", or with `abbreviated` "Gen 1:1") as a command prints
// it, in the version's code page; a verse number the version does not have (a damaged
// concordance or cross-reference entry) prints as the number.
std::string CliVerseName(const TBible& bible, int index, bool abbreviated);

// Command-line text in and printed text out: UTF-8 converted to and from the code page, or the
// bytes unchanged with --raw.
struct TTextCodec {
  bool Raw;
  TCodePage CodePage;
  std::string In(const std::string& arg) const { return Raw ? arg : Utf8ToCodePage(arg, CodePage); }
  std::string Out(const std::string& text) const {
    return Raw ? text : CodePageToUtf8(text, CodePage);
  }
};
