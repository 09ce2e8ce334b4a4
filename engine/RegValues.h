// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Per-user values ("SetupPath"): kept in a small ini file under $XDG_CONFIG_HOME/Kelvane/ (or
// ~/.config/Kelvane/) named after the registry key of the program file.

#include <string>

// "Software\Kelvane\" + the program file's name with blanks and points replaced by '_'.
std::string RegistryKey(const std::string& programFileName = "Orvella");
// The per-user file that stands for the registry key.
std::string RegistryFileName(const std::string& programFileName = "Orvella");

// The value, or "" when the store or the value is missing.
std::string RegReadString(const std::string& valueName);
// Writes the value, creating the store when missing; a failure is silent.
void RegWriteString(const std::string& valueName, const std::string& value);
