// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli dataset ...: writing parts of a version's data set.
//
//   dataset put-verses DIR CODEPAGE   standard input holds one verse a line (UTF-8), in version
//                                     index order; writes them in code page CODEPAGE (1250 to
//                                     1253) as DIR/CompactText.bin + DIR/CompactPoint.bin,
//                                     replacing any verse text there. An empty line is an absent
//                                     verse.

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CliSupport.h"
#include "DataSetFiles.h"

namespace {

int Usage(TCliContext& ctx, const std::string& why) {
  ctx.Err << "orvella-cli dataset: " << why
          << "\nusage: orvella-cli dataset put-verses DIR CODEPAGE < VERSES\n";
  return ExitUsage;
}

int PutVerses(TCliContext& ctx, const std::string& dir, TCodePage codePage) {
  std::vector<std::string> texts;
  std::string line;
  while (std::getline(ctx.In, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (texts.size() == 65535) {
      ctx.Err << "orvella-cli dataset: more than 65535 verses\n";
      return ExitNotFound;
    }
    texts.push_back(Utf8ToCodePage(line, codePage));
    if (texts.back().size() > 65535) {
      ctx.Err << "orvella-cli dataset: verse " << texts.size() << " is longer than 65535 bytes\n";
      return ExitNotFound;
    }
  }
  WriteVerseTexts(dir, texts);
  ctx.Out << texts.size() << " verses written to " << FolderPath(dir) << "CompactText.bin\n";
  return ExitOk;
}

}  // namespace

int CmdDataSet(TCliContext& ctx) {
  const auto& args = ctx.Args;
  if (args.empty()) return Usage(ctx, "missing subcommand");
  if (args[0] == "put-verses") {
    if (args.size() != 3) return Usage(ctx, "put-verses needs DIR and CODEPAGE");
    const std::optional<int> number = ParseCliNumber(args[2]);
    TCodePage codePage;
    if (!number || !CodePageFromNumber(*number, codePage))
      return Usage(ctx, "code page must be 1250, 1251, 1252 or 1253");
    return PutVerses(ctx, args[1], codePage);
  }
  return Usage(ctx, "unknown subcommand '" + args[0] + "'");
}
