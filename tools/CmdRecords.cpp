#include "Cli.h"

#include <ostream>

int CmdRecords(TCliContext& ctx) {
  ctx.Err << "orvella-cli: records is not built yet\n";
  return ExitUsage;
}
