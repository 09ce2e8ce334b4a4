// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli verify [--version N] DIR: checks a Bible data set and prints each problem found.
// The version (for the language and Strong's numbers) is the one whose folder name DIR ends in,
// unless --version names it. Exit 0 when the data set is sound, 1 when a problem was found.

#include <filesystem>
#include <optional>
#include <ostream>

#include "Cli.h"
#include "CodePages.h"
#include "DataSetVerify.h"
#include "VersionTable.h"

namespace {

int Usage(TCliContext& ctx, const std::string& why) {
  ctx.Err << "orvella-cli verify: " << why << "\nusage: orvella-cli verify [--version N] DIR\n";
  return ExitUsage;
}

}  // namespace

int CmdVerify(TCliContext& ctx) {
  std::optional<int> versionNo;
  std::string dir;
  const auto& args = ctx.Args;
  for (size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--version") {
      if (k + 1 >= args.size()) return Usage(ctx, "--version needs a version");
      versionNo = FindVersion(args[++k]);
      if (!versionNo) return Usage(ctx, "no version named '" + args[k] + "'");
    } else if (dir.empty()) {
      dir = args[k];
    } else {
      return Usage(ctx, "more than one folder");
    }
  }
  if (dir.empty()) return Usage(ctx, "missing folder");
  if (!std::filesystem::is_directory(dir)) {
    ctx.Err << "orvella-cli verify: no folder " << dir << '\n';
    return ExitNotFound;
  }
  if (!versionNo) {
    std::filesystem::path path(dir);
    if (!path.has_filename()) path = path.parent_path();
    versionNo = FindVersion(path.filename().string());
    if (!versionNo)
      return Usage(ctx, "cannot tell the version from the folder name; give --version N");
  }
  const TVerifyReport report = VerifyDataSet(dir, *versionNo);
  const TCodePage codePage = VersionCodePage(*versionNo);
  for (const std::string& problem : report.Problems)
    ctx.Out << CodePageToUtf8(problem, codePage) << '\n';
  ctx.Out << "verify: " << VerifySummary(report) << '\n';
  return report.Problems.empty() ? ExitOk : ExitNotFound;
}
