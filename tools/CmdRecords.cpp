// SPDX-License-Identifier: GPL-2.0-or-later
// orvella-cli records: look into and maintain a record file pair named by its base name.

#include <climits>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliSupport.h"
#include "EngineErrors.h"
#include "PosixFile.h"
#include "RFileStream.h"
#include "RecordFileCheck.h"
#include "RecordFormat.h"
#include "UserPrompts.h"

namespace {

const char* const Usage =
    "usage: orvella-cli records list BASE\n"
    "       orvella-cli records get BASE N\n"
    "       orvella-cli records put BASE N [FILE]   (FILE or standard input; empty deletes)\n"
    "       orvella-cli records delete BASE N\n"
    "       orvella-cli records check BASE\n"
    "BASE names the pair BASE.ibp / BASE.ibf.\n";

// While a command runs, the pair's "Free space list error" goes to the command's error stream.
class TCliPrompts : public TUserPrompts {
 public:
  // The value SetUserPrompts returns is kept in previous_ and reinstalled by the destructor, so
  // instances must end in the reverse order they began; copying is deleted because two copies
  // would both restore the same previous handler.
  explicit TCliPrompts(std::ostream& err) : err_(err), previous_(SetUserPrompts(this)) {}
  ~TCliPrompts() override { SetUserPrompts(previous_); }
  TCliPrompts(const TCliPrompts&) = delete;
  TCliPrompts& operator=(const TCliPrompts&) = delete;
  void ShowMessage(const std::string& text) override { err_ << "orvella-cli: " << text << '\n'; }
  // Never offers a drive choice: returning nothing means a command run from the command line never
  // waits on a prompt.
  std::optional<std::string> SelectDrive(const std::string&) override { return std::nullopt; }

 private:
  std::ostream& err_;
  TUserPrompts* previous_;
};

// Usage errors return ExitUsage and repeat the full usage text; Fail below is used for every other
// failure and returns ExitNotFound.
int UsageError(TCliContext& ctx, const std::string& message) {
  ctx.Err << "orvella-cli: records: " << message << '\n' << Usage;
  return ExitUsage;
}

int Fail(TCliContext& ctx, const std::string& message) {
  ctx.Err << "orvella-cli: records: " << message << '\n';
  return ExitNotFound;
}

std::string PointerFile(const std::string& base) {
  return ChangeFileExt(base, RecordFormat::PointerFileExt);
}
std::string DataFile(const std::string& base) {
  return ChangeFileExt(base, RecordFormat::DataFileExt);
}

// Only tests whether TPosixFile opens the name for reading; the file is closed again when it goes
// out of scope.
bool IsRegularFile(const std::string& name) {
  TPosixFile file;
  return file.Open(name, TOpenMode::Read, false);
}

// Both files must already be there: reading and deleting never create a pair.
bool RequirePair(TCliContext& ctx, const std::string& base) {
  // The pointer file is tested first, so when both files are missing only the pointer file is
  // reported.
  for (const std::string& name : {PointerFile(base), DataFile(base)}) {
    if (!IsRegularFile(name)) {
      Fail(ctx, "cannot open " + name);
      return false;
    }
  }
  return true;
}

std::unique_ptr<TRFileStream> OpenPair(TCliContext& ctx, const std::string& base, TOpenMode mode) {
  std::unique_ptr<TRFileStream> pair = TRFileStream::CreateFromBase(base, mode);
  // The failing file is inferred from the result: no pointer stream means the pointer file did not
  // open, otherwise the data file is named.
  if (pair->OpenFailed()) {
    Fail(ctx, "cannot open " + (pair->Pointers() == nullptr ? PointerFile(base) : DataFile(base)));
    return nullptr;
  }
  return pair;
}

int List(TCliContext& ctx, const std::string& base) {
  if (!RequirePair(ctx, base)) return ExitNotFound;
  auto pair = OpenPair(ctx, base, TOpenMode::Read);
  if (!pair) return ExitNotFound;
  // Records of length zero are skipped, so only stored records are listed, each as its number, its
  // pointer slot value and its length.
  for (int i = 0, count = pair->RecordCount(); i < count; ++i) {
    uint16_t length = pair->RecordLength(i);
    if (length != 0) ctx.Out << i << ' ' << pair->Pointers()->ReadSlot(i) << ' ' << length << '\n';
  }
  return ExitOk;
}

int Get(TCliContext& ctx, const std::string& base, int n) {
  if (!RequirePair(ctx, base)) return ExitNotFound;
  auto pair = OpenPair(ctx, base, TOpenMode::Read);
  if (!pair) return ExitNotFound;
  std::optional<std::vector<uint8_t>> record = pair->ReadRecord(n);
  if (!record) return Fail(ctx, "record " + std::to_string(n) + " does not exist in " + base);
  // The bytes go out unchanged with no newline added, so output can be redirected straight into a
  // file.
  ctx.Out.write(reinterpret_cast<const char*>(record->data()),
                static_cast<std::streamsize>(record->size()));
  return ExitOk;
}

// Reads at most one byte more than a record holds, so an oversized input is seen without
// swallowing all of it.
bool ReadInput(std::istream& in, std::string& bytes) {
  bytes.assign(RecordFormat::MaxRecordLength + 1, '\0');
  // A short read sets eof and fail but not bad, so only a real stream error counts as failure. For
  // example, with a buffer of 65536 bytes, a 10-byte input leaves gcount 10, while a full 65536
  // reveals oversize.
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return !in.bad();
}

// The whole input is read and measured before the pair is opened, so a read failure or oversized
// input leaves the files untouched. Unlike the other subcommands, Put does not call RequirePair,
// so a missing pair reaches OpenPair in ReadWrite mode.
int Put(TCliContext& ctx, const std::string& base, int n, const std::string* fileName) {
  std::string bytes;
  if (fileName != nullptr) {
    std::ifstream file;
    // The stream is opened only if the name opened for reading; otherwise is_open stays false and
    // the same "cannot read" message results.
    if (IsRegularFile(*fileName)) file.open(*fileName, std::ios::binary);
    if (!file.is_open() || !ReadInput(file, bytes)) return Fail(ctx, "cannot read " + *fileName);
  } else if (!ReadInput(ctx.In, bytes)) {
    return Fail(ctx, "cannot read standard input");
  }
  if (bytes.size() > RecordFormat::MaxRecordLength)
    return UsageError(ctx, "the input is longer than 65535 bytes, the most a record holds");
  auto pair = OpenPair(ctx, base, TOpenMode::ReadWrite);
  if (!pair) return ExitNotFound;
  pair->WriteRecord(n, bytes);
  return ExitOk;
}

int Delete(TCliContext& ctx, const std::string& base, int n) {
  if (!RequirePair(ctx, base)) return ExitNotFound;
  auto pair = OpenPair(ctx, base, TOpenMode::ReadWrite);
  if (!pair) return ExitNotFound;
  // The length is taken before deletion because afterwards it can no longer tell whether the
  // record was there; deletion still runs, so a not-found result may follow a cleared slot.
  const bool existed = pair->RecordLength(n) != 0;
  pair->DeleteRecord(n);  // also clears a slot that names no readable block
  if (!existed) return Fail(ctx, "record " + std::to_string(n) + " does not exist in " + base);
  return ExitOk;
}

int Check(TCliContext& ctx, const std::string& base) {
  if (!RequirePair(ctx, base)) return ExitNotFound;
  // An empty findings list prints "ok"; otherwise each finding goes to standard output and a
  // one-line verdict to the error stream.
  std::vector<TRecordFinding> findings = CheckRecordFiles(PointerFile(base), DataFile(base));
  if (findings.empty()) {
    ctx.Out << "ok\n";
    return ExitOk;
  }
  for (const TRecordFinding& finding : findings)
    ctx.Out << finding.Text << '\n';
  ctx.Err << "orvella-cli: records: " << base << " is damaged\n";
  return ExitNotFound;
}

}  // namespace

int CmdRecords(TCliContext& ctx) {
  const std::vector<std::string>& args = ctx.Args;
  if (args.empty()) return UsageError(ctx, "missing subcommand");
  const std::string& sub = args[0];
  const bool takesNumber = sub == "get" || sub == "put" || sub == "delete";
  if (sub != "list" && sub != "check" && !takesNumber)
    return UsageError(ctx, "unknown subcommand '" + sub + "'");
  // For example, "get B 7" has 3 arguments and needs exactly 3, while "put B 7 F" has 4 and falls
  // within put's range of 3 to 4.
  const size_t least = takesNumber ? 3 : 2;
  const size_t most = sub == "put" ? 4 : least;
  if (args.size() < least || args.size() > most)
    return UsageError(ctx, "wrong number of arguments for " + sub);
  const std::string& base = args[1];
  if (base.empty()) return UsageError(ctx, "empty BASE");
  int n = 0;
  // Only get, put and delete take a record number; n stays 0 for list and check and is not used by
  // them.
  if (takesNumber && (!ParseCliNumber(args[2], n) || n > RecordFormat::MaxRecordNumber))
    return UsageError(ctx, "'" + args[2] + "' is not a record number (0 to " +
                               std::to_string(RecordFormat::MaxRecordNumber) + ")");

  // Installed only after argument checks pass, and restored by its destructor on every return,
  // including from the catch.
  TCliPrompts prompts(ctx.Err);
  try {
    if (sub == "list") return List(ctx, base);
    if (sub == "check") return Check(ctx, base);
    if (sub == "get") return Get(ctx, base, n);
    if (sub == "delete") return Delete(ctx, base, n);
    // Put is the only subcommand left once the checks above have passed, and the optional fourth
    // argument is its FILE.
    return Put(ctx, base, n, args.size() == 4 ? &args[3] : nullptr);
  } catch (const EOrvellaError& e) {
    return Fail(ctx, e.what());
  }
}
