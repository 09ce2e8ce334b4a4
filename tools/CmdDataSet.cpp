// orvella-cli dataset ...: writing parts of a version's data set.
//
//   dataset put-verses DIR CODEPAGE   standard input holds one verse a line (UTF-8), in version
//                                     index order; writes them in code page CODEPAGE (1250 to
//                                     1253) as DIR/CompactText.bin + DIR/CompactPoint.bin,
//                                     replacing any verse text there. An empty line is an absent
//                                     verse.

#include <charconv>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "Cli.h"
#include "CodePages.h"
#include "RFileStream.h"

namespace {

int Usage(TCliContext& ctx, const std::string& why) {
  ctx.Err << "orvella-cli dataset: " << why
          << "\nusage: orvella-cli dataset put-verses DIR CODEPAGE < VERSES\n";
  return ExitUsage;
}

int PutVerses(TCliContext& ctx, const std::string& dir, TCodePage codePage) {
  std::string folder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  const std::string pointerFile = folder + "CompactPoint.bin";
  const std::string dataFile = folder + "CompactText.bin";
  std::error_code error;
  std::filesystem::remove(pointerFile, error);
  std::filesystem::remove(dataFile, error);
  TRFileStream pair(pointerFile, TOpenMode::ReadWrite, dataFile);
  if (pair.OpenFailed()) {
    ctx.Err << "orvella-cli dataset: cannot create " << dataFile << '\n';
    return ExitNotFound;
  }
  std::string line;
  int count = 0;
  while (std::getline(ctx.In, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (count == 65535) {
      ctx.Err << "orvella-cli dataset: more than 65535 verses\n";
      return ExitNotFound;
    }
    std::string text = Utf8ToCodePage(line, codePage);
    if (text.size() > 65535) {
      ctx.Err << "orvella-cli dataset: verse " << count + 1 << " is longer than 65535 bytes\n";
      return ExitNotFound;
    }
    if (text.empty())
      pair.Pointers()->WriteSlot(count, -1);  // keeps the record count equal to the line count
    else
      pair.WriteRecord(count, text);
    ++count;
  }
  ctx.Out << count << " verses written to " << dataFile << '\n';
  return ExitOk;
}

}  // namespace

int CmdDataSet(TCliContext& ctx) {
  const auto& args = ctx.Args;
  if (args.empty()) return Usage(ctx, "missing subcommand");
  if (args[0] == "put-verses") {
    if (args.size() != 3) return Usage(ctx, "put-verses needs DIR and CODEPAGE");
    int number = 0;
    const std::string& text = args[2];
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    TCodePage codePage;
    if (error != std::errc() || end != text.data() + text.size() ||
        !CodePageFromNumber(number, codePage))
      return Usage(ctx, "code page must be 1250, 1251, 1252 or 1253");
    return PutVerses(ctx, args[1], codePage);
  }
  return Usage(ctx, "unknown subcommand '" + args[0] + "'");
}
