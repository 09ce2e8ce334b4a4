// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The Skylet program: from the command line to the end of the message loop.

#include <optional>
#include <string>
#include <vector>

class TApplication;

struct TSkyletArguments {
  // The program folder (`--program-dir DIR`): Skylet.ini and the help file lie there; when
  // absent, $ORVELLA_PROGRAM_DIR, else the folder of the program file.
  std::optional<std::string> ProgramDir;
  // `--minimized`: started by a client, which opens its conversation next; the window waits
  // minimised and shows itself when the conversation opens.
  bool Minimized = false;
  bool Help = false;
  std::string Error;  // not empty: the command line is wrong
};

// The arguments after the program's name (Qt has taken its own out).
TSkyletArguments ParseSkyletArguments(const std::vector<std::string>& arguments);
std::string SkyletUsage();

// Creates the settings and the window, puts the server on the bus and runs the message loop until
// the conversation ends or the window closes; then writes the window's placement. Returns 0, 2
// for a wrong command line, and 1 when a client started it but its server cannot go on the bus
// (another Skylet serves there, or there is no bus): that client could never reach it.
int RunSkylet(TApplication& app, const std::vector<std::string>& arguments);
