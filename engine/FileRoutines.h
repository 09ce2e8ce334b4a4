#pragma once

// File checks shared by the data-set readers, and the whole-file replacement every file the user
// writes in one piece goes through (settings, the link tree, histories).

#include <optional>
#include <string>

// True when `fileName` names an existing regular file (or a link to one).
bool RegularFileExists(const std::string& fileName);

// The bytes of a regular file; nothing when it is none (missing, a folder) or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& fileName);

// Returns whether the file exists. A missing file that the program cannot run without (`fatal`)
// throws EFatalFileNotFound, which the program's start turns into the message "File not found: "
// + name and an exit; any other missing file shows that message through UserPrompts().
bool CheckFileExists(const std::string& fileName, bool fatal);

// Writes `bytes` to a new file beside `fileName`, flushes it to the disk, renames it over
// `fileName` and flushes the folder: a crash leaves the old file or the new one, never a part (at
// worst a stray temporary file ".<name>.tmp<pid>-<n>"). The new file takes the old one's
// permission bits; a name that is a symbolic link stays one and the file it names is replaced.
// Throws EWriteError ("Unable to write to <fileName>") on any failure; the temporary file is
// removed then.
void ReplaceWholeFile(const std::string& fileName, const std::string& bytes);
