// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Writing a whole file so that a crash or a failed write at any instant leaves the old file or the
// new one, never a part: the bytes go to a new file beside it (".<name>.tmp<pid>-<n>"), which is
// flushed to the disk and renamed over the old one, and the folder is flushed. Every file the user
// writes in one piece goes through it: settings, histories, the link tree, the audio marks. The new
// file keeps the old one's permission bits; a name that is a symbolic link stays one, and the file
// it names is replaced.

#include <string>
#include <string_view>

// Replaces (or creates) `fileName` with `bytes`. False when any step fails; the old file is then
// left as it was and no temporary file stays behind.
bool WriteFileAtomically(const std::string& fileName, std::string_view bytes);

// Whether `name` (a file name without folder) is one of WriteFileAtomically's temporary files,
// ".<name>.tmp<pid>-<n>"; `pid` receives the process that wrote it.
bool IsAtomicTemporaryName(std::string_view name, long& pid);

// A temporary file stays behind only when its writer was killed mid-write. Removes, in `folder`
// and (down to `depth` levels) the folders in it, every regular file of that naming whose writer
// is no running process, or that is older than an hour (no write takes that long, and the
// process may be another that got the number since). Nothing else is touched; symbolic links
// are neither followed nor removed. Returns how many files were removed.
int RemoveStaleTemporaryFiles(const std::string& folder, int depth);
