// SPDX-License-Identifier: GPL-2.0-or-later
// The chapter and verse numbers other programs poke into Orvella's server: any bytes either give
// the digits of a number the boxes can take or a clear error.

#include <cstdint>
#include <string>
#include <string_view>

#include "EngineErrors.h"
#include "FuzzSupport.h"
#include "PokedNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view poked(reinterpret_cast<const char*>(data), size);
  std::string digits;
  try {
    digits = PokedNumber(poked);
  } catch (const EOrvellaError& e) {
    Expect(std::string_view(e.what()).size() <= 64 + 32, "the message quotes little of the data");
    return 0;
  }
  Expect(!digits.empty() && digits.size() <= 9, "one to nine digits");
  Expect(digits.find_first_not_of("0123456789") == std::string::npos, "digits only");
  Expect(poked.find(digits) != std::string_view::npos, "the digits are the data's own");
  Expect(std::stoi(digits) >= 0, "the number fits an int");
  return 0;
}
