// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The folder rules the settings are built on and that need no settings themselves: the per-user
// folders of the XDG base-directory rules, the shared data folder of an installed program and the
// making of a file's folder. Settings.cpp chooses its folders with these; ProgramFolders.h, which
// includes this file, has the functions built on the settings' folders.

#include <string>

// Creates the folders above `fileName`; false when they do not exist afterwards.
bool CreateFolderFor(const std::string& fileName);

// The per-user folders of the XDG base-directory rules, ending in '/': $XDG_CONFIG_HOME
// ($XDG_DATA_HOME) when set and absolute, else ~/.config (~/.local/share), the home folder being
// $HOME when absolute, else the password entry's. "" when there is no home folder.
std::string XdgConfigHome();
std::string XdgDataHome();

// The shared data folder of a program installed in <prefix>/bin: <prefix>/share/orvella/ when
// `programFileDir` is a folder named "bin" and that folder exists beside it; else "".
std::string InstalledDataDir(const std::string& programFileDir);
