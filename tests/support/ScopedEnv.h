// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Sets (or unsets) an environment variable for the life of the object and restores what was there
// before, so that tests of per-user files and program folders never touch the real ones.

#include <optional>
#include <string>

class TScopedEnv {
 public:
  // `value` nullopt unsets the variable.
  TScopedEnv(std::string name, const std::optional<std::string>& value);
  ~TScopedEnv();
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};
