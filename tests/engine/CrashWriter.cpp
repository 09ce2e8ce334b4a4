// SPDX-License-Identifier: GPL-2.0-or-later
// The child of the crash test: from step FIRST on, writes the settings, a record and the link tree
// of FOLDER (CrashSteps.h) for ever, and reports each write that has returned on standard output.
// usage: crash_writer FOLDER FIRST durable|unflushed

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AtomicFile.h"
#include "CrashSteps.h"
#include "MyIniFile.h"
#include "RFileStream.h"

namespace {

void Report(TCrashOp op, int step) {
  const std::string line =
      std::string(1, static_cast<char>(op)) + " " + std::to_string(step) + "\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    std::_Exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: crash_writer FOLDER FIRST durable|unflushed\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  const TWriteSync sync =
      std::string(argv[3]) == "durable" ? TWriteSync::Durable : TWriteSync::Unflushed;
  TMyIniFile ini(folder + CrashSettingsFile);
  auto pair = TRFileStream::CreateFromBase(folder + CrashPairBase, TOpenMode::ReadWrite, sync);
  if (pair->OpenFailed()) return 3;
  if (::write(STDOUT_FILENO, "ready\n", 6) != 6) return 3;
  for (int step = std::atoi(argv[2]);; ++step) {
    TMyIniFile::TBatch batch(ini);
    ini.WriteInteger(CrashSection, "Step", step);
    for (int k = 0; k < 10; ++k)
      ini.WriteInteger(CrashSection, "Key" + std::to_string(k), step);
    ini.WriteList("CrashList", CrashListItems(step));
    batch.Commit();
    Report(TCrashOp::Settings, step);

    pair->WriteRecord(step % CrashRecords, CrashRecordText(step));
    Report(TCrashOp::Record, step);

    if (!WriteFileAtomically(folder + CrashLinkTreeFile, CrashLinkTreeText(step))) return 3;
    Report(TCrashOp::LinkTree, step);
  }
}
