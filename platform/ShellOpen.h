// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The shell's "open": a web address, a mail link or a file is handed to the user's desktop, which
// opens it with the program that the user chose for it.

#include <QString>
#include <QUrl>

// What `target` means: an address with a scheme ("https://...", "mailto:...") as it stands, an
// address beginning "www." as an http address, anything else as a local file (relative to the
// current folder).
QUrl ShellOpenUrl(const QString& target);

// False when the target is empty or the desktop could not open it.
bool ShellOpen(const QString& target);
