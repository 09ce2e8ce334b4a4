// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Runs orvella-cli in-process and captures what it prints.

#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"

struct TCliResult {
  int Code;
  std::string Out, Err;
};

inline TCliResult RunCliCaptured(const std::vector<std::string>& args,
                                 const std::string& input = {}) {
  std::ostringstream out, err;
  std::istringstream in(input);
  int code = RunCli(args, out, err, in);
  return {code, out.str(), err.str()};
}
