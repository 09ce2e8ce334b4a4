// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli import, import-dict and import-links: data sets and dictionaries made from SWORD
// modules and plain files (docs/import.md).
//
//   import --list [--sword-path DIR]
//   import --module NAME [--sword-path DIR] --version N [--out DIR] [--names FILE]
//   import-dict --module NAME [--sword-path DIR] [--out DIR/BASE.ind]
//   import-commentary --module NAME [--sword-path DIR] [--out DIR]
//   import-links --version N [--data DIR] (FILE | --module NAME [--sword-path DIR])
//
// Without --out or --data the command works on the user's own folder (UserDataDir: the program
// folder, or ~/.local/share/orvella of an installed program): the version's folder there,
// Dictionaries/NAME.ind, or Commentaries/NAME/.
//
// Progress and notes go to standard error, the summary to standard output. Exit 0 on success,
// 1 when the module, a file or the output cannot be used (or, for import-links from a file, when
// a line was rejected), 2 for a malformed command line, 3 when an import was cancelled.

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "Cli.h"
#include "CliSupport.h"
#include "CodePages.h"
#include "CommentaryFiles.h"
#include "CommentaryLinks.h"
#include "DataSetFiles.h"
#include "DataSetVerify.h"
#include "EngineErrors.h"
#include "ImportBible.h"
#include "ImportCommentary.h"
#include "ImportDict.h"
#include "ImportLinks.h"
#include "ImportProgress.h"
#include "ProgramFolders.h"
#include "StagedFolder.h"
#include "SwordSource.h"
#include "VersionSlots.h"
#include "VersionTable.h"

namespace {

// "--name value" options and the remaining plain arguments.
struct TOptions {
  // Keys keep their leading dashes. When an option is repeated, the last value given is kept.
  std::map<std::string, std::string> Values;
  // The arguments that are not options, in command-line order.
  std::vector<std::string> Plain;
};

// Every argument starting with "--" must be in `known` and takes the next argument as its value,
// even when that also starts with "--": "--out --names" sets --out to "--names". Flags without a
// value, such as --list, must be removed first. Parsing stops at the first problem, with `error`
// set.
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

// An absent option gives an empty string, so "--out ''" acts as if --out were not given.
std::string Value(const TOptions& options, const std::string& name) {
  auto it = options.Values.find(name);
  return it == options.Values.end() ? std::string() : it->second;
}

int Usage(TCliContext& ctx, const std::string& command, const std::string& why,
          const std::string& usage) {
  ctx.Err << "orvella-cli " << command << ": " << why << "\nusage: orvella-cli " << usage << '\n';
  return ExitUsage;
}

// Notes come in `codePage` and are converted to UTF-8 for standard error, each line prefixed with
// the command's name.
void PrintNotes(TCliContext& ctx, const std::string& command, const std::vector<std::string>& notes,
                TCodePage codePage) {
  for (const std::string& note : notes)
    ctx.Err << command << ": " << CodePageToUtf8(note, codePage) << '\n';
}

// A field of a --list line: tabs and line breaks would split the line.
std::string Field(std::string text) {
  // Tabs and line breaks become spaces. An empty field becomes "-", so every line keeps six
  // tab-separated fields.
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return text.empty() ? "-" : text;
}

const char* KindName(TSwordModuleKind kind) {
  switch (kind) {
    case TSwordModuleKind::Bible:
      return "bible";
    case TSwordModuleKind::Commentary:
      return "commentary";
    case TSwordModuleKind::Lexicon:
      return "lexicon";
  }
  // Reached only for a value outside the three named kinds.
  return "-";
}

// One line per module: name, kind, language, versification, the versions it suits (best first)
// and its description, separated by tabs; "-" for an empty field.
int ListModules(TCliContext& ctx, const std::string& swordPath) {
  try {
    // ListSwordModules can throw, for example on an unreadable SWORD path. The catch below turns
    // that into exit 1.
    for (const TSwordModuleInfo& m : ListSwordModules(swordPath)) {
      std::string versions;
      // Only Bible modules get suitable versions, as comma-joined folder names in the order
      // SuitableVersions gives. Other kinds show "-".
      if (m.Kind == TSwordModuleKind::Bible)
        for (int v : SuitableVersions(m.Language, m.Name, m.Description, m.StrongNumbers))
          versions += (versions.empty() ? "" : ",") + VersionFolder(v);
      ctx.Out << Field(m.Name) << '\t' << KindName(m.Kind) << '\t' << Field(m.Language) << '\t'
              << Field(m.Versification) << '\t' << Field(versions) << '\t' << Field(m.Description)
              << '\n';
    }
    return ExitOk;
  } catch (const std::exception& e) {
    ctx.Err << "orvella-cli import: " << e.what() << '\n';
    return ExitNotFound;
  }
}

// Passed to Commit to pick out the file names that belong to a data set.
bool IsDataSetFile(const std::string& name) {
  for (const char* file : DataSetFileNames())
    if (name == file) return true;
  return false;
}

}  // namespace

int CmdImport(TCliContext& ctx) {
  const std::string usage =
      "import --module NAME [--sword-path DIR] --version N [--out DIR] [--names FILE]\n"
      "       orvella-cli import --list [--sword-path DIR]";
  std::vector<std::string> args = ctx.Args;
  // --list is taken out first because ParseOptions would otherwise demand a value after it.
  const bool list = TakeFlag(args, "--list");
  TOptions options;
  std::string error;
  if (!ParseOptions(args, {"--module", "--sword-path", "--version", "--out", "--names"}, options,
                    error))
    return Usage(ctx, "import", error, usage);
  if (list) {
    // Values holds only --sword-path exactly when its size equals that key's count (0 or 1). Any
    // other option, or a plain argument, is refused with --list.
    if (!options.Plain.empty() || options.Values.size() != options.Values.count("--sword-path"))
      return Usage(ctx, "import", "--list takes --sword-path only", usage);
    return ListModules(ctx, Value(options, "--sword-path"));
  }
  if (!options.Plain.empty()) return Usage(ctx, "import", "unexpected " + options.Plain[0], usage);
  TBibleImportOptions import;
  import.Module = Value(options, "--module");
  import.SwordPath = Value(options, "--sword-path");
  import.NamesFile = Value(options, "--names");
  // Both are needed; an empty value counts as missing.
  if (import.Module.empty() || Value(options, "--version").empty())
    return Usage(ctx, "import", "--module and --version are needed", usage);
  // Accepts a number or a folder name; anything else is a usage error, not exit 1.
  std::optional<int> versionNo = FindVersion(Value(options, "--version"));
  if (!versionNo) return Usage(ctx, "import", "no version " + Value(options, "--version"), usage);
  import.VersionNo = *versionNo;
  import.OutDir = Value(options, "--out");
  // By default the version's folder under UserDataDir.
  if (import.OutDir.empty()) import.OutDir = UserDataDir() + VersionFolder(*versionNo);
  // The real target is kept here because import.OutDir is changed to the staging path below, and
  // the messages name the target.
  const std::string outDir = import.OutDir;
  // A cancel is answered at the next step; the folder is only ever replaced whole.
  TCancelSignals signals;
  try {
    // The progress object writes to standard error and checks TCancelSignals::Requested. `signals`
    // is declared before the try, so it exists for the whole import.
    TImportProgress progress(ctx.Err, &TCancelSignals::Requested);
    // The import writes into the staging folder only. outDir is replaced at Commit, which is why
    // every failure below reports it "left as it was".
    TStagedFolder staged(outDir);
    import.OutDir = staged.Path();
    const TBibleImportSummary s = ImportBible(import, progress);
    PrintNotes(ctx, "import", s.Notes, VersionCodePage(*versionNo));

    // Progress runs from ImportWrittenPercent through 97 to 100, in that order.
    progress.Step(ImportWrittenPercent, "verifying");
    // Verification reads the staged copy, so a data set with problems never reaches outDir.
    const TVerifyReport report = VerifyDataSet(staged.Path(), *versionNo);
    for (const std::string& problem : report.Problems)
      ctx.Err << "verify: " << CodePageToUtf8(problem, VersionCodePage(*versionNo)) << '\n';
    // With any problem the summary still goes to standard output, but nothing is committed and the
    // exit code is 1.
    if (report.ProblemCount > 0) {
      ctx.Out << "verify: " << VerifySummary(report) << '\n';
      ctx.Err << "orvella-cli import: the new data set did not verify; " << outDir
              << " is left as it was\n";
      return ExitNotFound;
    }
    progress.Step(97, "replacing " + outDir);
    // Commit is given IsDataSetFile to tell which file names belong to the data set.
    staged.Commit(IsDataSetFile);
    progress.Report(100, "done");

    ctx.Out << "import: " << outDir << ": " << s.Books << " books, " << s.Verses << " verses ("
            << s.AbsentVerses << " without text), " << s.Words << " words, " << s.Approximated
            << " characters approximated (" << s.Unknown << " unknown), " << s.ShiftRecords
            << " shift records, " << s.MappingProblems << " mapping problems, " << s.LinkedVerses
            << " verses with cross references (" << s.LinkProblems << " unreadable)\n";
    ctx.Out << "verify: " << VerifySummary(report) << '\n';
    return ExitOk;
  } catch (const EImportCancelled&) {
    ctx.Err << "orvella-cli import: cancelled; " << outDir << " is left as it was\n";
    return ExitCancelled;
  } catch (const std::exception& e) {
    ctx.Err << "orvella-cli import: " << e.what() << '\n';
    return ExitNotFound;
  }
}

// Unlike import, there is no staging folder or verification step here. ImportDictionary writes its
// progress to standard error itself.
int CmdImportDict(TCliContext& ctx) {
  const std::string usage = "import-dict --module NAME [--sword-path DIR] [--out DIR/BASE.ind]";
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
  if (import.Module.empty()) return Usage(ctx, "import-dict", "--module is needed", usage);
  // By default the dictionary goes to Dictionaries/NAME.ind in the user's files.
  if (import.IndexFile.empty())
    import.IndexFile = UserFile("Dictionaries/" + import.Module + ".ind");
  try {
    const TDictImportSummary s = ImportDictionary(import, ctx.Err);
    PrintNotes(ctx, "import-dict", s.Notes, TCodePage::Windows1251);
    // The title and notes are Windows-1251, like the dictionary, and are converted for printing.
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
  const std::string usage =
      "import-links --version N [--data DIR] FILE\n"
      "       orvella-cli import-links --module NAME [--sword-path DIR] --version N [--data DIR]";
  TOptions options;
  std::string error;
  if (!ParseOptions(ctx.Args, {"--version", "--data", "--module", "--sword-path"}, options, error))
    return Usage(ctx, "import-links", error, usage);
  // A non-empty --module chooses the module source; otherwise the source is a FILE.
  const bool fromModule = !Value(options, "--module").empty();
  // Module mode takes no plain argument. File mode takes exactly one and refuses --sword-path.
  // --version is needed in both.
  if (options.Plain.size() != (fromModule ? 0u : 1u) || Value(options, "--version").empty() ||
      (!fromModule && options.Values.count("--sword-path") > 0))
    return Usage(ctx, "import-links", "--version and one FILE or --module NAME are needed", usage);
  std::optional<int> versionNo = FindVersion(Value(options, "--version"));
  if (!versionNo)
    return Usage(ctx, "import-links", "no version " + Value(options, "--version"), usage);
  std::string dataDir = Value(options, "--data");
  // By default the version's folder under UserDataDir, as for import.
  if (dataDir.empty()) dataDir = UserDataDir() + VersionFolder(*versionNo);
  // Notes are written in the version's code page, so they are converted from it.
  const TCodePage codePage = VersionCodePage(*versionNo);
  try {
    if (fromModule) {
      const TCommentaryLinksSummary s = ImportCommentaryLinks(
          {Value(options, "--module"), Value(options, "--sword-path"), dataDir});
      PrintNotes(ctx, "import-links", s.Notes, codePage);
      ctx.Out << "import-links: " << VersionFolder(*versionNo) << ": " << s.Entries
              << " entries with references, " << s.References << " references, " << s.Dropped
              << " dropped (verses the version lacks), " << s.Unreadable << " unreadable, "
              << s.Added << " references added, " << s.LinkedVerses
              << " verses with cross references\n";
      return ExitOk;
    }
    // options.Plain[0] exists because file mode has exactly one plain argument.
    const TLinksImportSummary s = ImportLinks(dataDir, options.Plain[0]);
    PrintNotes(ctx, "import-links", s.Notes, codePage);
    ctx.Out << "import-links: " << VersionFolder(*versionNo) << ": " << s.Lines << " lines, "
            << s.Rejected << " rejected, " << s.Added << " references added, " << s.LinkedVerses
            << " verses with cross references\n";
    // Any rejected line gives exit 1, even though the references added are still reported.
    return s.Rejected == 0 ? ExitOk : ExitNotFound;
  } catch (const std::exception& e) {
    ctx.Err << "orvella-cli import-links: " << e.what() << '\n';
    return ExitNotFound;
  }
}

int CmdImportCommentary(TCliContext& ctx) {
  const std::string usage = "import-commentary --module NAME [--sword-path DIR] [--out DIR]";
  TOptions options;
  std::string error;
  if (!ParseOptions(ctx.Args, {"--module", "--sword-path", "--out"}, options, error))
    return Usage(ctx, "import-commentary", error, usage);
  if (!options.Plain.empty())
    return Usage(ctx, "import-commentary", "unexpected " + options.Plain[0], usage);
  TCommentaryImportOptions import;
  import.Module = Value(options, "--module");
  import.SwordPath = Value(options, "--sword-path");
  // Module is checked for emptiness before front() is used below.
  if (import.Module.empty()) return Usage(ctx, "import-commentary", "--module is needed", usage);
  // The name becomes a folder name.
  if (import.Module.find('/') != std::string::npos || import.Module.front() == '.')
    return Usage(ctx, "import-commentary", "no module can be named '" + import.Module + "'", usage);
  std::string outDir = Value(options, "--out");
  // By default Commentaries/NAME under UserDataDir.
  if (outDir.empty()) outDir = UserDataDir() + CommentariesFolder + import.Module;
  TCancelSignals signals;
  try {
    TImportProgress progress(ctx.Err, &TCancelSignals::Requested);
    TStagedFolder staged(outDir);
    import.OutDir = staged.Path();
    const TCommentaryImportSummary s = ImportCommentary(import, progress);
    // A non-empty name means the module's files were read with another driver than the one the
    // module declares.
    if (!s.DriverRepaired.empty())
      ctx.Err << "import-commentary: the module's files do not fit its driver; read as "
              << s.DriverRepaired << '\n';
    for (const std::string& note : s.Notes)
      ctx.Err << "import-commentary: " << note << '\n';
    // Progress runs from 90 to 100 here.
    progress.Step(90, "replacing " + outDir);
    // Only the commentary's index and text files count as its files for the Commit.
    staged.Commit([](const std::string& name) {
      return name == CommentaryIndexName || name == CommentaryTextName;
    });
    progress.Report(100, "done");
    ctx.Out << "import-commentary: " << outDir << ": \"" << s.Title << "\", " << s.Books
            << " books, " << s.Verses << " verses with entries, " << s.Entries << " entries ("
            << s.LinkedVerses << " verses share the entry before), " << s.Unreadable
            << " unreadable entries skipped, " << s.LeftOut << " left out, " << s.Unplaced
            << " verses without a standard place\n";
    return ExitOk;
  } catch (const EImportCancelled&) {
    ctx.Err << "orvella-cli import-commentary: cancelled; " << outDir << " is left as it was\n";
    return ExitCancelled;
  } catch (const std::exception& e) {
    ctx.Err << "orvella-cli import-commentary: " << e.what() << '\n';
    return ExitNotFound;
  }
}
