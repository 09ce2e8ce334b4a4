// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli folders: where this program reads its files and keeps the user's, one
// "name<TAB>folder" line each (docs/platform-values.md):
//
//   program-file-dir  the folder of the program files (orvella-cli, Orvella, Skylet)
//   program-dir       the files that ship with the program (BibleStructure.txt, languages, help)
//   installed         yes or no
//   config-dir        the settings files (Orvella.ini, Skylet.ini)
//   data-dir          the other files the user writes, and imported data sets and dictionaries
//   data-folder       one line per folder searched for data sets and dictionaries, in order

#include <ostream>

#include "Cli.h"
#include "ProgramFolders.h"

int CmdFolders(TCliContext& ctx) {
  if (!ctx.Args.empty()) {
    ctx.Err << "orvella-cli folders: unexpected " << ctx.Args[0]
            << "\nusage: orvella-cli folders\n";
    return ExitUsage;
  }
  ctx.Out << "program-file-dir\t" << ProgramFileDir() << "\nprogram-dir\t" << ProgramDir()
          << "\ninstalled\t" << (RunningInstalled() ? "yes" : "no") << "\nconfig-dir\t"
          << UserConfigDir() << "\ndata-dir\t" << UserDataDir() << '\n';
  for (const std::string& folder : DataFolders())
    ctx.Out << "data-folder\t" << folder << '\n';
  return ExitOk;
}
