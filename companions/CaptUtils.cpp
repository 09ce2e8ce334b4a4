#include "CaptUtils.h"

std::string MessageText(std::string_view key) {
  return std::string(key);
}
