// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// File checks shared by the data-set readers.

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
