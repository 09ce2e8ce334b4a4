// SPDX-License-Identifier: GPL-2.0-or-later
#include "PokedNumber.h"

#include "EngineErrors.h"

std::string PokedNumber(std::string_view data) {
  const size_t first = data.find_first_not_of(" \t\r\n");
  const size_t last = data.find_last_not_of(" \t\r\n");
  // An all-blank input leaves first at npos and the view empty; for "  42\n", first is 2 and last
  // is 3, giving "42".
  const std::string_view digits =
      first == std::string_view::npos ? std::string_view() : data.substr(first, last - first + 1);
  // Leading zeros count toward the nine digits, and a sign, a decimal point or an inner blank
  // fails the digit check.
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    throw EOrvellaError("not a number: " + std::string(data.substr(0, 64)));
  return std::string(digits);
}
