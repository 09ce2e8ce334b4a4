// SPDX-License-Identifier: GPL-2.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include "Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return RunCli(args, std::cout, std::cerr, std::cin);
  } catch (const std::exception& e) {
    std::cerr << "orvella-cli: " << e.what() << '\n';
    // Any exception escaping RunCli is reported on stderr with the tool's prefix and ends with
    // ExitNotFound.
    return ExitNotFound;
  }
}
