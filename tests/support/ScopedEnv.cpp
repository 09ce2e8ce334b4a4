// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScopedEnv.h"

#include <cstdlib>

namespace {
void Put(const std::string& name, const std::optional<std::string>& value) {
  // The overwrite flag 1 replaces a value that is already set.
  if (value)
    ::setenv(name.c_str(), value->c_str(), 1);
  else
    ::unsetenv(name.c_str());
}
}  // namespace

TScopedEnv::TScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // When the variable was absent, old_ stays nullopt, so the destructor unsets it again rather
  // than leaving it empty.
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  Put(name_, value);
}

TScopedEnv::~TScopedEnv() {
  Put(name_, old_);
}
