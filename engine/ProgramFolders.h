// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Where the program reads its files and where it keeps the files the user writes. Every reader
// and writer of a file of the program folder goes through these, so that one program runs from a
// program folder (a build tree, --program-dir, $ORVELLA_PROGRAM_DIR, a disc) and installed
// (<prefix>/bin with its shared, read-only data in <prefix>/share/orvella) alike. The rules and
// the lookup order: docs/platform-values.md.
//
// The values fixed when the settings are created are declared in Settings.h: ProgramDir() (the
// files that ship with the program), ProgramFileDir() (the program files, Skylet's among them),
// RunningInstalled(), UserConfigDir() (the settings files) and UserDataDir() (everything else
// the user writes, and the data sets and dictionaries the user imports). Outside an installed
// program the three folders are one: the program folder. The rules that need no settings (the
// XDG folders, an installed program's shared folder, CreateFolderFor) are in BaseFolders.h,
// which this file includes.

#include <string>
#include <string_view>
#include <vector>

#include "BaseFolders.h"
#include "Settings.h"

// A file the user writes, given by its name relative to the program folder ("LinkTree.txt",
// "Notes/Notes.ibf", "Audio/AudioMrk.bin"): UserDataDir() + name. Its folder may not exist yet:
// a writer calls CreateFolderFor first.
std::string UserFile(std::string_view name);

// The folders, each ending in '/', in which data sets ("KJVSN/") and dictionaries
// ("Dictionaries/") are looked for, first match wins: the user's data folder, then (installed)
// the shared one.
std::vector<std::string> DataFolders();
// The first DataFolders() entry + name that is a regular file; "" when there is none.
std::string FindInDataFolders(std::string_view name);

// Removes the temporary files that whole-file writes killed midway left behind
// (RemoveStaleTemporaryFiles, engine/AtomicFile.h) from the folders the program writes: the
// user's data folder and the folders directly in it (Notes, Audio, the versions' folders), and
// the settings folder. Nothing on read-only media. Run once at start.
void ClearStaleTemporaryFiles();
