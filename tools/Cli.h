// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// orvella-cli: `orvella-cli [--program-dir DIR] COMMAND ...`. Each command is a function over a
// context, so tests run commands in-process with string streams.

#include <iosfwd>
#include <string>
#include <vector>

// Exit codes.
enum : int { ExitOk = 0, ExitNotFound = 1, ExitUsage = 2, ExitCancelled = 3 };

struct TCliContext {
  std::vector<std::string> Args;  // the command's own arguments (after the command name)
  std::ostream& Out;
  std::ostream& Err;
  std::istream& In;
};

// Runs the whole command line (argv[0] excluded). Sets up the program-wide settings from
// --program-dir before dispatching.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           std::istream& in);

// Commands (each in its own Cmd*.cpp).
int CmdComment(TCliContext& ctx);
int CmdCompare(TCliContext& ctx);
int CmdDataSet(TCliContext& ctx);
int CmdDde(TCliContext& ctx);
int CmdImport(TCliContext& ctx);
int CmdImportCommentary(TCliContext& ctx);
int CmdImportDict(TCliContext& ctx);
int CmdImportLinks(TCliContext& ctx);
int CmdDict(TCliContext& ctx);
int CmdFind(TCliContext& ctx);
int CmdFolders(TCliContext& ctx);
int CmdRecords(TCliContext& ctx);
int CmdRef(TCliContext& ctx);
int CmdSearch(TCliContext& ctx);
int CmdShow(TCliContext& ctx);
int CmdVerify(TCliContext& ctx);
int CmdWords(TCliContext& ctx);
int CmdXref(TCliContext& ctx);
