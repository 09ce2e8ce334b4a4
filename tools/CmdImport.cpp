// orvella-cli import, import-dict and import-links: data sets and dictionaries made from SWORD
// modules and plain files (docs/import.md).
//
//   import --module NAME [--sword-path DIR] --version N --out DIR [--names FILE]
//   import-dict --module NAME [--sword-path DIR] --out DIR/BASE.ind
//   import-links --version N --data DIR FILE
//
// Progress and notes go to standard error, the summary to standard output. Exit 0 on success,
// 1 when the module, a file or the output cannot be used (or, for import-links, when a line was
// rejected), 2 for a malformed command line.

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "Cli.h"
#include "CodePages.h"
#include "EngineErrors.h"
#include "ImportBible.h"
#include "ImportDict.h"
#include "ImportLinks.h"
#include "SwordSource.h"
#include "VersionTable.h"

namespace {

// "--name value" options and the remaining plain arguments.
struct TOptions {
  std::map<std::string, std::string> Values;
  std::vector<std::string> Plain;
};

bool ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& known,
                  TOptions& options, std::string& error) {
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg.rfind("--", 0) != 0) {
      options.Plain.push_back(arg);
      continue;
    }
    if (std::find(known.begin(), known.end(), arg) == known.end()) {
      error = "unknown option " + arg;
      return false;
    }
    if (k + 1 >= args.size()) {
      error = arg + " needs a value";
      return false;
    }
    options.Values[arg] = args[++k];
  }
  return true;
}

std::string Value(const TOptions& options, const std::string& name) {
  auto it = options.Values.find(name);
  return it == options.Values.end() ? std::string() : it->second;
}

int Usage(TCliContext& ctx, const std::string& command, const std::string& why,
          const std::string& usage) {
  ctx.Err << "orvella-cli " << command << ": " << why << "\nusage: orvella-cli " << usage << '\n';
  return ExitUsage;
}

void PrintNotes(TCliContext& ctx, const std::string& command, const std::vector<std::string>& notes,
                TCodePage codePage) {
  for (const std::string& note : notes)
    ctx.Err << command << ": " << CodePageToUtf8(note, codePage) << '\n';
}

}  // namespace

int CmdImport(TCliContext& ctx) {
  const std::string usage =
      "import --module NAME [--sword-path DIR] --version N --out DIR [--names FILE]";
  TOptions options;
  std::string error;
  if (!ParseOptions(ctx.Args, {"--module", "--sword-path", "--version", "--out", "--names"},
                    options, error))
    return Usage(ctx, "import", error, usage);
  if (!options.Plain.empty()) return Usage(ctx, "import", "unexpected " + options.Plain[0], usage);
  TBibleImportOptions import;
  import.Module = Value(options, "--module");
  import.SwordPath = Value(options, "--sword-path");
  import.OutDir = Value(options, "--out");
  import.NamesFile = Value(options, "--names");
  if (import.Module.empty() || import.OutDir.empty() || Value(options, "--version").empty())
    return Usage(ctx, "import", "--module, --version and --out are needed", usage);
  std::optional<int> versionNo = FindVersion(Value(options, "--version"));
  if (!versionNo) return Usage(ctx, "import", "no version " + Value(options, "--version"), usage);
  import.VersionNo = *versionNo;
  try {
    const TBibleImportSummary s = ImportBible(import, ctx.Err);
    PrintNotes(ctx, "import", s.Notes, VersionCodePage(*versionNo));
    ctx.Out << "import: " << import.OutDir << ": " << s.Books << " books, " << s.Verses
            << " verses (" << s.AbsentVerses << " without text), " << s.Words << " words, "
            << s.Approximated << " characters approximated (" << s.Unknown << " unknown), "
            << s.ShiftRecords << " shift records, " << s.MappingProblems << " mapping problems, "
            << s.LinkedVerses << " verses with cross references (" << s.LinkProblems
            << " unreadable)\n";
    return ExitOk;
  } catch (const std::exception& e) {
    ctx.Err << "orvella-cli import: " << e.what() << '\n';
    return ExitNotFound;
  }
}

int CmdImportDict(TCliContext& ctx) {
  const std::string usage = "import-dict --module NAME [--sword-path DIR] --out DIR/BASE.ind";
  TOptions options;
  std::string error;
  if (!ParseOptions(ctx.Args, {"--module", "--sword-path", "--out"}, options, error))
    return Usage(ctx, "import-dict", error, usage);
  if (!options.Plain.empty())
    return Usage(ctx, "import-dict", "unexpected " + options.Plain[0], usage);
  TDictImportOptions import;
  import.Module = Value(options, "--module");
  import.SwordPath = Value(options, "--sword-path");
  import.IndexFile = Value(options, "--out");
  if (import.Module.empty() || import.IndexFile.empty())
    return Usage(ctx, "import-dict", "--module and --out are needed", usage);
  try {
    const TDictImportSummary s = ImportDictionary(import, ctx.Err);
    PrintNotes(ctx, "import-dict", s.Notes, TCodePage::Windows1251);
    ctx.Out << "import-dict: " << import.IndexFile << ": \""
            << CodePageToUtf8(s.Title, TCodePage::Windows1251) << "\", " << s.Keys << " headwords, "
            << s.Articles << " articles" << (s.StrongsNumbers ? " (Strong's numbers)" : "") << ", "
            << s.Approximated << " characters approximated (" << s.Unknown << " unknown)\n";
    return ExitOk;
  } catch (const std::exception& e) {
    ctx.Err << "orvella-cli import-dict: " << e.what() << '\n';
    return ExitNotFound;
  }
}

int CmdImportLinks(TCliContext& ctx) {
  const std::string usage = "import-links --version N --data DIR FILE";
  TOptions options;
  std::string error;
  if (!ParseOptions(ctx.Args, {"--version", "--data"}, options, error))
    return Usage(ctx, "import-links", error, usage);
  if (options.Plain.size() != 1 || Value(options, "--data").empty() ||
      Value(options, "--version").empty())
    return Usage(ctx, "import-links", "--version, --data and one FILE are needed", usage);
  std::optional<int> versionNo = FindVersion(Value(options, "--version"));
  if (!versionNo)
    return Usage(ctx, "import-links", "no version " + Value(options, "--version"), usage);
  try {
    const TLinksImportSummary s = ImportLinks(Value(options, "--data"), options.Plain[0]);
    PrintNotes(ctx, "import-links", s.Notes, VersionCodePage(*versionNo));
    ctx.Out << "import-links: " << VersionFolder(*versionNo) << ": " << s.Lines << " lines, "
            << s.Rejected << " rejected, " << s.Added << " references added, " << s.LinkedVerses
            << " verses with cross references\n";
    return s.Rejected == 0 ? ExitOk : ExitNotFound;
  } catch (const std::exception& e) {
    ctx.Err << "orvella-cli import-links: " << e.what() << '\n';
    return ExitNotFound;
  }
}
