// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Reading the clipboard as a short 8-bit text, to see whether it holds a verse reference. The
// clipboard itself belongs to the platform layer; it hands over what the clipboard offers, and
// the rules of what is read stay here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One byte per UTF-16 code unit: U+0000-U+00FF as they are, Cyrillic as Windows-1251, Greek
// U+0391-U+03CE as Windows-1253, ă Ş ş Ţ ţ as Windows-1250, and – — ‘ ’ “ ” „ † … № as
// Windows-1251/1252 do. The byte-order mark U+FEFF becomes a blank and every other code unit
// (surrogates included) "?", so the result has as many bytes as the text has code units.
std::string WideTo8Bit(std::u16string_view text);

// What the clipboard offers at one moment.
struct TClipboardContent {
  // The UTF-16 text and the size in bytes of the block that holds it with its terminating zero.
  // From a QString: ClipboardTextBlockSize(text.size()), i.e. (length + 1) * 2.
  std::optional<std::u16string> WideText;
  size_t WideBlockSize = 0;
  // The 8-bit text, offered only where the clipboard has no UTF-16 text.
  std::optional<std::string> AnsiText;
};

// The block a UTF-16 text of length code units takes with its terminating zero.
constexpr size_t ClipboardTextBlockSize(size_t length) {
  return (length + 1) * 2;
}

// The clipboard's text as 8-bit text, or empty when it is too long to be a reference: a UTF-16
// block over 100 bytes (more than 49 code units) or an 8-bit text over 20 characters. The UTF-16
// text is preferred and read up to its first zero (never past its block); no text at all gives an
// empty result.
std::string ReadClipboardText(const TClipboardContent& content);
