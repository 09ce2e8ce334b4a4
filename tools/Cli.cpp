// SPDX-License-Identifier: GPL-2.0-or-later
#include "Cli.h"

#include <iostream>
#include <map>

#include "Settings.h"

namespace {

// The handler receives the context holding the arguments after the command name and returns the
// exit code; Usage is the command's line in the help.
struct TCommand {
  int (*Run)(TCliContext&);
  const char* Usage;
};

// Built once, on first use. Being a std::map keyed by name, the table makes the help list commands
// alphabetically, and lookup needs the exact name.
const std::map<std::string, TCommand>& Commands() {
  static const std::map<std::string, TCommand> commands = {
      {"comment", {CmdComment, "comment NAME POSITION CHAPTER VERSE"}},
      {"compare", {CmdCompare, "compare VERSION POSITION CHAPTER VERSE"}},
      {"dataset", {CmdDataSet, "dataset put-verses DIR CODEPAGE < VERSES"}},
      {"dde", {CmdDde, "dde [--service NAME] poke ITEM TEXT | request ITEM | execute COMMAND"}},
      {"dict",
       {CmdDict, "dict FILE --list [FROM] [--count N] | --find WORD | --article N [--raw]"}},
      {"find", {CmdFind, "find [--raw] VERSION WORD"}},
      {"folders", {CmdFolders, "folders"}},
      {"import",
       {CmdImport,
        "import --module NAME [--sword-path DIR] --version N [--out DIR] [--names FILE] | "
        "--list [--sword-path DIR]"}},
      {"import-commentary",
       {CmdImportCommentary, "import-commentary --module NAME [--sword-path DIR] [--out DIR]"}},
      {"import-dict",
       {CmdImportDict, "import-dict --module NAME [--sword-path DIR] [--out DIR/BASE.ind]"}},
      {"import-links",
       {CmdImportLinks,
        "import-links --version N [--data DIR] (FILE | --module NAME [--sword-path DIR])"}},
      {"records", {CmdRecords, "records list|get|put|delete|check BASE [N] [FILE]"}},
      {"ref", {CmdRef, "ref VERSION TEXT"}},
      {"search",
       {CmdSearch,
        "search [--raw] VERSION [--order 0|1|2] [--books all|ot|nt|1-5,22,51] [--excerpts] "
        "[--abbrev] EXPR"}},
      {"show", {CmdShow, "show [--raw] VERSION POSITION CHAPTER [VERSE]"}},
      {"verify", {CmdVerify, "verify [--version N] DIR"}},
      {"words", {CmdWords, "words [--raw] VERSION [--from TEXT] [--count N]"}},
      {"xref", {CmdXref, "xref [--raw] VERSION POSITION CHAPTER VERSE"}},
  };
  return commands;
}

// The program-wide settings for the length of one command.
class TCliSettings {
 public:
  explicit TCliSettings(const std::string& programDir) {
    TSettingsOptions options;
    options.ProgramName = "Orvella";
    // An empty folder leaves ProgramDir at its default.
    if (!programDir.empty()) options.ProgramDir = programDir;
    // Reading a program folder must never change its Orvella.ini.
    options.DisableWrites = true;
    CreateSettings(options);
  }
  ~TCliSettings() { DestroySettings(); }
  TCliSettings(const TCliSettings&) = delete;
  TCliSettings& operator=(const TCliSettings&) = delete;
};

// Writes the general usage line, then one line per command.
void PrintUsage(std::ostream& to) {
  to << "usage: orvella-cli [--program-dir DIR] COMMAND ...\ncommands:\n";
  for (const auto& [name, command] : Commands())
    to << "  " << command.Usage << '\n';
}

}  // namespace

// --program-dir is recognised only as the first argument; after it come the command name and then
// that command's own arguments.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           std::istream& in) {
  size_t i = 0;
  std::string programDir;
  if (i < args.size() && args[i] == "--program-dir") {
    if (i + 1 >= args.size()) {
      err << "orvella-cli: --program-dir needs a folder\n";
      return ExitUsage;
    }
    programDir = args[i + 1];
    i += 2;
  }
  // No command after the option prints the usage on err and fails.
  if (i >= args.size()) {
    PrintUsage(err);
    return ExitUsage;
  }
  // Help was asked for, so the usage goes to out and the exit code is ExitOk.
  if (args[i] == "--help" || args[i] == "help") {
    PrintUsage(out);
    return ExitOk;
  }
  auto found = Commands().find(args[i]);
  if (found == Commands().end()) {
    err << "orvella-cli: unknown command '" << args[i] << "'\n";
    PrintUsage(err);
    return ExitUsage;
  }
  // The handler sees only the arguments after the command name: {"find", "KJVSN", "light"} gives
  // {"KJVSN", "light"}.
  TCliContext ctx{{args.begin() + static_cast<long>(i) + 1, args.end()}, out, err, in};
  // Settings are created only once the command is known, so usage errors and help never open them,
  // and they are destroyed after Run returns.
  TCliSettings settings(programDir);
  return found->second.Run(ctx);
}
