// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The names, limits and answers of the DDE-style conversations over the D-Bus session bus.
//
// A server of service S and topic T is the object /T of the bus name org.kelvane.S with the
// interface org.kelvane.Dde: Open(), Close(), Poke(s item, s data), Request(s item) -> s and
// Execute(s command). Text on the bus is UTF-8; inside the program it is 8-bit text in a code
// page (docs/platform.md, "IPC").

#include <QString>

inline constexpr const char* DdeInterface = "org.kelvane.Dde";

// Errors a server answers with.
inline constexpr const char* DdeErrorUnknownItem = "org.kelvane.Dde.Error.UnknownItem";
inline constexpr const char* DdeErrorTooLong = "org.kelvane.Dde.Error.TooLong";
inline constexpr const char* DdeErrorFailed = "org.kelvane.Dde.Error.Failed";
inline constexpr const char* DdeErrorNotSupported = "org.kelvane.Dde.Error.NotSupported";

// Item names are at most as long as a DDE item name could be; data and commands may carry a
// whole chapter many times over. Longer text is refused before it is converted.
inline constexpr qsizetype DdeMaxItemLength = 255;
inline constexpr qsizetype DdeMaxDataLength = qsizetype{1} << 20;  // UTF-16 units

// The answer to one poke, request or execute: Data (a request's text) when ErrorName is empty.
struct TDdeResult {
  QString Data;
  QString ErrorName;
  QString ErrorMessage;

  bool Ok() const { return ErrorName.isEmpty(); }
  static TDdeResult Error(const QString& name, const QString& message) {
    return {QString(), name, message};
  }
};

// org.kelvane.<service>. Characters a bus name cannot hold become '_', and so does a leading
// digit, so that any program file name gives a valid name.
QString DdeBusName(const QString& service);
// /<topic>, with the characters an object path cannot hold replaced by '_'.
QString DdeObjectPath(const QString& topic);

// The service of this program: the base name of its program file. Symbolic links are followed,
// so that a link under another name still reaches the one running program.
QString ProgramDdeService();
