// SPDX-License-Identifier: GPL-2.0-or-later
#include "EngineErrors.h"

#include <cstdio>
#include <cstdlib>

EFileOpenError::EFileOpenError(const std::string& fileName)
    : EOrvellaError("Cannot open file " + fileName), fileName_(fileName) {}

EWriteError::EWriteError(const std::string& fileName)
    : EOrvellaError("Unable to write to " + fileName) {}

EFatalFileNotFound::EFatalFileNotFound(const std::string& fileName)
    : EOrvellaError("File not found: " + fileName), fileName_(fileName) {}

void ReportDamage(const std::string& where, const std::string& what) {
  // Damage is handled where it is found (clean result or repair); this trace is for developers.
  if (std::getenv("ORVELLA_TRACE_DAMAGE") != nullptr) {
    std::fprintf(stderr, "damage: %s: %s\n", where.c_str(), what.c_str());
  }
}
